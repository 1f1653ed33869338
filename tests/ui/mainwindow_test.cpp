#include <QtTest>

#include "ui/mainwindow.h"

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithWhiteCanvas() {
    kolvi::ui::MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Canvas().Width(), 256);
    QCOMPARE(w.Canvas().Height(), 256);
    QImage shot = w.View()->grab().toImage();
    QCOMPARE(shot.size(), QSize(256, 256));
    QCOMPARE(shot.pixelColor(10, 200), QColor(Qt::white));
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
