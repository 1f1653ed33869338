#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/mainwindow.h"
#include "ui/splash.h"

// Kolvi22h [FILE]      starts the program, opening FILE when one is named
// Kolvi22h --version   prints the version
// Kolvi22h --check-data
//   starts the program, prints where it found its shipped data and where the
//   user's files go, closes it again and exits with 1 when shipped files are
//   missing (used to check an installation).
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {  // no window system needed
    std::printf("Kolvi 22h %s\n", kolvi::KolviVersion());
    return 0;
  }
  QApplication app(argc, argv);
  app.setApplicationName("Kolvi 22h");
  app.setApplicationVersion(kolvi::KolviVersion());
  app.setDesktopFileName("kolvi22h");
  const QStringList args = app.arguments();
  const bool check = args.size() > 1 && args.at(1) == "--check-data";
  app.setWindowIcon(kolvi::ui::ApplicationIcon());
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
  if (check) {
    QTimer::singleShot(0, main.get(), [&main, &app] {
      const std::string report = main->DataFolderReport();
      std::fputs(report.c_str(), stdout);
      std::fflush(stdout);
      main->close();
      app.exit(report.find("missing:") == std::string::npos ? 0 : 1);
    });
  } else if (args.size() > 1) {
    // "Kolvi22h FILE" opens FILE once the window shows, so a message about
    // a bad file appears over it.
    const QString file = args.at(1);
    QTimer::singleShot(0, main.get(), [&main, file] { main->OpenFile(file); });
  }
  return app.exec();
}
