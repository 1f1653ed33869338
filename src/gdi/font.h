// Realised fonts: a LogFont matched to an installed face through
// fontconfig, opened with FreeType at the pixel size the platform's font
// mapper would choose, with the platform's cell metrics and a cache of
// two-colour glyph images.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/geometry.h"
#include "gdi/logfont.h"

struct FT_FaceRec_;

namespace gdi {

// Font heights above this many pixels are realised at this size: a glyph
// image of that size already takes megabytes.
constexpr int kMaxFontHeight = 8192;
// The cell height a LogFont height of 0 asks for.
constexpr int kDefaultCellHeight = 16;

// Font size in points at 96 dots per inch to a LogFont height (negative:
// em height in pixels) and back.
int HeightFromPoints(int points);
int PointsFromHeight(int height);

// The platform's TEXTMETRIC values that drawing needs, in pixels.
struct TextMetrics {
  int height = 0;           // cell height: ascent + descent
  int ascent = 0;           // baseline to the top of the cell
  int descent = 0;          // baseline to the bottom of the cell
  int internalLeading = 0;  // height - em height
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool italic = false, underlined = false, struckOut = false;
  // Lines drawn by underline and strikeout: the top row of the underline
  // lies underlinePosition rows below the baseline, the top row of the
  // strikeout strikeoutPosition rows above it.
  int underlinePosition = 0, underlineThickness = 1;
  int strikeoutPosition = 0, strikeoutThickness = 1;
};

// One horizontal run of inked pixels [x0, x1) on row dy, relative to the
// glyph origin on the baseline (y down).
struct GlyphRun {
  int dy = 0, x0 = 0, x1 = 0;
};

// A glyph drawn in the font's escapement, two colours only.
struct GlyphImage {
  int advance = 0;              // integer advance along the baseline
  std::vector<GlyphRun> runs;   // sorted by dy, then x0
  Rect bounds;                  // ink bounds relative to the origin; empty: no ink
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The realised font for a request, from the cache when it was realised
  // before.  Never fails: an unknown face gets the sans default.
  static std::shared_ptr<const Font> Realize(const LogFont& request);

  const LogFont& Request() const { return request_; }
  // The family and file the request was matched to (empty when no font
  // file could be opened at all: then nothing is inked).
  const std::string& Family() const { return family_; }
  const std::string& File() const { return file_; }
  const TextMetrics& Metrics() const { return metrics_; }
  // The em height the glyphs are scaled to, in pixels (not rounded).
  double EmPixels() const { return emY_; }
  double EmPixelsAcross() const { return emX_; }
  bool SyntheticBold() const { return fakeBold_; }
  bool SyntheticItalic() const { return fakeItalic_; }

  // Integer advance of one character, without kerning (the glyph's image
  // is not drawn for it).
  int Advance(char32_t c) const;
  // No glyph's ink lies farther than this from its origin, in any
  // direction (from the face's bounding box, with room for the synthetic
  // slant and weight and for hinting); a very large value when unknown.
  long long InkReach() const { return inkReach_; }
  // The ink of one character inside a window relative to its origin (y
  // down), made afresh and not kept: for a glyph much larger than what can
  // be seen, whose whole image would cost its full size.  The runs equal
  // the cached image's runs inside the window.
  GlyphImage GlyphPart(char32_t c, const Rect& window) const { return Render(c, &window); }
  // The cached image of one character (the font's default glyph when the
  // face has none for it).
  const GlyphImage& Glyph(char32_t c) const;
  bool HasGlyph(char32_t c) const;

  // The FreeType face, for outline readers; calls on it must hold Lock().
  FT_FaceRec_* Face() const { return face_; }
  std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(mutex_); }

 private:
  explicit Font(const LogFont& request);
  void Open();
  void ComputeMetrics();
  GlyphImage Render(char32_t c) const { return Render(c, nullptr); }
  // With a window (relative to the glyph's origin, y down): only the ink
  // inside it, for glyphs far larger than what can be seen.
  GlyphImage Render(char32_t c, const Rect* window) const;
  // With mutex_ held: the face's glyph index of a character, and its advance.
  unsigned IndexOf(char32_t c) const;
  int AdvanceOf(unsigned glyphIndex) const;

  LogFont request_;
  std::string family_, file_;
  FT_FaceRec_* face_ = nullptr;
  TextMetrics metrics_;
  double emX_ = 0, emY_ = 0;  // pixels per em, across and up
  long long inkReach_ = 1ll << 40;
  bool fakeBold_ = false, fakeItalic_ = false;
  double angle_ = 0;  // escapement in radians

  mutable std::mutex mutex_;
  mutable std::array<std::unique_ptr<GlyphImage>, 256> latin_;
  mutable std::unordered_map<char32_t, std::unique_ptr<GlyphImage>> others_;
  mutable std::unordered_map<char32_t, int> advances_;  // of glyphs not drawn yet
};

// Drops every realised font that nobody holds any more.
void ClearFontCache();
std::size_t FontCacheSize();

// Exact cosine and sine of an angle in tenths of a degree (whole quarter
// turns give exact 0 and 1).
void EscapementDirection(int tenths, double& cosA, double& sinA);

}  // namespace gdi
