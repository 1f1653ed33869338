// Image > "&Invert", Effects, Colors, Shadow, &Trace, Blur and Clip, and the
// tool bar's Effects drop-down: colour and tone operations on the whole
// picture and two-colour patterns drawn over it.  Each acts on the canvas
// at once and stores no undo image.
#include <string>

#include "effects/filters.h"
#include "effects/image_colours.h"
#include "effects/quick_filter.h"
#include "gdi/blit.h"
#include "gdi/draw.h"
#include "image/image_state.h"
#include "image/work.h"
#include "shell/prompt.h"
#include "shell/range.h"

namespace kolvi {
namespace {

using image::Guarded;
using Row = ImageRow;

// The canvas takes the picture's pixels, size and format; it keeps its
// transparent colour.
void Replace(Kolvi& k, gdi::Bitmap&& picture) {
  picture.transparent = k.canvas.transparent;
  picture.transparentColor = k.canvas.transparentColor;
  k.canvas = std::move(picture);
  k.CanvasReplaced();
}

// "ClipImage replaces the canvas": the canvas takes a copy; the clip image
// keeps the result.
void ClipToCanvas(Kolvi& k) {
  const bool transparent = k.canvas.transparent;
  const gdi::Color key = k.canvas.transparentColor;
  const gdi::Bitmap& clip = k.ClipImage;
  if (k.canvas.Width() == clip.Width() && k.canvas.Height() == clip.Height() && k.canvas.Bpp() == clip.Bpp()) {
    k.canvas = clip;  // into the canvas's own pixel buffer: nothing to allocate
  } else {
    gdi::Bitmap copy;
    if (!Guarded(k, clip.Width(), clip.Height(), [&] { copy = clip; })) return;
    k.canvas = std::move(copy);
  }
  k.canvas.transparent = transparent;
  k.canvas.transparentColor = key;
  k.CanvasReplaced();
}

// A 24-bit copy of the canvas changed by `op`, which then replaces it.
template <class Op>
void OnCopy(Kolvi& k, Op&& op) {
  gdi::Bitmap work;
  if (!Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] {
        work = k.canvas;
        work.Convert(24);
        op(work);
      }))
    return;
  Replace(k, std::move(work));
}

// GrabCanvas, the clip image at 24 bits changed by `op`, and the clip image
// replaces the canvas.
template <class Op>
void OnGrab(Kolvi& k, Op&& op) {
  if (!Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] {
        k.GrabCanvas();
        k.ClipImage.Convert(24);
        op(k.ClipImage);
      }))
    return;
  ClipToCanvas(k);
}

void InvertClick(Kolvi& k, ImageState&) {
  // In the canvas's own format: the bits of every row, the palette kept.
  effects::InvertBits(k.canvas);
  k.InvalidateAll();
}

void GrayscaleClick(Kolvi& k, ImageState&) {
  const int w = k.canvas.Width(), h = k.canvas.Height();
  if (k.canvas.Bpp() == 24) {
    // The canvas in place and the clip image in the same pass.
    if (!Guarded(k, w, h, [&] { effects::Grayscale(k.canvas, k.canvas, &k.ClipImage); })) return;
    k.CanvasReplaced();
    return;
  }
  if (!Guarded(k, w, h, [&] { effects::Grayscale(k.canvas, k.ClipImage); })) return;
  ClipToCanvas(k);
}

void ColorsClick(Kolvi& k, effects::ChannelMove move) {
  // The original converted the result to 8 bits per pixel, which threw
  // away all but 256 of a photograph's colours; it stays at 24 bits.
  OnCopy(k, [move](gdi::Bitmap& b) { effects::MoveChannels(b, move); });
}

// --- Trace ---------------------------------------------------------------

void TraceOnce(Kolvi& k, const ImageState& s) {
  gdi::Bitmap dest;
  if (!Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] {
        gdi::Bitmap source = k.canvas;
        source.Convert(8);
        dest = k.canvas;
        dest.Convert(24);
        effects::TraceImage(source, dest, s.TraceValue, s.TraceIntensity);
      }))
    return;
  Replace(k, std::move(dest));
}

void TraceClick(Kolvi& k, ImageState& s) { TraceOnce(k, s); }

void Trace5Click(Kolvi& k, ImageState& s) {
  for (int i = 0; i < 5; ++i) TraceOnce(k, s);
}

void TraceRangeClick(Kolvi& k, ImageState& s) {
  if (!Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] {
        k.RangeClip();
        // A range past the canvas limits has been refused (and said so).
        if (k.ClipImage.Width() != RangeWidth(k.RangeRect) || k.ClipImage.Height() != RangeHeight(k.RangeRect)) return;
        gdi::Bitmap dest = k.ClipImage;
        dest.Convert(24);
        k.ClipImage.Convert(8);
        effects::TraceImage(k.ClipImage, dest, s.TraceValue, s.TraceIntensity);
        k.ClipImage = std::move(dest);
        k.pasteclip();
      }))
    return;
}

