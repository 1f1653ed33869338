/*
 * Checks both ways a bitmap becomes a QImage: ImageView wraps the rows of a 24-bit bitmap in
 * place, while ImageOf also gives a picture for palette depths.
 */
#include <QtTest>

#include "ui/qtview.h"

class QtViewTest : public QObject {
  Q_OBJECT
 private slots:
  void viewSharesTheRows() {
    gdi::Bitmap b(5, 3, 24, gdi::RGB(10, 20, 30));
    b.SetPixel(4, 2, gdi::RGB(255, 0, 128));
    const QImage v = kolvi::ui::ImageView(b);
    QCOMPARE(v.format(), QImage::Format_BGR888);
    QCOMPARE(v.size(), QSize(5, 3));
    // Five pixels take 15 bytes, so a row is 16 long.
    QCOMPARE(qsizetype(v.bytesPerLine()), qsizetype(b.Stride()));  // padded to 4 bytes
    QCOMPARE(v.constBits(), static_cast<const uchar*>(b.Bits()));  // no copy
    QCOMPARE(v.pixelColor(4, 2), QColor(255, 0, 128));
    QCOMPARE(v.pixelColor(0, 0), QColor(10, 20, 30));
    // Because the memory is shared, the bitmap must outlive the view.
    b.SetPixel(0, 0, gdi::RGB(1, 2, 3));  // drawing shows through at once
    QCOMPARE(v.pixelColor(0, 0), QColor(1, 2, 3));
    // Only the 24-bit layout is shared here; an 8-bit bitmap gives a null image.
    QVERIFY(kolvi::ui::ImageView(gdi::Bitmap(4, 4, 8)).isNull());
  }
  void otherDepthsAreConverted() {
    gdi::Bitmap b(3, 2, 4, gdi::RGB(255, 255, 255));
    b.SetPixel(1, 1, gdi::RGB(255, 0, 0));
    const QImage img = kolvi::ui::ImageOf(b);
    QCOMPARE(img.size(), QSize(3, 2));
    QCOMPARE(img.pixelColor(1, 1), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));
  }
};

QTEST_MAIN(QtViewTest)
#include "qtview_test.moc"
