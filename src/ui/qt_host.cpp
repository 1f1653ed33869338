/*
 * Turns the program's requests for input, file names, colours, fonts and help into Qt dialogs. The
 * methods that ask follow one path: take the parent from DialogParent, build the dialog as a
 * local, run Prepare, then block in exec; a cancelled pick comes back as an empty optional. File
 * names are returned as the file system's bytes and other text as UTF-8, while colours and fonts
 * are converted to and from gdi values by the local helpers. The help window is the exception: it
 * is not modal and stays open beside the program.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gdi/font.h"

namespace kolvi::ui {

// The parts are read in pairs, so a last caption without patterns is dropped and an empty filter
// gives an empty string. A caption that already has a parenthesis also shows its patterns in
// brackets: "Pictures (all)|*.a;*.b" becomes "Pictures (all) [*.a *.b] (*.a *.b)".
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString caption = parts[i];
    // Qt reads the patterns from the last parentheses of the caption.
    out << (caption.contains('(') ? caption + " [" + patterns + "]" : caption) + " (" + patterns + ")";
  }
  return out.join(";;");
}

// An open modal dialog comes first, so a message raised from within it belongs to it. parent_ is a
// QPointer, so the last resort is null, not dangling, once that window is destroyed.
QWidget* QtHost::DialogParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return parent_;
}

namespace {

// Before a dialog opens: modal for the program; above every stay-on-top
// window of the program, which would otherwise hide it; in front with the
// keyboard focus once it shows.
void Prepare(QDialog* d) {
  d->setWindowModality(Qt::ApplicationModal);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != d && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
      // The flag has to be set before the dialog shows, because changing window flags hides a
      // visible widget. One such window is enough, hence the break.
      d->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      break;
    }
  // The zero timer fires once exec runs its event loop, when the dialog is already shown; raising
  // it directly here would come too early. With d as context the call is dropped if the dialog is
  // gone by then.
  QTimer::singleShot(0, d, [d] {
    d->raise();
    d->activateWindow();
  });
}

}  // namespace

std::string QtHost::InputBox(const std::string& title, const std::string& prompt, const std::string& def) {
  // Cancel gives def, so a caller that must tell it from an unchanged answer needs InputQuery.
  return InputQuery(title, prompt, def).value_or(def);
}

std::optional<std::string> QtHost::InputQuery(const std::string& title, const std::string& prompt,
                                              const std::string& def) {
  QInputDialog d(DialogParent());
  d.setWindowTitle(QString::fromStdString(title));
  d.setLabelText(QString::fromStdString(prompt));
  d.setTextValue(QString::fromStdString(def));
  Prepare(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

void QtHost::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok,
                  DialogParent());
  box.setObjectName("MessageBox");
  Prepare(&box);
  box.exec();
}

void QtHost::ShowInfo(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok, DialogParent());
  box.setObjectName("MessageBox");
  Prepare(&box);
  box.exec();
}

Host::SaveAnswer QtHost::AskSaveChanges(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(question),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogParent());
  box.setObjectName("SaveChangesBox");
  box.setInformativeText("Your changes will be lost if you do not save them.");
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  Prepare(&box);
  // Escape and the title bar's close button count as Cancel through the escape button, and the
  // default branch catches anything else, so Discard is returned only for an explicit choice.
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::Save;
    case QMessageBox::Discard:
      return SaveAnswer::Discard;
    default:
      return SaveAnswer::Cancel;
  }
}

namespace {

// A file dialog with entry `selected` of the filter selected (the first
// when there is no such entry), opening at `start` (a folder, or a file: its
// folder with its name filled in).
std::optional<std::string> AskFileName(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& filter,
                                       int selected = 0, const std::string& start = {}) {
  QString f = QtFilter(filter);
  QFileDialog d(parent, QString(), QString(), f);
  d.setObjectName(mode == QFileDialog::AcceptOpen ? "OpenDialog" : "SaveDialog");
  d.setAcceptMode(mode);
  d.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Entries are counted from 0: for "A|*.a|B|*.b" entry 1 is "B (*.b)", while entry 2 is empty and
  // falls back to "A (*.a)".
  QString chosen = f.section(";;", selected, selected);
  d.selectNameFilter(chosen.isEmpty() ? f.section(";;", 0, 0) : chosen);
  if (!start.empty()) {
    const QString s = QFile::decodeName(QByteArray::fromStdString(start));
    const QFileInfo info(s);
    // A path that does not exist yet is not a folder either, so a proposed new file name takes the
    // second branch.
    if (info.isDir()) {
      d.setDirectory(s);
    } else {
      d.setDirectory(info.absolutePath());
      // Only saving fills in the name; opening just starts in the folder.
      if (mode == QFileDialog::AcceptSave) d.selectFile(info.fileName());
    }
  }
  Prepare(&d);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  const QString name = d.selectedFiles().front();
  if (name.isEmpty()) return std::nullopt;
  // The file system's own bytes, so a name that is not UTF-8 still opens.
  return QFile::encodeName(name).toStdString();
}

}  // namespace

std::optional<std::string> QtHost::OpenFileName(const std::string& filter) {
  return AskFileName(DialogParent(), QFileDialog::AcceptOpen, filter);
}

std::optional<std::string> QtHost::SaveFileName(const std::string& filter) {
  return AskFileName(DialogParent(), QFileDialog::AcceptSave, filter);
}

std::optional<std::string> QtHost::OpenFileNameAt(const std::string& filter, int selected) {
  return AskFileName(DialogParent(), QFileDialog::AcceptOpen, filter, selected);
}

std::optional<std::string> QtHost::SaveFileNameAt(const std::string& filter, int selected) {
  return AskFileName(DialogParent(), QFileDialog::AcceptSave, filter, selected);
}

std::optional<std::string> QtHost::OpenFileNameFrom(const std::string& filter, const std::string& start) {
  return AskFileName(DialogParent(), QFileDialog::AcceptOpen, filter, 0, start);
}

std::optional<std::string> QtHost::SaveFileNameFrom(const std::string& filter, const std::string& start) {
  return AskFileName(DialogParent(), QFileDialog::AcceptSave, filter, 0, start);
}

std::optional<gdi::Color> QtHost::PickColor(gdi::Color current) {
  gdi::Color c = gdi::ColorToRGB(current);
  QColorDialog d(QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)), DialogParent());
  Prepare(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  const QColor picked = d.selectedColor();
  return gdi::RGB(picked.red(), picked.green(), picked.blue());
}

namespace {

// A face that is not installed opens as the family it is drawn in, so the
// dialog shows the font the program uses.
QFont QFontOf(const gdi::LogFont& current) {
  QString face = QString::fromStdString(current.face);
  if (!QFontDatabase::hasFamily(face)) {
    const std::string drawn = gdi::Font::Realize(current)->Family();
    if (!drawn.empty()) face = QString::fromStdString(drawn);
  }
  QFont f(face);
  // Either sign of the height is taken as a pixel size: -13 and 13 both give 13, and 0 gives 16.
  // Weights from 600 up count as bold.
  f.setPixelSize(current.height < 0 ? -current.height : (current.height > 0 ? current.height : 16));
  f.setBold(current.weight >= 600);
  f.setItalic(current.italic);
  f.setUnderline(current.underline);
  f.setStrikeOut(current.strikeout);
  return f;
}

gdi::LogFont LogFontOf(const QFont& picked, const gdi::LogFont& current) {
  // Starting from the current font keeps the values of fields that are not set below.
  gdi::LogFont out = current;
  out.face = picked.family().toStdString();
  // pixelSize is -1 for a font sized in points, which is then converted at 96 dots per inch: 12
  // points give 16 pixels, 10 points give 13. The height goes out negative, and QFontOf turns it
  // back into the same pixel size.
  int px = picked.pixelSize() > 0 ? picked.pixelSize() : qRound(picked.pointSizeF() * 96.0 / 72.0);
  out.height = -px;
  out.weight = picked.bold() ? 700 : 400;
  out.italic = picked.italic();
  out.underline = picked.underline();
  out.strikeout = picked.strikeOut();
  return out;
}

QColor QColorOf(gdi::Color c) {
  c = gdi::ColorToRGB(c);
  return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

void ShowSwatch(QPushButton* b, const QColor& c) {
  QPixmap swatch(24, 12);
  swatch.fill(c);
  b->setIcon(QIcon(swatch));
}

}  // namespace

std::optional<gdi::LogFont> QtHost::PickFont(const gdi::LogFont& current) {
  QFontDialog d(QFontOf(current), DialogParent());
  Prepare(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return LogFontOf(d.selectedFont(), current);
}

// The font dialog with a colour button below it, as the platform's font
// dialog offers the font's colour among its effects.
std::optional<Host::FontAndColor> QtHost::PickFontAndColor(const gdi::LogFont& current, gdi::Color color) {
  QDialog d(DialogParent());
  d.setObjectName("FontAndColorDialog");
  d.setWindowTitle("Font");
  auto* fonts = new QFontDialog(QFontOf(current), &d);
  // The font dialog serves as a plain child widget here: its own buttons would close only itself,
  // a native dialog cannot be embedded, and without Qt::Widget it would stay a separate window.
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts->setWindowFlags(Qt::Widget);
  auto* colorButton = new QPushButton("&Color...", &d);
  colorButton->setObjectName("FontColor");
  QColor chosen = QColorOf(color);
  ShowSwatch(colorButton, chosen);
  // The handler refers to the locals chosen and colorButton, which works because exec below
  // returns before they go out of scope. A cancelled picker leaves colour and swatch as they were.
  QObject::connect(colorButton, &QPushButton::clicked, &d, [&] {
    QColorDialog c(chosen, &d);
    if (c.exec() == QDialog::Accepted) {
      chosen = c.selectedColor();
      ShowSwatch(colorButton, chosen);
    }
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(colorButton);
  row->addStretch(1);
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(fonts);
  layout->addLayout(row);
  Prepare(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  // Reads currentFont because selectedFont is set only when the font dialog itself is accepted,
  // and here the outer dialog is.
  return FontAndColor{LogFontOf(fonts->currentFont(), current), gdi::RGB(chosen.red(), chosen.green(), chosen.blue())};
}

void QtHost::ShowHelp(const std::string& htmlFile) {
  // Closing the help window deletes it and turns the QPointer null, so the next call builds a new
  // one; while it is open, the same window loads the new page.
  if (!help_) {
    auto* dlg = new QDialog(DialogParent());
    dlg->setObjectName("HelpWindow");
    dlg->setWindowTitle("Kolvi Help");
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(dlg);
    browser->setObjectName("HelpBrowser");
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(dlg);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    dlg->resize(640, 520);
    help_ = dlg;
  }
  auto* browser = help_->findChild<QTextBrowser*>("HelpBrowser");
  browser->setSource(QUrl::fromLocalFile(QString::fromStdString(htmlFile)));
  // A page that could not be loaded leaves the document empty. The path is escaped so that markup
  // characters in it show as text.
  if (browser->document()->isEmpty())
    browser->setHtml("<p>The help page " + QString::fromStdString(htmlFile).toHtmlEscaped() + " was not found.</p>");
  help_->show();
  help_->raise();
}

void QtHost::OpenUrl(const std::string& url) {
  if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url))))
    ShowMessage("Cannot open " + url + " in a web browser.");
}

}  // namespace kolvi::ui
