/*
 * Turns a font request into an opened face, pixel metrics and two-colour glyph images. A request
 * is looked up in a process-wide cache. On a miss a new font first opens its face and then
 * computes its metrics, which also fixes the em scale and the angle that later drawing uses.
 * Images and advances are made on demand and kept in the font under its own mutex, apart from the
 * cache's mutex. Without a usable face a font still has metrics and advances, but no ink.
 */
#include "gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <vector>

#include "gdi/pixel.h"

namespace gdi {
namespace {

// The face every unknown name falls back to: the metric twin of the
// platform's default sans face.
constexpr const char* kFallbackFamily = "Liberation Sans";

// The static is set up once, even when several threads call first. A failed start leaves null for
// good, which Open takes as having no face.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Our own fontconfig configuration, released at exit (the library's
// implicit default one would stay allocated to the end).
class FontConfig {
 public:
  FontConfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontConfig() {
    if (config_) FcConfigDestroy(config_);
  }
  FcConfig* Get() const { return config_; }

 private:
  FcConfig* config_;
};

FcConfig* Config() {
  static const FontConfig config;
  return config.Get();
}

// Rounds half away from zero, as the platform's font scaler.
int RoundMetric(double v) { return SaturateToInt(std::floor(v + 0.5)); }

// What MatchFace hands to Open; index picks the face inside a file that holds several.
struct Match {
  std::string file, family;
  int index = 0;
};

// Asks fontconfig for the best scalable face; the requested family comes
// first, then our fallback, then whatever the configuration adds.
bool MatchFace(const std::string& face, int weight, bool italic, Match& out) {
  FcConfig* config = Config();
  if (!config) return false;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return false;
  // An empty name is left out, so the fallback family becomes the first choice.
  if (!face.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFallbackFamily));
  // A weight of 0 or less counts as normal, 400. The conversion below is needed because fontconfig
  // counts weights on a scale of its own.
  int w = std::clamp(weight <= 0 ? 400 : weight, 1, 1000);
  FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(w));
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before the match: the configuration's rules first, then
  // defaults for what is still unset.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* m = FcFontMatch(config, pat, &res);
  FcPatternDestroy(pat);
  if (!m) return false;
  FcChar8* s = nullptr;
  bool ok = FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch && s;
  if (ok) {
    // The string belongs to the pattern m, so it is copied before m is destroyed.
    out.file = reinterpret_cast<const char*>(s);
    if (FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch && s) out.family = reinterpret_cast<const char*>(s);
    FcPatternGetInteger(m, FC_INDEX, 0, &out.index);
  }
  FcPatternDestroy(m);
  return ok;
}

// Equal requests must hash alike, so a field may be mixed in here only if LogFont's equality
// compares it too.
struct LogFontHash {
  std::size_t operator()(const LogFont& f) const {
    std::size_t h = std::hash<std::string>()(f.face);
    for (int v : {f.height, f.width, f.escapement, f.orientation, f.weight, int(f.italic), int(f.underline),
                  int(f.strikeout), f.charset, f.quality})
      h = h * 1000003u ^ std::size_t(unsigned(v));
    return h;
  }
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<LogFont, std::shared_ptr<const Font>, LogFontHash> fonts;
};
Cache& TheCache() {
  static Cache* c = new Cache;  // lives to the end: fonts are used from static destructors too
  return *c;
}
// A soft limit: reaching it only drops fonts nobody holds, so the map grows past 64 while more are
// in use.
constexpr std::size_t kCacheLimit = 64;

// A count of 1 means the map is the only owner. The caller must hold the cache mutex, because
// Realize hands out new references under it and the count could otherwise rise between test and
// erase.
void DropUnused(Cache& c) {
  for (auto it = c.fonts.begin(); it != c.fonts.end();)
    it = it->second.use_count() == 1 ? c.fonts.erase(it) : std::next(it);
}

