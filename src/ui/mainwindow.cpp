#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "formats/imagefile.h"
#include "ui/canvas_widget.h"
#include "ui/colours/colour_panels.h"
#include "ui/command_actions.h"
#include "ui/gadgets/gadget_popups.h"
#include "ui/icons.h"
#include "ui/image/filters_window.h"
#include "ui/qt_host.h"
#include "ui/quick/quick_windows.h"
#include "ui/script/script_editor.h"

namespace kolvi::ui {
namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

#ifndef KOLVI_INSTALLED_DATA
#define KOLVI_INSTALLED_DATA "../share/kolvi"
#endif
#ifndef KOLVI_INSTALLED_ICONS
#define KOLVI_INSTALLED_ICONS "../share/icons/hicolor"
#endif

// The folder with the shipped data: the installed share/kolvi beside the
// program's bin folder; for a program in the build tree, the data folder of
// the source tree it was built from.
std::string FindDataDir() {
  QDir app(QCoreApplication::applicationDirPath());
  const QString installed = QDir(app.absoluteFilePath(KOLVI_INSTALLED_DATA)).absolutePath();
  if (QFileInfo(installed + "/Kolvi.html").exists()) return WithSlash(installed.toStdString());
#if defined(KOLVI_DATA_DIR) && defined(KOLVI_BUILD_DIR)
  const QString build = QDir(KOLVI_BUILD_DIR).canonicalPath();
  if (!build.isEmpty() && (app.canonicalPath() + "/").startsWith(build + "/")) return WithSlash(KOLVI_DATA_DIR);
#endif
  return WithSlash(installed.toStdString());
}

DataPaths PathsOf(const KolviOptions& o) {
  const std::string shipped = o.dataDir.empty() ? FindDataDir() : WithSlash(o.dataDir);
  DataPaths p = DataPaths::FromEnvironment(shipped);
  if (!o.userDataDir.empty()) p.userData = p.userConfig = WithSlash(o.userDataDir);
  return p;
}

}  // namespace

QIcon ApplicationIcon() {
  QIcon icon;
  QStringList roots{QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(KOLVI_INSTALLED_ICONS)};
#ifdef KOLVI_BUILD_ICONS
  roots << KOLVI_BUILD_ICONS;
#endif
  for (const QString& root : roots) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const QString f = QString("%1/%2x%2/apps/kolvi22h.png").arg(root).arg(size);
      if (QFileInfo::exists(f)) icon.addFile(f, QSize(size, size));
    }
    if (!icon.isNull()) return icon;
  }
  return QIcon::fromTheme("kolvi22h");
}

std::string TKolviF::DataFolderReport() const {
  const DataPaths& p = app_->shell.paths;
  std::string out = "data: " + p.shipped + "\nuser data: " + p.userData + "\nini: " + iniPath_ + "\n";
  for (const char* f : {"Kolvi.html", "patterns.bmp", "KolviLib.tip"})
    if (!QFileInfo::exists(QString::fromStdString(p.Shipped(f)))) out += std::string("missing: ") + f + "\n";
  return out;
}

