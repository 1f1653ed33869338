#include <QApplication>
#include <QTimer>
#include <memory>

#include "ui/mainwindow.h"
#include "ui/splash.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Kolvi 22h");
  app.setApplicationVersion(kolvi::KolviVersion());
  app.setDesktopFileName("kolvi22h");
  std::unique_ptr<kolvi::ui::TKolviSplashF> splash;
  splash = std::make_unique<kolvi::ui::TKolviSplashF>();
  splash->show();
  splash->repaint();
  app.processEvents();
  std::unique_ptr<kolvi::ui::TKolviF> main;
  try {
    main = std::make_unique<kolvi::ui::TKolviF>();
  } catch (...) {
    splash.reset();
    throw;
  }
  splash.reset();
  main->ShowPlaced();
  // "Kolvi22h FILE" opens FILE once the window shows, so a message about a
  // bad file appears over it.
  const QStringList args = app.arguments();
  if (args.size() > 1) {
    const QString file = args.at(1);
    QTimer::singleShot(0, main.get(), [&main, file] { main->OpenFile(file); });
  }
  return app.exec();
}
