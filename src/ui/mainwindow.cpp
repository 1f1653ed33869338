#include "ui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "shell/pen_brush_settings.h"
#include "tools/shape_menu.h"
#include "ui/canvas_widget.h"
#include "ui/icons.h"
#include "ui/pen_brush_menus.h"
#include "ui/qt_host.h"
#include "ui/script_editor.h"

namespace kolvi::ui {
namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The folder with the shipped data: an installed share folder beside the
// program, else the data folder of the source tree it was built from.
std::string FindDataDir() {
  QDir app(QCoreApplication::applicationDirPath());
  QString installed = app.absoluteFilePath("../share/kolvi22h");
  if (QFileInfo(installed + "/Kolvi.html").exists()) return WithSlash(QDir(installed).absolutePath().toStdString());
#ifdef KOLVI_DATA_DIR
  return WithSlash(KOLVI_DATA_DIR);
#else
  return WithSlash(app.absolutePath().toStdString());
#endif
}

std::string FindIniPath() {
  QString dir = QCoreApplication::applicationDirPath();
  return IniFilePath(dir.toStdString(), QFileInfo(dir).isWritable(), qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                     QDir::homePath().toStdString());
}

}  // namespace

TKolviF::TKolviF(const KolviOptions& options) {
  setObjectName("KolviF");
  setWindowTitle("Kolvi 22h");
  Host* host = options.host;
  if (!host) {
    qtHost_ = std::make_unique<QtHost>(this);
    host = qtHost_.get();
  }
  core_ = std::make_unique<Kolvi>(*host);
  core_->ExePath = options.dataDir.empty() ? FindDataDir() : WithSlash(options.dataDir);
  iniPath_ = options.iniPath.empty() ? FindIniPath() : options.iniPath;

  scroll_ = new ScrollBox(*core_, this);
  setCentralWidget(scroll_);
  BuildMenus();
  AttachScripting(this, *core_);  // the Script menu, the script editor and recording
  BuildToolBar();
  BuildStatusBar();

  // Timer1 runs on a QTimer.
  core_->Timer1.onChange = [this](const Timer& t) {
    timer1_.setInterval(t.Interval());
    if (t.Enabled() && !timer1_.isActive()) timer1_.start();
    if (!t.Enabled()) timer1_.stop();
  };
  connect(&timer1_, &QTimer::timeout, this, [this] { Run([this] { core_->Timer1.Tick(); }); });
  timer1_.setInterval(core_->Timer1.Interval());

  core_->SetObserver(this);
  ReadWindowState();
  CanvasReplaced();
}

TKolviF::~TKolviF() {
  core_->Timer1.onChange = nullptr;
  core_->SetObserver(nullptr);
}

CanvasWidget* TKolviF::Canvas() const { return scroll_->Area()->Canvas(); }

template <class F>
void TKolviF::Run(F&& f) {
  f();
  core_->FlushRepaint();
}

