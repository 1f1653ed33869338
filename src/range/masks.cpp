// Range > "&Mask": a black-and-white picture of the range's size is made in
// the clip image and laid over the range with merge paint ((not mask) or
// canvas), so white parts keep the picture and black parts turn white.
// Image > Mask makes the user mask from the canvas or a bitmap file, or
// turns the canvas itself into a mask of the brush colour.
#include <new>
#include <string>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "gdi/draw.h"
#include "range/range_state.h"
#include "range/working_range.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255), kBlack = gdi::RGB(0, 0, 0);

// 16 x 16 cells of w div 16 by h div 16, a chequer starting white; the
// strip right of and below the cells stays white.
void Squares(gdi::DC& dc, int w, int h) {
  const int d = w / 16, e = h / 16;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      dc.brush.color = (i + j) % 2 == 0 ? kWhite : kBlack;
      gdi::FillRect(dc, gdi::Rect{d * j, e * i, d * (j + 1), e * (i + 1)});
    }
}

void Diamond(gdi::DC& dc, int w, int h) {
  const gdi::Point p[] = {{w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}, {0, h / 2}};
  gdi::Polygon(dc, p, 4);
}

// A regular octagon's side in a circle of radius w div 2; the same cut c
// at the top and bottom as at the sides.
void Octagon(gdi::DC& dc, int w, int h) {
  const int s = gdi::Round((long double)(w / 2) * 0.7653668647301795L), c = (w - s) / 2;
  const gdi::Point p[] = {{c, 0},         {w - c - 1, 0},     {w - 1, c}, {w - 1, h - c - 1},
                          {w - c - 1, h - 1}, {c, h - 1}, {0, h - c - 1}, {0, c}};
  gdi::Polygon(dc, p, 8);
}

// The open-picture dialog's filter with "Bitmaps (*.bmp)" chosen first.
std::string BitmapFilter() {
  std::string first, rest;
  for (const formats::FilterEntry& e : formats::ParseFilter(formats::kOpenFilter)) {
    std::string patterns;
    for (const std::string& p : e.patterns) patterns += (patterns.empty() ? "" : ";") + p;
    std::string& to = e.description == "Bitmaps (*.bmp)" ? first : rest;
    to += (to.empty() ? "" : "|") + e.description + "|" + patterns;
  }
  return rest.empty() ? first : first + "|" + rest;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void MaskClick(Kolvi& k, RangeState& s, MaskShape shape) {
  WorkingRange range(k);
  if (!range) return;
  const int w = range.Width(), h = range.Height();
  k.setclip(shape == MaskShape::Squares || shape == MaskShape::User ? kWhite : kBlack);
  gdi::DC dc(&k.ClipImage);
  dc.pen = s.clipPen;
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, kWhite, nullptr};
  switch (shape) {
    case MaskShape::Squares: Squares(dc, w, h); break;
    case MaskShape::Oval: gdi::Ellipse(dc, 0, 0, w - 1, h - 1); break;
    case MaskShape::Diamond: Diamond(dc, w, h); break;
    case MaskShape::Octagon: Octagon(dc, w, h); break;
    case MaskShape::User:
      if (!s.MaskImage.Empty())
        gdi::StretchDraw(dc, 0, 0, w, h, s.MaskImage, 0, 0, s.MaskImage.Width(), s.MaskImage.Height(), gdi::SRCCOPY);
      break;
  }
  // The mask goes onto the range one to one, the canvas copy mode put back
  // afterwards.
  k.RequireState();
  gdi::BitBlt(k.dc, range.Left(), range.Top(), w, h, k.ClipImage, 0, 0, gdi::MERGEPAINT);
  k.Invalidate(range.Pixels());
}

void MaskFromImageClick(Kolvi& k, RangeState& s) { s.MaskImage = k.canvas; }

void MaskFromFileClick(Kolvi& k, RangeState& s) {
  const std::optional<std::string> name = k.host().OpenFileName(BitmapFilter());
  if (!name) return;
  std::string error;
  try {
    gdi::Bitmap mask = formats::ReadBmp(formats::ReadWholeFile(*name));
    if (!formats::CanvasSizeOk(mask.Width(), mask.Height()))
      error = formats::CanvasSizeError(mask.Width(), mask.Height());
    else
      s.MaskImage = std::move(mask);
  } catch (const gdi::Error& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "not enough memory";
  }
  if (!error.empty()) k.host().ShowMessage("Cannot open \"" + BaseName(*name) + "\": " + error);
}

void MaskBrushClick(Kolvi& k, RangeState&) {
  const int bpp = k.canvas.Bpp();
  try {
    k.canvas.Convert(24);
  } catch (const std::bad_alloc&) {
    k.host().ShowMessage("Not enough memory to convert the image");
    return;
  }
  const gdi::Color key = gdi::ColorToRGB(k.dc.brush.color);
  const std::uint8_t kb = std::uint8_t(gdi::GetBValue(key)), kg = std::uint8_t(gdi::GetGValue(key)),
                     kr = std::uint8_t(gdi::GetRValue(key));
  const int w = k.canvas.Width();
  for (int y = 0; y < k.canvas.Height(); ++y) {
    std::uint8_t* p = k.canvas.Row(y);
    for (int x = 0; x < w; ++x, p += 3) {
      const std::uint8_t v = p[0] == kb && p[1] == kg && p[2] == kr ? 255 : 0;
      p[0] = p[1] = p[2] = v;
    }
  }
  if (bpp != 24) k.CanvasReplaced();
  else k.InvalidateAll();
}

}  // namespace kolvi
