// A device context over a bitmap: the drawing state every primitive reads
// (pen, brush, font, raster operation, background, clip region, current
// position) and the span painters every primitive draws through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"
#include "gdi/logfont.h"
#include "gdi/region.h"

namespace gdi {

struct BrushPattern;

// Binary raster operations (pen modes), the platform's numbering.
enum Rop2 : int {
  R2_BLACK = 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT,
  R2_XORPEN, R2_NOTMASKPEN, R2_MASKPEN, R2_NOTXORPEN, R2_NOP, R2_MERGENOTPEN,
  R2_COPYPEN, R2_MERGEPENNOT, R2_MERGEPEN, R2_WHITE
};

// Ternary raster operation codes (only bits 16..23 matter).
enum : std::uint32_t {
  SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
  MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame, Alternate };
enum class PenCap { Round, Square, Flat };
enum class PenJoin { Round, Bevel, Miter };
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // 0 and 1: cosmetic one-pixel pen
  Color color = 0;
  // Pens made by ExtCreatePen: geometric or cosmetic, with end caps and
  // joins.  Plain pens (extended false) are geometric with round ends.
  bool extended = false;
  bool geometric = true;
  PenCap cap = PenCap::Round;
  PenJoin join = PenJoin::Round;
};

enum class BrushStyle {
  Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross,
  Pattern,      // colour pattern bitmap of any size
  MonoPattern,  // 8 x 8 one-bit pattern: 0 bits in the text colour, 1 bits in the bk colour
};
struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Color color = RGB(255, 255, 255);
  std::shared_ptr<const Bitmap> pattern;  // Pattern and MonoPattern
};

enum class BkMode { Transparent = 1, Opaque = 2 };
enum class ArcDirection { CounterClockwise = 1, Clockwise = 2 };
enum StretchMode : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
enum TextAlign : unsigned {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};

class DC {
 public:
  DC() = default;
  explicit DC(Bitmap* target) : bitmap_(target) {}

  Bitmap* Target() const { return bitmap_; }
  void SetTarget(Bitmap* target) { bitmap_ = target; }

  // Drawing state, with the platform's defaults for a new DC.
  Pen pen;
  Brush brush;
  LogFont font;
  int rop2 = R2_COPYPEN;
  BkMode bkMode = BkMode::Opaque;
  Color bkColor = RGB(255, 255, 255);
  Color textColor = 0;
  PolyFillMode polyFill = PolyFillMode::Alternate;
  ArcDirection arcDirection = ArcDirection::CounterClockwise;
  int stretchMode = BLACKONWHITE;
  unsigned textAlign = 0;
  Point brushOrg;
  Point pos;  // current position (MoveTo / LineTo)

  // The clip region in bitmap coordinates; none means the whole bitmap.
  void SelectClip(const Region* r);  // copies r; nullptr removes the clip
  void CombineClip(const Region& r, RegionOp op);  // ExtSelectClipRgn
  const Region* Clip() const { return clip_ ? &*clip_ : nullptr; }
  // The clip region when it is more than one rectangle: a single one
  // (or none) is all in ClipBox, and painters need only that box.
  const Region* ClipBeyondBox() const { return clip_ && clip_->Rects().size() > 1 ? &*clip_ : nullptr; }
  // Bounds of what can be drawn: the bitmap, cut by the clip region.
  Rect ClipBox() const {
    if (!bitmap_) return Rect{};
    Rect box{0, 0, bitmap_->Width(), bitmap_->Height()};
    if (clip_) box = box.Intersect(clip_->Bounds());
    if (box.Empty()) return Rect{};
    return box;
  }

  // Span painters.  Each clips [x0, x1) on row y to the bitmap and the clip
  // region and applies a raster operation to whole runs.
  void FillSpanColor(int y, int x0, int x1, Color c, int rop2);
  void FillSpanPen(int y, int x0, int x1) { FillSpanColor(y, x0, x1, pen.color, rop2); }
  // The current brush through rop2 (hatch gaps in bkColor when bkMode is
  // Opaque, untouched when Transparent; patterns aligned to brushOrg).
  void FillSpanBrush(int y, int x0, int x1);
  void FillSpansBrush(const std::vector<Span>& spans);
  void FillRegion(const Region& r);  // FillRgn with the current brush

  // The current brush laid out in the target's format (null for solid and
  // clear brushes); rebuilt only when the brush, the colours and mode it
  // reads, the brush origin or the target change.
  std::shared_ptr<const BrushPattern> CurrentPattern() const;
  // Calls f(x0, x1) for each piece of [x0, x1) on row y inside the bitmap
  // and the clip region.
  template <class F>
  void ForEachVisible(int y, int x0, int x1, F&& f) const {
    if (!bitmap_ || y < 0 || y >= bitmap_->Height()) return;
    if (x0 < 0) x0 = 0;
    if (x1 > bitmap_->Width()) x1 = bitmap_->Width();
    if (x0 >= x1) return;
    if (clip_) clip_->ForEachSpan(y, x0, x1, f);
    else f(x0, x1);
  }

 private:
  struct PatternKey {
    const Bitmap* target = nullptr;
    int width = 0, height = 0, bpp = 0;
    Palette palette;
    BrushStyle style = BrushStyle::Solid;
    Color color = 0, textColor = 0, bkColor = 0;
    BkMode bkMode = BkMode::Opaque;
    std::shared_ptr<const Bitmap> pattern;  // held, so its address is not reused
    Point org;
    bool operator==(const PatternKey& o) const;  // all but the palette
  };
  PatternKey CurrentKey() const;

  Bitmap* bitmap_ = nullptr;
  std::optional<Region> clip_;
  mutable std::shared_ptr<const BrushPattern> pattern_;
  mutable PatternKey patternKey_;
};

}  // namespace gdi
