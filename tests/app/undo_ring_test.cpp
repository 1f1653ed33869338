// The undo ring shares tiles between its slots and must still behave
// exactly like ten full copies of the canvas.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "app/app.h"
#include "fake_host.h"
#include "shell/undo_ring.h"

namespace kolvi {
namespace {

// The ring as ten full copies: slot n is slots[n - 1].
struct FullCopies {
  std::array<gdi::Bitmap, kUndoSlots> slots;
  int index = 1;
  FullCopies() {
    for (gdi::Bitmap& b : slots) b = gdi::Bitmap(250, 250, 24, gdi::RGB(255, 255, 255));
  }
  void Push(const gdi::Bitmap& c) {
    slots[std::size_t(index - 1)] = c;
    index = index == kUndoSlots ? 1 : index + 1;
  }
  void Undo(gdi::Bitmap& c) {
    index = index == 1 ? kUndoSlots : index - 1;
    c = slots[std::size_t(index - 1)];
  }
  void Resize(int w, int h) {
    for (gdi::Bitmap& b : slots) b.Resize(w, h, gdi::RGB(255, 255, 255));
  }
};

bool SameBytes(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Bpp() != b.Bpp() || a.Stride() != b.Stride())
    return false;
  if (a.transparent != b.transparent || a.transparentColor != b.transparentColor) return false;
  if (a.Bpp() <= 8 && !(a.GetPalette() == b.GetPalette())) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), a.Stride()) != 0) return false;
  return true;
}

// Random pushes, strokes, whole-picture changes, format and size changes
// and Undo presses: after every Undo the canvas holds what ten full copies
// would give, byte for byte.
TEST(UndoRing, RandomPushesAndUndosGiveWhatTenFullCopiesGive) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    test::FakeHost host;
    App app(host, DataPaths{});
    Kolvi& k = app.doc;
    FullCopies ref;
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // A size with several tiles each way, and edge tiles of odd sizes.
    k.SetCanvasSize(333, 150);
    ref.Resize(333, 150);
    gdi::Bitmap expect = k.canvas;
    int undos = 0;
    for (int step = 0; step < 400; ++step) {
      const int what = pick(100);
      if (what < 35) {
        k.PushImage();
        ref.Push(k.canvas);
      } else if (what < 65) {
        // A small stroke somewhere.
        const int x = pick(k.canvas.Width()), y = pick(k.canvas.Height());
        for (int i = 0; i < 12; ++i) k.canvas.SetPixel(x + i, y + i / 3, gdi::RGB(pick(256), pick(256), pick(256)));
      } else if (what < 90) {
        k.goUndoClick();
        ref.Undo(expect);
        ++undos;
        ASSERT_TRUE(SameBytes(k.canvas, expect)) << "step " << step;
        EXPECT_EQ(k.UndoIndex, ref.index);
        continue;
      } else if (what < 94) {
        k.canvas.Fill(gdi::RGB(pick(256), 0, 0));
      } else if (what < 96) {
        k.canvas.Convert(pick(2) ? 8 : 4);
      } else if (what < 98) {
        k.canvas.Convert(24);
        k.canvas.transparent = pick(2);
        k.canvas.transparentColor = gdi::RGB(1, 2, 3);
      } else {
        const int w = 100 + pick(300), h = 50 + pick(200);
        gdi::Bitmap c = k.canvas;
        c.Resize(w, h, gdi::RGB(255, 255, 255));
        k.canvas = c;
        k.ResizeUndoImages(w, h);
        ref.Resize(w, h);
      }
      expect = k.canvas;
      for (std::size_t i = 0; i < UndoRing::kSlots; ++i) {
        ASSERT_EQ(k.UndoImages[i].Width(), ref.slots[i].Width());
        ASSERT_EQ(k.UndoImages[i].Bpp(), ref.slots[i].Bpp());
      }
    }
    EXPECT_GT(undos, 50);
    for (std::size_t i = 0; i < UndoRing::kSlots; ++i) EXPECT_TRUE(SameBytes(k.UndoImages[i].Image(), ref.slots[i]));
  }
}

// Ten small strokes, each after the press's push, cost little more than one
// canvas; the blank start images share one picture, also after a resize.
TEST(UndoRing, SlotsShareTheTilesAStrokeLeftAlone) {
  test::FakeHost host;
  App app(host, DataPaths{});
  Kolvi& k = app.doc;
  app.FormShow();
  // Nine blank 250 x 250 start images as one, and the start canvas.
  EXPECT_EQ(k.UndoImages.Bytes(), gdi::Bitmap(250, 250, 24).ByteCount() + k.canvas.ByteCount());
  host.answers = {"800", "1000"};
  app.Run("&File > &New");
  ASSERT_EQ(k.canvas.Width(), 1000);
  EXPECT_LE(k.UndoImages.Bytes(), k.canvas.ByteCount());
  for (int i = 0; i < 10; ++i) {
    const int x = 50 + 90 * i, y = 40 + 70 * i;
    app.MouseDown(MouseButton::Left, ssLeft, x, y);
    app.MouseMove(ssLeft, x + 30, y + 20);
    app.MouseUp(MouseButton::Left, 0, x + 30, y + 20);
  }
  EXPECT_EQ(k.UndoIndex, 2);  // wrapped: all ten written since the New
  EXPECT_LE(k.UndoImages.Bytes(), 2 * k.canvas.ByteCount());
  // Undo walks back stroke by stroke.
  k.goUndoClick();
  EXPECT_EQ(k.canvas.GetPixel(50 + 90 * 9, 40 + 70 * 9), gdi::RGB(255, 255, 255));
  EXPECT_EQ(k.canvas.GetPixel(50 + 90 * 8, 40 + 70 * 8), gdi::RGB(0, 0, 0));
}

}  // namespace
}  // namespace kolvi
