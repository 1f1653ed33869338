/*
 * Constructs the splash form without showing it, checks its name, geometry and frameless flag,
 * then renders it to an image to check background, bevel and text colours.
 */
#include <QtTest>

#include "ui/splash.h"

class SplashTest : public QObject {
  Q_OBJECT
 private slots:
  void looksAsDesigned() {
    kolvi::ui::TKolviSplashF s;
    QCOMPARE(s.objectName(), QString("KolviSplashF"));
    QCOMPARE(s.size(), QSize(433, 97));
    QCOMPARE(s.pos(), QPoint(194, 214));
    QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
    // grab() renders the hidden widget; the fixed coordinates below need a device pixel ratio of
    // 1.
    QImage img = s.grab().toImage();
    QCOMPARE(img.pixelColor(200, 90), QColor(192, 192, 192));  // silver
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));        // raised bevel
    QCOMPARE(img.pixelColor(432, 96), QColor(128, 128, 128));
    // The yellow title over its gray shadow, the red "loading...".
    int yellow = 0, gray = 0, red = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        QColor c = img.pixelColor(x, y);
        if (c == QColor(255, 255, 0)) ++yellow;
        // The bevel's dark edge is the same gray, so a two-pixel border is skipped: x 2 to 430, y
        // 2 to 94.
        if (c == QColor(128, 128, 128) && y > 1 && y < 95 && x > 1 && x < 431) ++gray;
        if (c == QColor(255, 0, 0)) ++red;
      }
    // Lower bounds, since glyph pixel counts vary with the font and blended edge pixels match no
    // exact colour.
    QVERIFY(yellow > 300);
    QVERIFY(gray > 50);
    QVERIFY(red > 50);
  }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
