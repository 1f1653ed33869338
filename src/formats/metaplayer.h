// What the WMF and EMF players share: the device context they draw
// through, the mapping from the metafile's logical units to the picture's
// pixels, the object table and the saved states.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/region.h"

namespace formats {

// A pen, brush or font as the metafile created it, sizes in logical units.
struct MetaObject {
  enum class Kind { Empty, Pen, Brush, Font, Other } kind = Kind::Empty;
  gdi::Pen pen;
  int penWidth = 0;
  gdi::Brush brush;
  gdi::LogFont font;
  int fontHeight = 0, fontWidth = 0;
};

enum MapMode : int {
  MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC
};

class MetaPlayer {
 public:
  explicit MetaPlayer(gdi::Bitmap& target);

  gdi::DC dc;

  // The world transform (EMF): logical point (x, y) -> page point
  // (m11 x + m21 y + dx, m12 x + m22 y + dy).
  struct Xform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    // This transform, then `then`.
    Xform Then(const Xform& then) const;
  };
  // The page transform: page point -> reference device pixels.
  struct Page {
    int mapMode = MM_TEXT;
    double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
    double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
    Xform world;
  } page;
  // ModifyWorldTransform: 1 identity, 2 the new one first, 3 the new one
  // after, 4 the new one alone.
  void ModifyWorld(const Xform& x, int mode);
  // Reference device pixels -> picture pixels (a scale and an offset).
  double outScaleX = 1, outScaleY = 1, outOffsetX = 0, outOffsetY = 0;
  // Pixels per millimetre of the reference device (fixed mapping modes).
  double devicePxPerMmX = 96 / 25.4, devicePxPerMmY = 96 / 25.4;

  void SetMapMode(int mode);
  // Logical point to picture pixel, kept in a range every primitive handles.
  gdi::Point Map(double x, double y) const;
  // A logical length along x or y to pixels (its size, sign dropped).
  int MapLengthX(double v) const;
  int MapLengthY(double v) const;

  // Object table.  WMF objects take the lowest free slot (found in
  // logarithmic time); EMF names them.
  void SetTableSize(std::size_t n);
  void AddObject(const MetaObject& o);
  void PutObject(std::size_t index, const MetaObject& o);
  void SelectObject(std::size_t index);
  void SelectStockObject(unsigned stock);
  void DeleteObject(std::size_t index);

  // The clip region: a logical rectangle kept or cut out, a region of
  // reference device pixels (EMF) combined with it by a region mode (1 and,
  // 2 or, 3 xor, 4 diff, 5 copy), or no clip at all.
  void IntersectClipRect(double l, double t, double r, double b);
  void ExcludeClipRect(double l, double t, double r, double b);
  void CombineDeviceClip(const std::vector<gdi::Rect>& rects, int mode);
  void ResetClip() { dc.SelectClip(nullptr); }

  // Paths (EMF): between BeginPath and EndPath the lines, curves, polygons,
  // rectangles and ellipses become figures of the path instead of pixels;
  // the path is then filled, stroked or made the clip, and discarded.
  void BeginPath();
  void EndPath() { inPath_ = false; }
  void AbortPath();
  void CloseFigure();
  enum class PathUse { Fill, Stroke, StrokeAndFill };
  void DrawPath(PathUse use);
  void SelectClipPath(int mode);

  void SaveState();
  // n < 0: that many states back; n > 0: the n-th saved state.
  void RestoreState(int n);

  // Drawing in logical units.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  enum class Figure { Rectangle, Ellipse };
  void Box(Figure f, double l, double t, double r, double b);
  void RoundRect(double l, double t, double r, double b, double w, double h);
  enum class ArcKind { Arc, Chord, Pie };
  void ArcFigure(ArcKind k, double l, double t, double r, double b, double x3, double y3, double x4, double y4);
  void Polygon(const std::vector<gdi::Point>& pts);
  void Polyline(const std::vector<gdi::Point>& pts);
  // Lines or Bezier curves from the current position through the points.
  void PolylineTo(const std::vector<gdi::Point>& pts);
  void PolyBezier(const std::vector<gdi::Point>& pts);
  void PolyBezierTo(const std::vector<gdi::Point>& pts);
  void PolyPolygon(const std::vector<gdi::Point>& pts, const std::vector<int>& counts);
  void SetPixel(double x, double y, gdi::Color c);
  void Text(double x, double y, const std::u32string& text);
  // ExtTextOut with its rectangle: with option 2 the rectangle is first
  // filled with the background colour, with option 4 the text is cut to it.
  void ExtText(double x, double y, const std::u32string& text, unsigned options, double l, double t, double r,
               double b);
  // A bitmap stretched onto the logical rectangle through a raster operation.
  void Blit(double x, double y, double w, double h, const gdi::Bitmap& src, int sx, int sy, int sw, int sh,
            std::uint32_t rop);
  // The same with the device-independent bitmap of a record; with
  // `syFromBottom` the source rectangle's y counts from the DIB's bottom.
  // A record whose bitmap cannot be decoded draws nothing.  The cost
  // follows the record's bytes and the destination pixels, never the
  // source's pixel count: the bitmap is decoded whole only when it holds at
  // most kDibPixelsPerByte pixels per record byte or is no larger than the
  // destination; otherwise only the source pixels the stretch picks are
  // decoded.  That is the stretch itself except for a shrink in the
  // BLACKONWHITE and WHITEONBLACK modes, which then deletes rows and
  // columns (COLORONCOLOR) instead of combining them.
  void BlitDib(double x, double y, double w, double h, const struct RecordDib& dib, int sx, int sy, int sw, int sh,
               std::uint32_t rop, bool syFromBottom);
  // A rectangle filled with the brush through a raster operation.
  void PatBlt(double x, double y, double w, double h, std::uint32_t rop);