void ColorByteClick(Kolvi& k, ImageState& s) {
  const int v = AskInt(k.host(), "Enter Color Byte (0..255)", s.TraceValue, s.TraceValue, "Kolvi Trace");
  if (v >= 0 && v <= 255) s.TraceValue = std::uint8_t(v);
}

void IntensityClick(Kolvi& k, ImageState& s) {
  const int v = AskInt(k.host(), "Enter Trace Intensity (1..15)", s.TraceIntensity, s.TraceIntensity, "Kolvi Trace");
  if (v >= 1 && v <= 15) s.TraceIntensity = v;
}

// --- Patterns ------------------------------------------------------------

int PatternCount(const ImageState& s) { return s.BlockSize && *s.BlockSize >= 1 ? *s.BlockSize : kStartBlockSize; }

// Runs a pattern with the pen clear (unless `keepPen`) and leaves the brush
// colour at the picker's second colour.
template <class Draw>
void Pattern(Kolvi& k, bool keepPen, Draw&& draw) {
  const gdi::PenStyle pen = k.dc.pen.style;
  if (!keepPen) k.dc.pen.style = gdi::PenStyle::Clear;
  draw();
  if (!keepPen) k.dc.pen.style = pen;
  k.SetBrushColor(k.picker.SecondColor());
  k.InvalidateAll();
}

// The colour of ring or bar i: the second colour first.
gdi::Color Alternate(const Kolvi& k, int i) { return i % 2 == 0 ? k.picker.SecondColor() : k.picker.FirstColor(); }

void CheckerboardClick(Kolvi& k, ImageState& s) {
  const int n = PatternCount(s);
  const int cw = k.mypaint.width / n, ch = k.mypaint.height / n;
  Pattern(k, true, [&] {
    // Cells of no width or height (a control smaller than n) paint nothing.
    if (cw <= 0 || ch <= 0) return;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        k.SetBrushColor((r + c) % 2 == 0 ? k.picker.FirstColor() : k.picker.SecondColor());
        k.RequireState();
        gdi::FillRect(k.dc, gdi::Rect{c * cw, r * ch, (c + 1) * cw, (r + 1) * ch});
      }
  });
}

enum class Ring { Ellipse, Rectangle, RoundRect };

void RingsClick(Kolvi& k, ImageState& s, Ring shape) {
  const int n = PatternCount(s);
  const int cw = k.mypaint.width, chh = k.mypaint.height;
  const int a = cw / n, b = chh / n;
  Pattern(k, false, [&] {
    for (int i = 0; i < n / 2; ++i) {
      k.SetBrushColor(Alternate(k, i));
      k.RequireState();
      const int l = i * a, t = i * b, r = cw - i * a, bt = chh - i * b;
      switch (shape) {
        case Ring::Ellipse: gdi::Ellipse(k.dc, l, t, r, bt); break;
        case Ring::Rectangle: gdi::Rectangle(k.dc, l, t, r, bt); break;
        case Ring::RoundRect: gdi::RoundRect(k.dc, l, t, r, bt, 2 * a, 2 * b); break;
      }
    }
  });
}

void BarsClick(Kolvi& k, ImageState& s, bool horizontal) {
  const int n = PatternCount(s);
  const int cw = k.mypaint.width, ch = k.mypaint.height;
  const int step = (horizontal ? ch : cw) / n;
  Pattern(k, false, [&] {
    for (int i = 0; i < n; ++i) {
      k.SetBrushColor(Alternate(k, i));
      k.RequireState();
      if (horizontal) gdi::Rectangle(k.dc, 0, i * step, cw, (i + 1) * step);
      else gdi::Rectangle(k.dc, i * step, 0, (i + 1) * step, ch);
    }
  });
}

// --- Clip ----------------------------------------------------------------

// A white bitmap of the canvas's size takes the canvas through the region;
// it is then drawn onto the canvas with the canvas copy mode.
void ClipShape(Kolvi& k, const gdi::Region& shape) {
  const int w = k.canvas.Width(), h = k.canvas.Height();
  Guarded(k, w, h, [&] {
    gdi::Bitmap cut(w, h, 24, image::kWhite);
    gdi::DC dc(&cut);
    dc.SelectClip(&shape);
    gdi::StretchDraw(dc, 0, 0, w, h, k.canvas, 0, 0, w, h, gdi::SRCCOPY);
    k.RequireState();
    gdi::StretchDraw(k.dc, 0, 0, w, h, cut, 0, 0, w, h, k.copyMode);
  });
  k.InvalidateAll();
}

void ClipEllipseClick(Kolvi& k, ImageState&) {
  ClipShape(k, gdi::Region::Ellipse(gdi::Rect{0, 0, k.canvas.Width(), k.canvas.Height()}));
}

void ClipDiamondClick(Kolvi& k, ImageState&) {
  const int w = k.canvas.Width(), h = k.canvas.Height();
  const gdi::Point pts[4] = {{w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}, {0, h / 2}};
  ClipShape(k, gdi::Region::Polygon(pts, 4, gdi::PolyFillMode::Winding));
}