// Turns a one-bit FreeType bitmap into runs relative to the origin.
void BitmapToRuns(const FT_Bitmap& bm, int left, int top, GlyphImage& g) {
  const int rows = int(bm.rows), width = int(bm.width);
  const int pitch = bm.pitch;
  const unsigned char* base = bm.buffer;
  if (!base || rows <= 0 || width <= 0) return;
  // With a negative pitch the top row is last in memory. For pitch -4 and 3 rows the base moves 8
  // bytes forward, and the rows are then read at offsets 8, 4 and 0.
  if (pitch < 0) base -= std::ptrdiff_t(pitch) * (rows - 1);
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  for (int r = 0; r < rows; ++r) {
    const unsigned char* row = base + std::ptrdiff_t(pitch) * r;
    // The first bit from x on that is set (flip 0) or clear (flip 0xFF),
    // a byte at a time: glyphs of the largest sizes are 8192 pixels a side.
    auto next = [&](int x, unsigned char flip) {
      const std::uint64_t flipWord = flip ? ~std::uint64_t(0) : 0;
      while (x < width) {
        if ((x & 7) == 0) {
          // Whole words of eight bytes with nothing to find.
          std::uint64_t word;
          // Entered only on a byte boundary with 64 pixels left, so the eight bytes read stay
          // within the row.
          while (x + 64 <= width) {
            std::memcpy(&word, row + (x >> 3), 8);
            if (word != flipWord) break;
            x += 64;
          }
          if (x >= width) break;
        }
        // The flip makes the wanted bit a set one in both searches, and the mask hides the pixels
        // before x. For x = 3, byte 11110000 and flip 0xFF this leaves 00001111, whose four
        // leading zeros give pixel 4.
        const unsigned char b = static_cast<unsigned char>((row[x >> 3] ^ flip) & (0xFFu >> (x & 7)));
        // Padding bits after the last pixel can match as well, hence the limit to width.
        if (b) return std::min(width, (x & ~7) + std::countl_zero(b));
        x = (x | 7) + 1;
      }
      return width;
    };
    int x = 0;
    while (x < width) {
      // The first search finds where a run starts, the second where it ends. Pixel x0 is set, so
      // the end lies beyond it: no run is empty and the loop moves on.
      x = next(x, 0);
      if (x >= width) break;
      const int x0 = x;
      x = next(x, 0xFF);
      // FreeType's top counts rows upward from the baseline while dy counts downward, so a top of
      // 12 puts the first row at -12.
      GlyphRun run{r - top, left + x0, left + x};
      g.runs.push_back(run);
      minX = std::min(minX, run.x0);
      maxX = std::max(maxX, run.x1);
      minY = std::min(minY, run.dy);
      maxY = std::max(maxY, run.dy + 1);
    }
  }
  if (!g.runs.empty()) g.bounds = Rect{minX, minY, maxX, maxY};
}

}  // namespace

// 12 points become -16, and -16 becomes 12 points again.
int HeightFromPoints(int points) { return -MulDiv(points, 96, 72); }
int PointsFromHeight(int height) { return MulDiv(-height, 72, 96); }

void EscapementDirection(int tenths, double& cosA, double& sinA) {
  // The remainder keeps its sign: -900 stays -900, becomes 2700 below and so takes the exact
  // quarter-turn case.
  int t = tenths % 3600;
  if (t < 0) t += 3600;
  switch (t) {
    case 0: cosA = 1; sinA = 0; return;
    case 900: cosA = 0; sinA = 1; return;
    case 1800: cosA = -1; sinA = 0; return;
    case 2700: cosA = 0; sinA = -1; return;
    default: {
      const double a = t * (3.14159265358979323846 / 1800.0);
      cosA = std::cos(a);
      sinA = std::sin(a);
    }
  }
}

Font::Font(const LogFont& request) : request_(request) {
  Open();
  ComputeMetrics();
}

Font::~Font() {
  if (face_) FT_Done_Face(face_);
}

std::shared_ptr<const Font> Font::Realize(const LogFont& request) {
  Cache& c = TheCache();
  // Held through the construction too, so two threads asking for the same request share one font.
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.fonts.find(request);
  if (it != c.fonts.end()) return it->second;
  if (c.fonts.size() >= kCacheLimit) DropUnused(c);
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<const Font> f(new Font(request));
  c.fonts.emplace(request, f);
  return f;
}

void ClearFontCache() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  DropUnused(c);
}

std::size_t FontCacheSize() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.fonts.size();
}

