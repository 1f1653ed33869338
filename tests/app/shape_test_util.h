// A core with a patterned canvas and pointer helpers for the shape tool
// tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "fake_host.h"
#include "gdi/draw.h"
#include "app/app.h"

namespace kolvi::test {

inline constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
inline constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);

// A colour per pixel, so an inverted pixel never looks like its neighbour.
inline gdi::Color Background(int x, int y) { return gdi::RGB(x & 255, y & 255, 100); }
inline gdi::Color Inverted(gdi::Color c) { return c ^ 0xFFFFFFu; }

class ShapeTools : public ::testing::Test {
 protected:
  FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }

  void PaintBackground() {
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x) k.canvas.SetPixel(x, y, Background(x, y));
  }
  void Press(int x, int y, ShiftState s = 0) { app.MouseDown(MouseButton::Left, s | ssLeft, x, y); }
  void Move(int x, int y, ShiftState s = 0) { app.MouseMove(s | ssLeft, x, y); }
  void Release(int x, int y, ShiftState s = 0) { app.MouseUp(MouseButton::Left, s, x, y); }
  // A left drag: press at the first point, a move to every point, release
  // at the last.
  void Drag(std::initializer_list<gdi::Point> pts, ShiftState s = 0) {
    Press(pts.begin()->x, pts.begin()->y, s);
    for (const gdi::Point& p : pts) Move(p.x, p.y, s);
    Release((pts.end() - 1)->x, (pts.end() - 1)->y, s);
  }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void RightClick(int x, int y, ShiftState s = 0) {
    app.MouseDown(MouseButton::Right, s | ssRight, x, y);
    app.MouseUp(MouseButton::Right, s, x, y);
  }

  // The canvas `before` with draw() applied through a DC carrying the
  // core's pen, brush and background mode.
  gdi::Bitmap Expected(const gdi::Bitmap& before, int rop2, const std::function<void(gdi::DC&)>& draw) const {
    gdi::Bitmap out = before;
    gdi::DC dc(&out);
    dc.pen = k.dc.pen;
    dc.brush = k.dc.brush;
    dc.bkMode = k.dc.brush.style == gdi::BrushStyle::Solid ? gdi::BkMode::Opaque : gdi::BkMode::Transparent;
    dc.rop2 = rop2;
    draw(dc);
    return out;
  }

  int Count(const gdi::Bitmap& b, const std::function<bool(int, int, gdi::Color)>& pred) const {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += pred(x, y, b.GetPixel(x, y));
    return n;
  }
  int CountColor(gdi::Color c) const {
    return Count(k.canvas, [c](int, int, gdi::Color p) { return p == c; });
  }
  // Pixels that differ from the patterned background.
  int Changed() const {
    return Count(k.canvas, [](int x, int y, gdi::Color p) { return p != Background(x, y); });
  }
};

}  // namespace kolvi::test