TKolviF::TKolviF(const KolviOptions& options) {
  setObjectName("KolviF");
  setWindowTitle("Kolvi 22h");
  Host* host = options.host;
  if (!host) {
    qtHost_ = std::make_unique<QtHost>(this);
    host = qtHost_.get();
  }
  app_ = std::make_unique<App>(*host, PathsOf(options));
  iniPath_ = options.iniPath.empty() ? app_->shell.paths.IniPath() : options.iniPath;

  scroll_ = new ScrollBox(*app_, this);
  scroll_->zoomed = [this] { Refresh(); };
  actions_ = new CommandActions(*app_, this);
  // The scroll box with the colour picker and the pattern and colour lists
  // at its right.
  auto* client = new ColourPanels(*app_, *actions_, scroll_, this);
  client->afterChange = [this] { Refresh(); };
  setCentralWidget(client);
  actions_->afterCommand = [this](const Command& c) {
    Chosen(c);
    Refresh();
  };
  actions_->BuildMenuBar(menuBar());
  AttachScripting(this, *app_);  // the script editor and its progress window
  AttachQuickWindows(this, *app_, [this] { Refresh(); });  // preview, Quick Effects, GIF optimizer
  new TKolviFLF(app_->quickFilter, this);                   // the Quick Filter, with its presets read
  BuildToolBar();
  BuildStatusBar();
  Canvas()->afterPointer = [this] { Refresh(); };
  // The gadgets: their pop-ups, and their pixels shown again where they
  // move or change, on the canvas or beyond it.
  auto* popups = new GadgetPopups(*actions_, this);
  Canvas()->openPopup = [popups](const std::string& menu, QPoint at) { popups->Open(menu, at); };
  app_->overlays.changed = [this](const gdi::Rect& r) {
    const ViewZoom& z = Canvas()->Zoom();
    const QRect w(z.ToScreen(r.left), z.ToScreen(r.top), z.ToScreen(r.right) - z.ToScreen(r.left),
                  z.ToScreen(r.bottom) - z.ToScreen(r.top));
    scroll_->Area()->update(w);
    Canvas()->update(w);
  };
  setAcceptDrops(true);

  // Timer1 runs on a QTimer.
  Timer& t1 = app_->tools.Timer1;
  t1.onChange = [this](const Timer& t) {
    timer1_.setInterval(t.Interval());
    if (t.Enabled() && !timer1_.isActive()) timer1_.start();
    if (!t.Enabled()) timer1_.stop();
  };
  connect(&timer1_, &QTimer::timeout, this, [this] {
    app_->tools.Timer1.Tick();
    app_->doc.FlushRepaint();
  });
  timer1_.setInterval(t1.Interval());

  app_->doc.SetObserver(this);
  ReadWindowState();
  app_->FormCreate();
  CanvasReplaced();
  Refresh();
}

TKolviF::~TKolviF() {
  // The script windows use the core, which goes before the child widgets.
  delete findChild<ScriptWindows*>();
  delete findChild<QuickWindows*>();
  if (auto* filters = findChild<TKolviFLF*>()) filters->Detach();
  app_->tools.Timer1.onChange = nullptr;
  app_->overlays.changed = nullptr;
  app_->doc.SetObserver(nullptr);
}

CanvasWidget* TKolviF::Canvas() const { return scroll_->Area()->Canvas(); }

QAction* TKolviF::Action(const std::string& path) { return actions_->Action(path); }