void Font::Open() {
  FT_Library lib = Library();
  if (!lib) return;
  const bool wantBold = request_.weight >= 600;
  Match m;
  auto tryOpen = [&](const std::string& face) {
    if (!MatchFace(face, request_.weight, request_.italic, m)) return false;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, m.file.c_str(), m.index, &f) != 0) return false;
    // Metrics and advances divide by units_per_EM, so a face without it is turned down like one
    // that fails to open.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
      FT_Done_Face(f);
      return false;
    }
    face_ = f;
    return true;
  };
  // If all three tries fail, the face stays null and the family and file names stay empty.
  if (!tryOpen(request_.face) && !tryOpen(kFallbackFamily) && !tryOpen("sans-serif")) return;
  file_ = m.file;
  family_ = m.family;
  // The face's own style decides what must be made up (fontconfig's answer
  // already names the styles it would synthesise).
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  // The weight class counts as well as the flag, so a face of weight 600 without the bold flag is
  // not emboldened again.
  const bool faceBold = (face_->style_flags & FT_STYLE_FLAG_BOLD) || (os2 && os2->usWeightClass >= 600);
  const bool faceItalic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  fakeBold_ = wantBold && !faceBold;
  fakeItalic_ = request_.italic && !faceItalic;
  // A face without a Unicode map gets its first one; IndexOf deals with symbol maps.
  if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 && face_->num_charmaps > 0)
    FT_Set_Charmap(face_, face_->charmaps[0]);
}