Row On(std::string path, void (*f)(Kolvi&, ImageState&), std::string shortcut = "") {
  return Row{std::move(path), std::move(shortcut), "", f};
}

template <class F>
Row OnCopyRow(std::string path, F op) {
  Row r{std::move(path)};
  r.run = [op](Kolvi& k, ImageState&) { OnCopy(k, op); };
  return r;
}

template <class F>
Row OnGrabRow(std::string path, F op, std::string shortcut = "") {
  Row r{std::move(path), std::move(shortcut)};
  r.run = [op](Kolvi& k, ImageState&) { OnGrab(k, op); };
  return r;
}

}  // namespace

void AddColourRows(std::vector<ImageRow>& rows) {
  using effects::ChannelMove;
  using effects::ShadowDirection;
  rows.push_back(On("&Image > &Invert", InvertClick));

  rows.push_back(OnCopyRow("&Image > Effects > &Anti Alias", [](gdi::Bitmap& b) { effects::AntiAlias(b); }));
  rows.push_back(On("&Image > Effects > &Grayscale", GrayscaleClick));
  rows.push_back(OnCopyRow("&Image > Effects > &Spray", [](gdi::Bitmap& b) { effects::Spray(b, 30); }));
  rows.push_back(On("&Image > Effects > Checkerboard", CheckerboardClick));
  rows.push_back({"&Image > Effects > Dartboard", "", "", [](Kolvi& k, ImageState& s) { RingsClick(k, s, Ring::Ellipse); }});
  rows.push_back({"&Image > Effects > Rectangles", "", "", [](Kolvi& k, ImageState& s) { RingsClick(k, s, Ring::Rectangle); }});
  rows.push_back(
      {"&Image > Effects > Round Rectangles", "", "", [](Kolvi& k, ImageState& s) { RingsClick(k, s, Ring::RoundRect); }});
  rows.push_back({"&Image > Effects > Bars > Horizontal", "", "", [](Kolvi& k, ImageState& s) { BarsClick(k, s, true); }});
  rows.push_back({"&Image > Effects > Bars > Vertical", "", "", [](Kolvi& k, ImageState& s) { BarsClick(k, s, false); }});

  const std::pair<const char*, ChannelMove> moves[] = {{"Roll RGB", ChannelMove::RollRGB},
                                                       {"Swap RG", ChannelMove::SwapRG},
                                                       {"Swap GB", ChannelMove::SwapGB},
                                                       {"Swap RB", ChannelMove::SwapRB}};
  for (const auto& [caption, move] : moves)
    rows.push_back({std::string("&Image > Colors > ") + caption, "", "",
                    [move = move](Kolvi& k, ImageState&) { ColorsClick(k, move); }});

  const std::pair<const char*, ShadowDirection> shadows[] = {{"Up Left", ShadowDirection::UpLeft},
                                                             {"Up Right", ShadowDirection::UpRight},
                                                             {"Down Left", ShadowDirection::DownLeft},
                                                             {"Down Right", ShadowDirection::DownRight}};
  for (const auto& [caption, dir] : shadows)
    rows.push_back(OnCopyRow(std::string("&Image > Shadow > ") + caption,
                             [dir = dir](gdi::Bitmap& b) { effects::Shadow(b, dir); }));

  rows.push_back(On("&Image > &Trace > &Trace", TraceClick));
  rows.push_back(On("&Image > &Trace > Trace 5", Trace5Click));
  rows.push_back(On("&Image > &Trace > Trace &Range", TraceRangeClick));
  rows.push_back(On("&Image > &Trace > Color Byte", ColorByteClick));
  rows.push_back(On("&Image > &Trace > Intensity", IntensityClick));

  rows.push_back(OnGrabRow(
      "&Image > Blur > Normal Blur", [](gdi::Bitmap& b) { effects::Convolve5x5(b, effects::RingMatrix()); }, "Shift+F4"));
  rows.push_back(OnGrabRow(
      "&Image > Blur > Gaussian Blur", [](gdi::Bitmap& b) { effects::GaussianBlur(b, 4); }, "Ctrl+F4"));

  rows.push_back(On("&Image > Clip > Ellipse", ClipEllipseClick));
  rows.push_back(On("&Image > Clip > Diamond", ClipDiamondClick));
}

void AddEffectsButtonRows(std::vector<ImageRow>& rows) {
  rows.push_back(OnGrabRow("Effects > Lighter", [](gdi::Bitmap& b) { effects::Brightness(b, 20); }));
  rows.push_back(OnGrabRow("Effects > Darker", [](gdi::Bitmap& b) { effects::Darker(b, 20); }));
  rows.push_back(OnGrabRow("Effects > More Contrast", [](gdi::Bitmap& b) { effects::Contrast(b, 20); }));
}

}  // namespace kolvi
