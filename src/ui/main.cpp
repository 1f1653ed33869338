#include <QApplication>

#include "ui/mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Kolvi22h");
  kolvi::ui::MainWindow w;
  w.show();
  return app.exec();
}