void Font::ComputeMetrics() {
  TextMetrics& t = metrics_;
  t.weight = request_.weight <= 0 ? 400 : request_.weight;
  t.italic = request_.italic;
  t.underlined = request_.underline;
  t.struckOut = request_.strikeout;
  int h = request_.height;
  if (h == 0) h = kDefaultCellHeight;
  if (h == std::numeric_limits<int>::min()) h = -kMaxFontHeight;
  // The sign survives the clamp: a positive height is that of the cell, a negative one that of the
  // em.
  h = std::clamp(h, -kMaxFontHeight, kMaxFontHeight);

  double upem = 2048, winA = 1854, winD = 434;  // the sans default's proportions
  double avgW = 904, maxAdv = 0, ulPos = -217, ulThick = 150, soPos = 530, soSize = 102, lineGap = 67;
  double hheaA = 1854, hheaD = 434;
  if (face_) {
    upem = face_->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
    hheaA = hhea ? hhea->Ascender : face_->ascender;
    hheaD = hhea ? -hhea->Descender : -face_->descender;
    lineGap = hhea ? hhea->Line_Gap : 0;
    // Version 0xFFFF is FreeType's mark for a missing OS/2 table. The sum must be positive because
    // it is a divisor below; the other branch ensures that with an ascent of at least 1.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      winA = os2->usWinAscent;
      winD = os2->usWinDescent;
      avgW = os2->xAvgCharWidth;
      soPos = os2->yStrikeoutPosition;
      soSize = os2->yStrikeoutSize;
    } else {
      winA = std::max(1.0, hheaA);
      winD = std::max(0.0, hheaD);
      avgW = upem / 2;
      soPos = upem * 0.26;
      soSize = upem * 0.05;
    }
    if (post) {
      ulPos = post->underlinePosition;
      ulThick = post->underlineThickness;
    } else {
      ulPos = face_->underline_position;
      ulThick = face_->underline_thickness;
    }
    maxAdv = face_->max_advance_width;
  }
  if (avgW <= 0) avgW = upem / 2;
  if (h < 0) {
    // With the default proportions, -16 gives ascent 14 (14.48), descent 3 (3.39), a cell of 17
    // and an internal leading of 1.
    emY_ = -h;
    t.ascent = RoundMetric(winA * emY_ / upem);
    t.descent = RoundMetric(winD * emY_ / upem);
  } else {
    // The cell is exactly the height asked for; the glyphs are scaled to
    // the whole em nearest to it, as the platform's rasteriser.
    emY_ = std::max(1, RoundMetric(h * upem / (winA + winD)));
    t.ascent = RoundMetric(winA * h / (winA + winD));
    // Taking the rest keeps the sum exact: a height of 16 with the default proportions gives an em
    // of 14, ascent 13 and descent 3.
    t.descent = h - t.ascent;
  }
  t.height = t.ascent + t.descent;
  t.internalLeading = t.height - RoundMetric(emY_);
  // The line gap less whatever the Windows cell already adds over the hhea cell; a negative result
  // becomes 0 below.
  const double extra = lineGap - ((winA + winD) - (hheaA + hheaD));
  t.externalLeading = std::max(0, RoundMetric(extra * emY_ / upem));

  emX_ = emY_;
  // Stretches the em so that the average character gets the width asked for: 8 with an average of
  // 904 in 2048 units gives about 18.1. A width of 0 or less keeps the em square.
  if (request_.width > 0) emX_ = std::min(double(kMaxFontHeight), request_.width * upem / avgW);
  // 1/64 pixel is the smallest step of the 26.6 sizes passed to FreeType below.
  emX_ = std::max(emX_, 1.0 / 64);
  emY_ = std::max(emY_, 1.0 / 64);
  t.aveCharWidth = RoundMetric(avgW * emX_ / upem);
  t.maxCharWidth = RoundMetric(maxAdv * emX_ / upem) + (fakeBold_ ? 1 : 0);

  t.underlineThickness = std::max(1, RoundMetric(ulThick * emY_ / upem));
  t.underlinePosition = std::max(0, RoundMetric(-ulPos * emY_ / upem));
  // An underline reaching below the cell is moved up, to the baseline at the highest.
  if (t.underlinePosition + t.underlineThickness > t.descent)
    t.underlinePosition = std::max(0, t.descent - t.underlineThickness);
  t.strikeoutThickness = std::max(1, RoundMetric(soSize * emY_ / upem));
  t.strikeoutPosition = RoundMetric(soPos * emY_ / upem);

  double c = 1, s = 0;
  EscapementDirection(request_.escapement, c, s);
  // An escapement of 0 gives exactly 0 here, which Render relies on to skip the rotation.
  angle_ = std::atan2(s, c);

  if (face_) {
    // At 72 dots per inch a point is a pixel, so an em of 16 pixels is passed as 1024.
    FT_F26Dot6 w = std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(emX_ * 64)));
    FT_F26Dot6 hh = std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(emY_ * 64)));
    if (FT_Set_Char_Size(face_, w, hh, 72, 72) != 0) {
      FT_Done_Face(face_);
      face_ = nullptr;
    }
  }
  if (face_ && FT_IS_SCALABLE(face_) && face_->units_per_EM > 0) {
    const FT_BBox& bb = face_->bbox;
    const double upem = face_->units_per_EM;
    const double across = std::max(std::abs(double(bb.xMin)), std::abs(double(bb.xMax))) * emX_ / upem;
    const double up = std::max(std::abs(double(bb.yMin)), std::abs(double(bb.yMax))) * emY_ / upem;
    // The diagonal to the farthest corner does not change with rotation, so one reach serves every
    // escapement. A box without extent leaves the large default.
    if (across > 0 && up > 0) inkReach_ = (long long)std::ceil(1.5 * std::hypot(across, up)) + 16;
  }
}

bool Font::HasGlyph(char32_t c) const {
  if (!face_) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return FT_Get_Char_Index(face_, FT_ULong(c)) != 0;
}

const GlyphImage& Font::Glyph(char32_t c) const {
  std::unique_ptr<GlyphImage>* slot;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The slot stays valid after unlocking: the array is fixed, map elements do not move on a
    // rehash, and nothing erases them.
    slot = c < 256 ? &latin_[c] : &others_[c];
    if (*slot) return **slot;
  }
  // Drawn unlocked because Render takes the same mutex, which is not recursive. If two threads
  // draw the same glyph, the first image stored stays, so references already returned remain good.
  GlyphImage g = Render(c);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!*slot) *slot = std::make_unique<GlyphImage>(std::move(g));
  return **slot;
}

unsigned Font::IndexOf(char32_t c) const {
  FT_UInt gi = FT_Get_Char_Index(face_, FT_ULong(c));
  // Symbol fonts keep their characters from 0xF000 up, so 0x41 is retried as 0xF041. An index of 0
  // is the face's default glyph.
  if (gi == 0 && face_->charmap && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL && c < 256)
    gi = FT_Get_Char_Index(face_, FT_ULong(0xF000 | c));
  return gi;
}

