#include <QApplication>
#include <memory>

#include "ui/mainwindow.h"
#include "ui/splash.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Kolvi 22h");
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
  return app.exec();
}
