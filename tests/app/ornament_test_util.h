// Helpers for the tests of the 3D shapes and ornaments: a core on a small
// white canvas, pointer and timer helpers; their reference pictures are in
// tests/fixtures/shapes (reference_picture.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "reference_picture.h"
#include "shape_test_util.h"
#include "tools/gradient_fill.h"

namespace kolvi::test {

class Ornaments : public ShapeTools {
 protected:
  // A fresh white canvas of w x h with the start drawing state.
  void Canvas(int w, int h) {
    ASSERT_TRUE(k.SetCanvasSize(w, h));
    k.canvas.Fill(kWhite);
    k.SyncControl();
  }
  void Tool(const char* name) { app.tools.DrawMode = name; }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) app.tools.Timer1.Tick();
  }
  gdi::Color At(int x, int y) const { return k.canvas.GetPixel(x, y); }
  static Rgb Of(gdi::Color c) { return ToRgb(c); }
};

}  // namespace kolvi::test