void TKolviF::BuildMenus() {
  auto add = [this](QMenu* m, const QString& caption, auto fn, QKeySequence keys = {}) {
    QAction* a = m->addAction(caption);
    a->setObjectName(caption);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, fn] { Run([this, fn] { fn(*core_); }); });
    return a;
  };
  QMenu* file = menuBar()->addMenu("&File");
  add(file, "&New", [](Kolvi& k) { k.NewClick(); });
  add(file, "New &Banner", [](Kolvi& k) { k.NewBannerClick(); });
  add(file, "&Open...", [](Kolvi& k) { k.OpenClick(); }, QKeySequence("Ctrl+O"));
  add(file, "Save &As...", [](Kolvi& k) { k.SaveAsClick(); }, QKeySequence("Ctrl+S"));
  file->addSeparator();
  QAction* exit = file->addAction("E&xit");
  exit->setObjectName("E&xit");
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* options = menuBar()->addMenu("&Options");
  QAction* transparent = add(options->addMenu("GIF Image"), "Transparent", [](Kolvi& k) { k.gifTransparent = !k.gifTransparent; });
  transparent->setCheckable(true);
  transparent->setChecked(core_->gifTransparent);
  QAction* stretch = add(options->addMenu("Icons"), "&Stretch", [](Kolvi& k) { k.stretchIcons = !k.stretchIcons; });
  stretch->setCheckable(true);
  stretch->setChecked(core_->stretchIcons);

  QMenu* image = menuBar()->addMenu("&Image");
  add(image->addMenu("Resize"), "Canvas...", [](Kolvi& k) { k.btnresizecanvasClick(); });
  QMenu* format = image->addMenu("Pixel Format");
  auto* group = new QActionGroup(this);
  for (int bpp : {4, 8, 24}) {
    QAction* a = add(format, QString("%1 bit").arg(bpp), [bpp](Kolvi& k) { k.PixelFormatClick(bpp); });
    a->setCheckable(true);
    a->setChecked(bpp == 24);
    a->setData(bpp);
    group->addAction(a);
  }
  // The mark stays on the format last converted to: a conversion that
  // failed leaves it where it was.
  connect(group, &QActionGroup::triggered, this, [this, group] {
    for (QAction* a : group->actions()) a->setChecked(a->data().toInt() == core_->pixelFormat);
  });

  QMenu* help = menuBar()->addMenu("&Help");
  add(help, "&Contents", [](Kolvi& k) { k.HelpContentsClick(); }, QKeySequence(Qt::Key_F1));
  add(help, "&About", [](Kolvi& k) { k.AboutClick(); });
  add(help, "&WebSite", [](Kolvi& k) { k.WebSiteClick(); });
}

void TKolviF::BuildToolBar() {
  QToolBar* bar = addToolBar("ToolBar1");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFixedHeight(29);
  bar->setIconSize(QSize(16, 16));

  // The Shape button: every tool that has a branch, by submenu.
  shapeButton_ = new QToolButton(bar);
  shapeButton_->setObjectName("Shape");
  shapeButton_->setToolTip("Shape");
  shapeButton_->setPopupMode(QToolButton::InstantPopup);
  shapeButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  shapeButton_->setAutoRaise(true);
  auto* shapes = new QMenu(shapeButton_);
  std::map<std::string, QMenu*> submenus;
  auto menuFor = [&](const std::string& path) -> QMenu* {
    if (path.empty()) return shapes;
    QMenu* parent = shapes;
    std::string sofar;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      sofar += "/" + part;
      auto it = submenus.find(sofar);
      if (it == submenus.end()) it = submenus.emplace(sofar, parent->addMenu(QString::fromStdString(part))).first;
      parent = it->second;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return parent;
  };
  for (const ShapeMenuEntry& e : ShapeMenu()) {
    if (!core_->tools.Knows(e.tool)) continue;
    QAction* a = menuFor(e.submenu)->addAction(CommandIcon(e.tool), e.caption);
    a->setObjectName(QString("tool:") + e.tool);
    std::string tool = e.tool;
    QString caption = e.caption;
    connect(a, &QAction::triggered, this, [this, tool, caption, a] {
      core_->SetDrawMode(tool);
      shapeButton_->setIcon(a->icon());  // shapeset: the button shows the tool
      shapeButton_->setText(caption);
      shapeButton_->setToolTip(caption);
    });
    if (tool == core_->st.DrawMode) {
      shapeButton_->setIcon(a->icon());
      shapeButton_->setText(caption);
    }
  }
  shapeButton_->setMenu(shapes);
  bar->addWidget(shapeButton_);
  bar->addSeparator();

  // SizeSpin: up enlarges, down shrinks the canvas.
  auto spin = [&](const char* name, Qt::ArrowType arrow, const char* hint, void (Kolvi::*cmd)()) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setFixedSize(14, 22);
    connect(b, &QToolButton::clicked, this, [this, cmd] { Run([this, cmd] { ((*core_).*cmd)(); }); });
    bar->addWidget(b);
  };
  spin("SizeSpinUp", Qt::UpArrow, "Enlarge", &Kolvi::SizeSpinUpClick);
  spin("SizeSpinDown", Qt::DownArrow, "Shrink", &Kolvi::SizeSpinDownClick);
  bar->addSeparator();

  // The pen and brush buttons, then Select Range beside Copy Selection.
  AddPenBrushMenus(*this, *bar, *core_);
  QAction* copySelection = nullptr;
  for (QAction* a : bar->actions())
    if (QWidget* w = bar->widgetForAction(a); w && w->objectName() == "Copy Selection") copySelection = a;
  auto* range = new QAction(CommandIcon("snapshot"), "Select Range", bar);
  range->setObjectName("Select Range");
  range->setToolTip("Select Range");
  connect(range, &QAction::triggered, this, [this] { core_->SetDrawMode("snapshot"); });
  bar->insertAction(copySelection, range);  // appended when there is no Copy Selection
  bar->insertSeparator(range);
  bar->addSeparator();

  QAction* clear = bar->addAction(CommandIcon("clear"), "Clear Image");
  clear->setObjectName("Clear Image");
  clear->setToolTip("Clear Image");
  connect(clear, &QAction::triggered, this, [this] { Run([this] { core_->ClearImageClick(); }); });
  QAction* undo = bar->addAction(CommandIcon("undo"), "Undo");
  undo->setObjectName("Undo");
  undo->setToolTip("Undo");
  connect(undo, &QAction::triggered, this, [this] { Run([this] { core_->goUndoClick(); }); });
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
    l->setText(QString::fromStdString(core_->Status(i)));
    sb->addWidget(l);
    panels_[std::size_t(i)] = l;
  }
  // 18 pixels, or what the panels need with the bar's own margins.
  sb->setMinimumHeight(std::max(18, panels_[0]->minimumHeight() + 6));
}