 private:
  struct State {
    gdi::Pen pen;
    gdi::Brush brush;
    gdi::LogFont font;
    int rop2, polyFill, bkMode, stretchMode, arcDirection;
    gdi::Color bkColor, textColor;
    unsigned textAlign;
    gdi::Point pos;
    Page page;
    std::optional<gdi::Region> clip;
  };
  gdi::Rect MapRect(double l, double t, double r, double b) const;
  void CombineClip(const gdi::Region& r, gdi::RegionOp op);
  std::vector<gdi::Point> MapAll(const std::vector<gdi::Point>& pts) const;
  // Whether a figure with these bounds (pixels) cannot touch the picture.
  bool OffPicture(gdi::Rect r) const;
  bool OffPicture(const std::vector<gdi::Point>& pts) const;
  void Apply(const MetaObject& o);

  struct PathFigure {
    std::vector<gdi::Point> pts;
    bool closed = false;
  };
  // Path figures in picture pixels.
  void StartFigure(gdi::Point p);
  void AddToFigure(gdi::Point p);  // a line from the current position
  void AddFigure(std::vector<gdi::Point> pts, bool closed);
  void AddBezier(gdi::Point p0, const gdi::Point* pts, std::size_t n);
  // Rectangles, ellipses, round rectangles and arcs of a path, as polygons
  // (the right column and the bottom row of the box left out).
  void PathBox(Figure f, gdi::Rect box);
  void PathRoundRect(gdi::Rect box, int w, int h);
  void PathArc(ArcKind k, gdi::Rect box, gdi::Point start, gdi::Point end);
  void ClearPath();
  // The figures of at least minPoints points, one after another, for the
  // poly-polygon calls.
  static void JoinFigures(const std::vector<PathFigure>& figures, std::size_t minPoints, std::vector<gdi::Point>& pts,
                          std::vector<int>& counts);

  bool inPath_ = false;
  std::vector<PathFigure> path_;
  std::size_t pathPoints_ = 0;
  gdi::Bitmap& target_;
  static constexpr std::size_t kMaxObjects = 65536;
  std::vector<MetaObject> objects_;
  std::set<std::size_t> free_;  // the empty slots of objects_
  std::vector<State> saved_;
};

// A device-independent bitmap inside a record: the header at `headerPos`,
// the pixels at `bitsPos` (0: right after the header's colour table).
struct RecordDib {
  ByteView record;
  std::size_t headerPos = 0, bitsPos = 0;
};
// No real record packs more pixels into a byte: plain pixels take at least
// one bit each, and RLE runs of real pictures stay well below this.
inline constexpr long long kDibPixelsPerByte = 64;

// Decodes a record's bitmap whole.  False when it cannot be decoded, or
// when it holds more than kDibPixelsPerByte pixels per byte of the record
// (a damaged or hostile record that would cost far more than its size);
// the record is then skipped.
bool DecodeRecordDib(ByteView record, std::size_t headerPos, std::size_t bitsPos, gdi::Bitmap& out);

// The canvas at the metafile's size (old pixels kept where they fit, the new
// area white) with the metafile played onto it.
struct MetafileSize;
gdi::Bitmap OpenMetafileOver(ByteView data, const gdi::Bitmap& canvas, MetafileSize (*size)(ByteView),
                             void (*play)(ByteView, gdi::Bitmap&));

// The platform's colour word in a metafile (the top byte is a flag).
inline gdi::Color MetaColor(std::uint32_t v) { return v & 0x00FFFFFF; }

// Pen, brush and font from their record fields.
MetaObject MetaPen(unsigned style, int width, gdi::Color color);
MetaObject MetaBrush(unsigned style, gdi::Color color, unsigned hatch);
// A brush of a pattern bitmap (`decoded` false: the record's bitmap could
// not be read, a plain brush stands in); `mono`: a one-bit pattern drawn in
// the text and background colours.
MetaObject MetaPatternBrush(gdi::Bitmap pattern, bool decoded, bool mono);
// flags: italic, underline, strikeout, character set.
MetaObject MetaFont(int height, int width, int escapement, int orientation, int weight, const std::uint8_t flags[4],
                    const std::u32string& face);

}  // namespace formats