int Font::AdvanceOf(unsigned glyphIndex) const {
  int advance = 0;
  FT_Fixed adv = 0;
  // Unscaled font units are rounded here, so hinting and escapement do not affect the advance:
  // 1139 of 2048 units at an em of 16 is 8.9, hence 9.
  if (FT_Get_Advance(face_, glyphIndex, FT_LOAD_NO_SCALE, &adv) == 0)
    advance = RoundMetric(double(adv) * emX_ / face_->units_per_EM);
  if (fakeBold_) advance += 1;
  return advance;
}

int Font::Advance(char32_t c) const {
  if (!face_) return RoundMetric(emX_ / 2);
  std::lock_guard<std::mutex> lock(mutex_);
  const std::unique_ptr<GlyphImage>* drawn = nullptr;
  // A drawn image already carries its advance. The map is searched with find so that asking for a
  // width adds no empty image slot.
  if (c < 256) {
    drawn = &latin_[c];
  } else if (auto it = others_.find(c); it != others_.end()) {
    drawn = &it->second;
  }
  if (drawn && *drawn) return (*drawn)->advance;
  auto [it, added] = advances_.try_emplace(c, 0);
  if (added) it->second = AdvanceOf(IndexOf(c));
  return it->second;
}

GlyphImage Font::Render(char32_t c, const Rect* window) const {
  GlyphImage g;
  if (!face_) {
    g.advance = RoundMetric(emX_ / 2);
    return g;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const FT_UInt gi = IndexOf(c);
  // Set before anything can fail, so a glyph that cannot be drawn still moves the pen.
  g.advance = AdvanceOf(gi);
  if (window && window->Empty()) return g;  // nothing of it is seen

  // Embedded bitmaps are refused because only an outline can be emboldened, slanted and turned. A
  // glyph that fails to load with hinting is tried without.
  if (FT_Load_Glyph(face_, gi, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0 &&
      FT_Load_Glyph(face_, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return g;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline* o = &slot->outline;
    // One pixel wider along the baseline, matching the extra pixel in AdvanceOf. It has to come
    // before the rotation, which would turn that direction away from the baseline.
    if (fakeBold_) FT_Outline_EmboldenXY(o, 64, 0);
    if (fakeItalic_) {
      // In 16.16 fixed point this moves a point right by about 0.21 of its height: 10 pixels up, 2
      // across.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
      FT_Outline_Transform(o, &shear);
    }
    if (angle_ != 0) {
      FT_Matrix rot;
      // Counterclockwise with y up: 900 tenths send a point on the baseline straight up.
      rot.xx = FT_Fixed(std::lround(std::cos(angle_) * 65536));
      rot.xy = FT_Fixed(std::lround(-std::sin(angle_) * 65536));
      rot.yx = -rot.xy;
      rot.yy = rot.xx;
      FT_Outline_Transform(o, &rot);
    }
  }
  if (window && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The outline moved so that the window's bottom-left corner is the
    // bitmap's origin (outline y points up), rendered into the window only.
    const int w = window->Width(), h = window->Height();
    // Rows are padded to four bytes: 33 pixels take 8 bytes.
    const int pitch = (w + 31) / 32 * 4;
    std::vector<unsigned char> bits(std::size_t(pitch) * std::size_t(h), 0);
    FT_Bitmap part{};
    part.rows = unsigned(h);
    part.width = unsigned(w);
    part.pitch = pitch;
    part.buffer = bits.data();
    part.pixel_mode = FT_PIXEL_MODE_MONO;
    part.num_grays = 2;
    // The shift is in whole pixels, so the outline keeps its place on the pixel grid and the runs
    // agree with those of the full image.
    FT_Outline_Translate(&slot->outline, -FT_Pos(window->left) * 64, FT_Pos(window->bottom) * 64);
    if (FT_Outline_Get_Bitmap(Library(), &slot->outline, &part) != 0) return g;
    // With a top of -window->top, bitmap row r comes out as dy = r + window->top, relative to the
    // glyph's origin again.
    BitmapToRuns(part, window->left, -window->top, g);
    return g;
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return g;
  BitmapToRuns(slot->bitmap, slot->bitmap_left, slot->bitmap_top, g);
  return g;
}

}  // namespace gdi