void TKolviF::ReadWindowState() {
  IniFile ini(iniPath_);
  std::string err;
  if (!ini.Load(&err)) core_->host().ShowMessage(err);
  placement_ = kolvi::ReadWindowState(ini);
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
    core_->host().ShowMessage(err);
    return;
  }
  WindowPlacement now;
  if (isMinimized()) now.show = WindowShow::Minimized;
  else if (isMaximized()) now.show = WindowShow::Maximized;
  else now = WindowPlacement{WindowShow::Normal, x(), y(), width(), height()};
  kolvi::WriteWindowState(ini, now);
  // The configuration folder may not exist yet.
  QDir().mkpath(QFileInfo(QString::fromStdString(iniPath_)).absolutePath());
  if (!ini.Save(&err)) core_->host().ShowMessage(err);
}

void TKolviF::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_) {
    shown_ = true;
    core_->FormShow();
  }
}

void TKolviF::closeEvent(QCloseEvent* e) {
  core_->Timer1.Stop();
  WriteWindowState();
  e->accept();
}

void TKolviF::Repaint(const gdi::Rect& dirty) { Canvas()->update(Canvas()->ToWidget(dirty)); }

void TKolviF::CanvasReplaced() {
  scroll_->Fit();
  Canvas()->update();
}

void TKolviF::StatusChanged(int panel) {
  if (panels_[std::size_t(panel)]) panels_[std::size_t(panel)]->setText(QString::fromStdString(core_->Status(panel)));
}

// Clear Image leaves a Clear brush: the brush-style button shows its image.
void TKolviF::ToolChanged() {
  auto* brush = findChild<QToolButton*>("Solid/Clear");
  if (!brush || !brush->menu()) return;
  for (const BrushStyleEntry& e : BrushStyleMenu())
    if (e.style == core_->dc.brush.style)
      if (auto* a = brush->menu()->findChild<QAction*>(QString("brushstyle:") + e.caption)) brush->setIcon(a->icon());
}

void TKolviF::MovePointerTo(int x, int y) { QCursor::setPos(Canvas()->mapToGlobal(QPoint(x, y))); }

}  // namespace kolvi::ui