void TKolviF::BuildToolBar() {
  QToolBar* bar = addToolBar("ToolBar1");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFixedHeight(29);
  bar->setIconSize(QSize(16, 16));
  using Kind = ToolBarItem::Kind;
  for (const ToolBarItem& item : app_->ToolBar()) {
    const QString name = QString::fromStdString(item.name);
    switch (item.kind) {
      case Kind::Separator:
        bar->addSeparator();
        break;
      case Kind::Button: {
        QAction* a = actions_->Action(item.command);
        if (a->icon().isNull()) a->setIcon(CommandIcon(item.icon));
        if (a->toolTip().isEmpty()) a->setToolTip(name);
        bar->addAction(a);
        break;
      }
      case Kind::ArrowUp:
      case Kind::ArrowDown: {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setArrowType(item.kind == Kind::ArrowUp ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        b->setFixedSize(14, 22);
        QAction* a = actions_->Action(item.command);
        b->setToolTip(a->toolTip());
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        bar->addWidget(b);
        break;
      }
      case Kind::DropDown: {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setToolTip(name);
        b->setAutoRaise(true);
        b->setIcon(CommandIcon(item.icon));
        auto* menu = new QMenu(b);
        actions_->BuildMenu(menu, item.menu);
        b->setMenu(menu);
        if (!item.command.empty()) {
          b->setPopupMode(QToolButton::MenuButtonPopup);
          connect(b, &QToolButton::clicked, actions_->Action(item.command), &QAction::trigger);
        } else {
          b->setPopupMode(QToolButton::InstantPopup);
        }
        if (item.face == ToolBarItem::Face::Chosen || item.face == ToolBarItem::Face::CheckedCaption) {
          b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
          FixWidth(b, item.menu);
          if (item.name == "Shape") shapeButton_ = b;
        }
        bar->addWidget(b);
        faces_.push_back({item, b});
        if (item.face == ToolBarItem::Face::Chosen && !item.initial.empty())
          if (const Command* c = app_->Commands().Find(item.initial)) Chosen(*c);
        break;
      }
    }
  }
  RefreshFaces();
}

// shapeset: a drop-down that shows its last choice takes the image and the
// caption of the command chosen from it; its hint becomes the caption.
// copysetImg: one that shows only the image takes it, from an entry that
// has one.
void TKolviF::Chosen(const Command& c) {
  for (FaceButton& f : faces_) {
    if (f.item.face != ToolBarItem::Face::Chosen && f.item.face != ToolBarItem::Face::ChosenImage) continue;
    if (c.path.rfind(f.item.menu + std::string(kPathStep), 0) != 0) continue;
    QAction* a = actions_->Action(c.path);
    if (f.item.face == ToolBarItem::Face::ChosenImage) {
      if (!c.icon.empty()) f.button->setIcon(a->icon());
      continue;
    }
    f.button->setIcon(a->icon());
    f.button->setText(a->text());
    f.button->setToolTip(a->text());
  }
  RefreshFaces();
}

void TKolviF::FixWidth(QToolButton* b, const std::string& menu) {
  // The longest caption of the drop-down's entries, at any depth.
  const QString shown = b->text();
  int widest = 0;
  const std::string prefix = menu + std::string(kPathStep);
  for (const Command& c : app_->Commands().All()) {
    if (c.path.rfind(prefix, 0) != 0 || c.Separator()) continue;
    b->setText(ActionText(c));
    widest = std::max(widest, b->sizeHint().width());
  }
  b->setText(shown);
  if (widest > 0) b->setFixedWidth(widest);
}

// The drop-downs that show their checked entry; with none checked (a width
// typed in "Other Size...") the button shows its own image.
void TKolviF::RefreshFaces() {
  for (FaceButton& f : faces_) {
    if (f.item.face != ToolBarItem::Face::CheckedImage && f.item.face != ToolBarItem::Face::CheckedCaption) continue;
    bool found = false;
    for (const CommandRegistry::Entry& e : app_->Commands().Children(f.item.menu)) {
      if (!e.command || !e.command->IsChecked()) continue;
      // An image face takes the checked entry that has an image (Line
      // Width's pen styles below its widths have none).
      if (f.item.face == ToolBarItem::Face::CheckedImage && e.command->icon.empty()) continue;
      QAction* a = actions_->Action(e.command->path);
      if (f.item.face == ToolBarItem::Face::CheckedImage) f.button->setIcon(a->icon());
      else f.button->setText(a->text());
      found = true;
      break;
    }
    if (!found && f.item.face == ToolBarItem::Face::CheckedImage) f.button->setIcon(CommandIcon(f.item.icon));
  }
}

void TKolviF::Refresh() {
  if (!(app_->shell.zoom == Canvas()->Zoom())) scroll_->ApplyZoom();
  if (zoomField_) {
    const QString z = QString::fromStdString(Canvas()->Zoom().Text());
    if (zoomField_->currentText() != z) zoomField_->setCurrentText(z);
  }
  actions_->Refresh();
  RefreshFaces();
  setWindowTitle(QString::fromStdString(WindowTitle(app_->doc, app_->shell)));
  // A crosshair while a drawing tool is chosen.
  Canvas()->setCursor(app_->tools.DrawMode.empty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

bool TKolviF::OpenFile(const QString& path) {
  const bool opened = OpenDocument(app_->doc, app_->shell, QFile::encodeName(path).toStdString());
  app_->doc.FlushRepaint();
  Refresh();
  return opened;
}

namespace {

// The first local file of a drag that Kolvi opens, or "".
QString DroppedImage(const QMimeData* m) {
  if (!m || !m->hasUrls()) return {};
  for (const QUrl& u : m->urls()) {
    if (!u.isLocalFile()) continue;
    const QString f = u.toLocalFile();
    if (formats::CanOpen(QFile::encodeName(f).toStdString())) return f;
  }
  return {};
}

}  // namespace

void TKolviF::dragEnterEvent(QDragEnterEvent* e) {
  if (!DroppedImage(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TKolviF::dragMoveEvent(QDragMoveEvent* e) {
  if (!DroppedImage(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TKolviF::dropEvent(QDropEvent* e) {
  const QString f = DroppedImage(e->mimeData());
  if (f.isEmpty()) return;
  e->acceptProposedAction();
  // After the drop has ended, so the question and any message do not hold
  // up the program the file came from.
  QTimer::singleShot(0, this, [this, f] { OpenFile(f); });
}

void TKolviF::BuildStatusBar() {
  QStatusBar* sb = statusBar();
  sb->setObjectName("StatusBar1");
  sb->setSizeGripEnabled(false);
  const int widths[4] = {150, 100, 200, 200};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(sb);
    l->setObjectName(QString("Panel%1").arg(i));
    l->setFixedWidth(widths[i]);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setContentsMargins(2, 0, 2, 0);
    l->setMinimumHeight(l->fontMetrics().height() + 4);
    l->setText(QString::fromStdString(app_->doc.Status(i)));
    sb->addWidget(l);
    panels_[std::size_t(i)] = l;
  }
  // The view zoom, typed or chosen.
  zoomField_ = new QComboBox(sb);
  zoomField_->setObjectName("ZoomField");
  zoomField_->setEditable(true);
  zoomField_->setInsertPolicy(QComboBox::NoInsert);
  zoomField_->setToolTip("Zoom (Ctrl with the mouse wheel, Ctrl++, Ctrl+-, Ctrl+0)");
  for (ViewZoom z = ViewZoom::kMin;; z = z.In()) {
    zoomField_->addItem(QString::fromStdString(z.Text()));
    if (z == ViewZoom::kMax) break;
  }
  zoomField_->setMinimumContentsLength(6);
  zoomField_->setFocusPolicy(Qt::ClickFocus);
  auto chosen = [this](const QString& text) {
    if (std::optional<ViewZoom> z = ViewZoom::Parse(text.toStdString())) app_->shell.zoom = *z;
    Refresh();
  };
  connect(zoomField_, &QComboBox::textActivated, this, chosen);
  connect(zoomField_->lineEdit(), &QLineEdit::editingFinished, this,
          [this, chosen] { chosen(zoomField_->lineEdit()->text()); });
  sb->addPermanentWidget(zoomField_);
  // 18 pixels, or what the panels need with the bar's own margins.
  sb->setMinimumHeight(std::max(18, panels_[0]->minimumHeight() + 6));
}

void TKolviF::ReadWindowState() {
  IniFile ini(iniPath_);
  std::string err;
  if (!ini.Load(&err)) app_->doc.host().ShowMessage(err);
  ReadRecentFiles(ini, app_->shell);
  placement_ = kolvi::ReadWindowState(ini);
  // Whatever the file says, the window fits the screen it would be on.
  QScreen* screen = QGuiApplication::screenAt(QPoint(placement_.left, placement_.top));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect a = screen->availableGeometry();
    placement_ = FitToScreen(placement_, gdi::Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
  }
  move(placement_.left, placement_.top);
  resize(placement_.width, placement_.height);
}

void TKolviF::ShowPlaced() {
  if (placement_.show == WindowShow::Maximized) showMaximized();
  else show();
}

void TKolviF::WriteWindowState() {
  IniFile ini(iniPath_);
  std::string err;
  if (!ini.Load(&err)) {
    app_->doc.host().ShowMessage(err);
    return;
  }
  WindowPlacement now;
  if (isMinimized()) now.show = WindowShow::Minimized;
  else if (isMaximized()) now.show = WindowShow::Maximized;
  else now = WindowPlacement{WindowShow::Normal, x(), y(), width(), height()};
  kolvi::WriteWindowState(ini, now);
  WriteRecentFiles(ini, app_->shell);
  // The configuration folder may not exist yet.
  QDir().mkpath(QFileInfo(QString::fromStdString(iniPath_)).absolutePath());
  if (!ini.Save(&err)) app_->doc.host().ShowMessage(err);
}

void TKolviF::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_) {
    shown_ = true;
    app_->FormShow();
  }
}

void TKolviF::closeEvent(QCloseEvent* e) {
  // A modified picture is saved or given up first; Cancel, or a save that
  // failed, keeps the window open.
  if (!SaveChangesFirst(app_->doc, app_->shell)) {
    e->ignore();
    Refresh();
    return;
  }
  app_->tools.Timer1.Stop();
  app_->FormClose();
  WriteWindowState();
  e->accept();
}

void TKolviF::Repaint(const gdi::Rect& dirty) { Canvas()->update(Canvas()->ToWidget(dirty)); }

void TKolviF::CanvasReplaced() {
  scroll_->Fit();
  Canvas()->update();
}

void TKolviF::StatusChanged(int panel) {
  if (panels_[std::size_t(panel)])
    panels_[std::size_t(panel)]->setText(QString::fromStdString(app_->doc.Status(panel)));
}

void TKolviF::MovePointerTo(int x, int y) { QCursor::setPos(Canvas()->mapToGlobal(Canvas()->ToWidget(QPoint(x, y)))); }

void TKolviF::CloseWindow() { close(); }

}  // namespace kolvi::ui
