/*
 * Paints a fixed-size grey start-up panel in one paint event, without child labels: fill, bevel,
 * then texts, because each step draws over the one before.
 */
#include "ui/splash.h"

#include <QFont>
#include <QPainter>

namespace kolvi::ui {
namespace {

QFont TimesFont(int pixels) {
  QFont f("Times New Roman");
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(pixels);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

// Text with its top-left corner at (x, y), as a transparent label.
void TextAt(QPainter& p, int x, int y, const QString& text, const QColor& color) {
  p.setPen(color);
  // The rectangle only anchors the top-left corner; TextDontClip lets longer text run past it.
  p.drawText(QRect(x, y, 2000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

TKolviSplashF::TKolviSplashF(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("KolviSplashF");
  setFixedSize(433, 97);
  move(194, 214);
}

void TKolviSplashF::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(192, 192, 192));
  // Raised bevel: light top-left, dark bottom-right.
  p.setPen(Qt::white);
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  // Drawn after the white lines, so grey wins at the shared corners (432, 0) and (0, 96).
  p.setPen(QColor(128, 128, 128));
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  p.setFont(TimesFont(40));
  // The grey copy comes first, 6 pixels right and down, so the yellow text lies over its shadow.
  TextAt(p, 86, 38, "Tolm Kolvi 22", QColor(128, 128, 128));
  TextAt(p, 80, 32, "Tolm Kolvi 22", QColor(255, 255, 0));
  p.setFont(TimesFont(20));
  TextAt(p, 24, 8, "loading...", QColor(255, 0, 0));
}

}  // namespace kolvi::ui
