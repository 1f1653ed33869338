/*
 * Ties the effects tree to the functions that do the pixel work. A table indexed by image number
 * holds each effect's slider range, start position, the extra inputs it uses and a function taking
 * the canvas, the panel's values and a result bitmap. A second table lists the tree's paths and
 * points into the first by number, so the order of the effect rows is part of the data. The two
 * are joined once into a list of entries, which callers walk or search by path; they then run an
 * entry's function, whose false return means that no result was made.
 */
#include "effects/effect_table.h"

#include <array>
#include <vector>

#include "effects/bitmap_util.h"
#include "effects/filters.h"
#include "effects/warps.h"

namespace effects {

namespace {

using Apply = bool (*)(const gdi::Bitmap&, EffectValues&, gdi::Bitmap&);

// The panel's work copy: the canvas as 24 bits.
gdi::Bitmap Clip(const gdi::Bitmap& canvas) {
  // The canvas arrives as a const reference, so the conversion to 24 bits has to happen on this
  // copy; the caller's picture keeps its own depth and pixels.
  gdi::Bitmap c = canvas;
  Ensure24(c);
  return c;
}

// Effects in place on the work copy.
#define IN_PLACE(call)                                                        \
  [](const gdi::Bitmap& canvas, EffectValues& v, gdi::Bitmap& result) {       \
    (void)v;                                                                  \
    result = Clip(canvas);                                                    \
    call;                                                                     \
    return true;                                                              \
  }
// Effects from the work copy into a new white bitmap of its size.
#define INTO_NEW(call)                                                        \
  [](const gdi::Bitmap& canvas, EffectValues& v, gdi::Bitmap& result) {       \
    (void)v;                                                                  \
    const gdi::Bitmap clip = Clip(canvas);                                    \
    result = NewWhite(clip.Width(), clip.Height());                           \
    call;                                                                     \
    return true;                                                              \
  }
// The Wings start from a copy of the picture.
#define INTO_COPY(call)                                                       \
  [](const gdi::Bitmap& canvas, EffectValues& v, gdi::Bitmap& result) {       \
    const gdi::Bitmap clip = Clip(canvas);                                    \
    result = clip;                                                            \
    call;                                                                     \
    return true;                                                              \
  }

// One row of the effect table. The braces in the table fill these members by position and the
// maximum comes before the minimum: Seamless, {15, 3, 5, ...}, runs from 3 to 15 and starts at 5.
// Swapping members here would still compile and silently change every row.
struct Effect {
  int max, min, position;
  // Which inputs besides the slider the effect takes from the panel's values: turb, the centre
  // point and a second picture. A row whose call reads one of these needs the matching flag, since
  // the flags are copied into the tree entries.
  bool turb, center, second;
  Apply apply;
};

// Maps the slider linearly to the first coordinate handed to Fractal: 0 gives -2.25, 50 gives
// -0.85 and 100, the maximum in both fractal rows, gives 0.55.
long double FractalX(int slider) { return 0.028L * slider - 2.25L; }
// The same kind of mapping for turb, with a smaller step: 0 gives -1.5 and 100 gives -0.6.
long double FractalY(int turb) { return 0.009L * turb - 1.5L; }

// The effect of each image index, 0 .. 54.
const std::array<Effect, 55> kEffects = {{
    /* 0 Contrast */ {100, 0, 0, false, false, false, IN_PLACE(Contrast(result, v.slider))},
    /* 1 Saturation */ {255, 0, 0, false, false, false, IN_PLACE(Saturation(result, v.slider))},
    /* 2 Brightness */ {100, 0, 0, false, false, false, IN_PLACE(Brightness(result, v.slider))},
    /* 3 Gaussian Blur */ {20, 0, 0, false, false, false, IN_PLACE(GaussianBlur(result, v.slider))},
    /* 4 Split Blur */ {30, 0, 0, false, false, false, IN_PLACE(SplitBlur(result, v.slider))},
    /* 5 Noise Color */ {200, 0, 0, false, false, false, IN_PLACE(NoiseColor(result, v.slider))},
    /* 6 Noise Mono */ {200, 0, 0, false, false, false, IN_PLACE(NoiseMono(result, v.slider))},
    /* 7 Smooth */ {20, 0, 0, false, false, false, IN_PLACE(Smooth(result, v.slider))},
    /* 8 Seamless */ {15, 3, 5, false, false, false, IN_PLACE(Seamless(result, v.slider))},
    /* 9 Mosaic */ {30, 2, 15, false, false, false, IN_PLACE(Mosaic(result, v.slider))},
    /* 10 Twist */ {50, 1, 10, false, false, false, INTO_NEW(Twist(clip, result, v.slider))},
    /* 11 Fisheye */ {100, 55, 60, false, false, false, INTO_NEW(Fisheye(clip, result, double(v.slider / 100.0L)))},
    /* 12 Wave Normal */ {200, 1, 15, false, false, false, IN_PLACE(Wave(result, v.slider, 0, 0))},
    /* 13 Wave Extra */ {200, 1, 15, false, false, false, IN_PLACE(Wave(result, v.slider, 0, 1))},
    /* 14 Wave Inference */ {10, 1, 1, true, false, false, IN_PLACE(Wave(result, v.turb, v.slider, 2))},
    /* 15 Rotate */ {360, 0, 0, false, true, false, INTO_NEW(Rotate(clip, result, v.centerX, v.centerY, v.slider))},
    /* 16 Split Light */ {10, 1, 1, false, false, false, IN_PLACE(SplitLight(result, v.slider))},
    /* 17 Deep */ {400, 1, 1, true, false, false, INTO_COPY(WingsDeep(clip, result, v.turb, v.slider))},
    /* 18 Down */ {400, 1, 1, true, false, false, INTO_COPY(WingsDown(clip, result, v.turb, v.slider))},
    /* 19 Up */ {400, 1, 1, true, false, false, INTO_COPY(WingsUp(clip, result, v.turb, v.slider))},
    /* 20 Fold */ {400, 1, 1, true, false, false, INTO_COPY(WingsFold(clip, result, v.turb, v.slider))},
    /* 21 Touche */ {400, 1, 1, true, false, false, INTO_COPY(WingsTouche(clip, result, v.turb, v.slider))},
    /* 22 Flyer */ {400, 1, 1, true, false, false, INTO_COPY(WingsFlyer(clip, result, v.turb, v.slider))},
    /* 23 Flipover */ {400, 1, 1, true, false, false, INTO_COPY(WingsFlipover(clip, result, v.turb, v.slider))},
    /* 24 Wavy */ {400, 1, 1, true, false, false, INTO_COPY(WingsWavy(clip, result, v.turb, v.slider))},
    /* 25 Emboss */ {100, 0, 0, false, false, false, IN_PLACE(Emboss(result))},
    /* 26 Red */ {255, 0, 128, true, false, false, IN_PLACE(ColorsRed(result, v.turb, v.slider))},
    /* 27 Green */ {255, 0, 128, true, false, false, IN_PLACE(ColorsGreen(result, v.turb, v.slider))},
    /* 28 Blue */ {255, 0, 128, true, false, false, IN_PLACE(ColorsBlue(result, v.turb, v.slider))},
    /* 29 XRed */ {255, 0, 128, true, false, false, IN_PLACE(ColorsXRed(result, v.turb, v.slider))},
    /* 30 XGreen */ {255, 0, 128, true, false, false, IN_PLACE(ColorsXGreen(result, v.turb, v.slider))},
    /* 31 XBlue */ {255, 0, 128, true, false, false, IN_PLACE(ColorsXBlue(result, v.turb, v.slider))},
    /* 32 Horizontal */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeHorizontal))},
    /* 33 Top */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeTop))},
    /* 34 Bottom */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeBottom))},
    /* 35 Diamond */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeDiamond))},
    /* 36 Waste */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeWaste))},
    /* 37 Round */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeRound))},
    /* 38 Double Round */ {255, 0, 0, false, false, false, INTO_NEW(Squeeze(clip, result, v.slider, kSqueezeDoubleRound))},
    /* 39 Split Round */ {255, 0, 0, false, false, false, INTO_NEW(Split(clip, result, v.slider, kSplitRound))},
    /* 40 Split Waste */ {255, 0, 0, false, false, false, INTO_NEW(Split(clip, result, v.slider, kSplitWaste))},
    /* 41 Shear */ {100, 0, 0, false, false, false, IN_PLACE(Shear(result, v.slider))},
    /* 42 Plasma */
    {100, 1, 1, true, false, false,
     [](const gdi::Bitmap& canvas, EffectValues& v, gdi::Bitmap& result) {
       // The values come in by reference, so the raised turb stays in the caller's EffectValues
       // after the call: a turb of 4 comes back as 10.
       if (v.turb < 10) v.turb = 10;  // the panel moves turb up to 10 first
       result = Clip(canvas);
       // Two separate copies are taken before Plasma writes to result, so what it reads from them
       // cannot change while the output is being filled.
       const gdi::Bitmap source = result, data = result;
       Plasma(source, data, result, v.slider, v.turb);
       return true;
     }},
    /* 43 MandelBrot */
    {100, 0, 0, true, false, false,
     IN_PLACE(Fractal(result, 16, FractalX(v.slider), FractalY(v.turb), 0.75L, 1.5L, true))},
    /* 44 Julia */
    {100, 0, 0, true, false, false,
     IN_PLACE(Fractal(result, 16, FractalX(v.slider), FractalY(v.turb), 0.75L, 1.5L, false))},
    /* 45 Triangles */ {127, 5, 19, false, false, false, IN_PLACE(Triangles(result, v.slider))},
    /* 46 Tooth */ {100, 3, 3, false, false, false, IN_PLACE(RippleTooth(result, v.slider))},
    /* 47 Triangle */ {100, 3, 3, false, false, false, IN_PLACE(RippleTooth(result, v.slider))},
    /* 48 Random */ {100, 3, 3, false, false, false, IN_PLACE(RippleRandom(result, v.slider))},
    /* 49 Tile */ {100, 3, 3, false, false, false, IN_PLACE(TexturizeTile(result, v.slider))},
    /* 50 Overlap */ {100, 3, 3, false, false, false, IN_PLACE(TexturizeOverlap(result, v.slider))},
    /* 51 Map */ {100, 1, 1, false, false, false, IN_PLACE(Map(result, v.slider))},
    /* 52 Blend */
    {100, 0, 0, false, false, true,
     [](const gdi::Bitmap& canvas, EffectValues& v, gdi::Bitmap& result) {
       // Only with a second picture of exactly the canvas's size.
       if (!v.second || v.second->Width() != canvas.Width() || v.second->Height() != canvas.Height()) return false;
       // Reached only after the size check; a false return above leaves result exactly as the
       // caller passed it.
       const gdi::Bitmap clip = Clip(canvas);
       result = NewWhite(clip.Width(), clip.Height());
       // The slider's 0 to 100 becomes a fraction from 0 to 1, worked out in long double: 25 gives
       // 0.25.
       Blend(clip, *v.second, result, v.slider / 100.0L);
       return true;
     }},
    /* 53 Solarize */ {255, 0, 1, false, false, false, INTO_NEW(Solarize(clip, result, v.slider))},
    /* 54 Posterize */ {255, 1, 1, false, false, false, INTO_NEW(Posterize(clip, result, v.slider))},
}};

#undef IN_PLACE
#undef INTO_NEW
#undef INTO_COPY

// One line of the tree. A slash in the path puts the item under the heading before it; the index
// is a row of kEffects, or -1 for a heading that has no effect of its own.
struct Node {
  std::string_view path;
  int index;
};

// The tree, in order.  "Ripple" and "Texturize" carry index 0 and so act
// as "Contrast".
constexpr Node kTree[] = {
    {"Contrast", 0}, {"Saturation", 1}, {"Brightness", 2},
    {"Blur", -1}, {"Blur/Gaussian Blur", 3}, {"Blur/Split Blur", 4},
    {"Noise", -1}, {"Noise/Color", 5}, {"Noise/Mono", 6},
    {"Smooth", 7}, {"Seamless", 8}, {"Mosaic", 9}, {"Twist", 10}, {"Fisheye", 11},
    {"Wave", -1}, {"Wave/Normal", 12}, {"Wave/Extra", 13}, {"Wave/Inference", 14},
    {"Rotate", 15}, {"Split Light", 16},
    {"Wings", -1}, {"Wings/Deep", 17}, {"Wings/Down", 18}, {"Wings/Up", 19}, {"Wings/Fold", 20},
    {"Wings/Touche", 21}, {"Wings/Flyer", 22}, {"Wings/Flipover", 23}, {"Wings/Wavy", 24},
    {"Emboss", 25},
    {"Colors", -1}, {"Colors/Red", 26}, {"Colors/Green", 27}, {"Colors/Blue", 28},
    {"Colors/XRed", 29}, {"Colors/XGreen", 30}, {"Colors/XBlue", 31},
    {"Squeeze", -1}, {"Squeeze/Horizontal", 32}, {"Squeeze/Top", 33}, {"Squeeze/Bottom", 34},
    {"Squeeze/Diamond", 35}, {"Squeeze/Waste", 36}, {"Squeeze/Round", 37}, {"Squeeze/Double Round", 38},
    {"Split", -1}, {"Split/Round", 39}, {"Split/Waste", 40},
    {"Shear", 41}, {"Plasma", 42}, {"MandelBrot", 43}, {"Julia", 44}, {"Triangles", 45},
    {"Ripple", 0}, {"Ripple/Tooth", 46}, {"Ripple/Triangle", 47}, {"Ripple/Random", 48},
    {"Texturize", 0}, {"Texturize/Tile", 49}, {"Texturize/Overlap", 50},
    {"Map", 51}, {"Blend", 52}, {"Solarize", 53}, {"Posterize", 54},
};

// Joins the two tables into one flat list in the order of kTree, with each heading directly before
// its children. Every node gives one entry, headings included, so positions here match positions
// in kTree.
std::vector<EffectEntry> BuildTree() {
  std::vector<EffectEntry> t;
  for (const Node& n : kTree) {
    EffectEntry e;
    e.path = n.path;
    e.imageIndex = n.index;
    // Headings carry -1, which as a size_t would index far outside the table. They skip the block
    // and keep whatever EffectEntry sets by default for the slider, flags and function.
    if (n.index >= 0) {
      const Effect& f = kEffects[std::size_t(n.index)];
      e.sliderMax = f.max;
      e.sliderMin = f.min;
      e.sliderPosition = f.position;
      e.usesTurb = f.turb;
      e.usesCenter = f.center;
      e.usesSecond = f.second;
      // The table's lambdas capture nothing and so are plain function pointers; copying one into
      // several entries is cheap, as happens with row 0 for "Contrast", "Ripple" and "Texturize".
      e.apply = f.apply;
    }
    t.push_back(e);
  }
  return t;
}

// Compares without regard to case for the letters A to Z only; other bytes must match exactly, and
// the locale plays no part.
bool SameNoCase(std::string_view a, std::string_view b) {
  // Besides being a quick way out, equal lengths are what lets the loop index both views with one
  // counter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// The part of the path after its last slash: in "Blur/Gaussian Blur" the slash is at 4, so the
// text from 5 on, "Gaussian Blur", is returned. A path without a slash is its own caption.
// Captions are not unique, as "Squeeze/Round" and "Split/Round" both give "Round".
std::string_view EffectEntry::Caption() const {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Tells only top level (0) from child (1); a path with two slashes would still give 1, so a third
// tree level needs a real count here.
int EffectEntry::Depth() const { return path.find('/') == std::string_view::npos ? 0 : 1; }

// The list is built on the first call, which the language makes safe between threads, and is never
// changed afterwards. The span and pointers to its entries therefore stay valid until the
// program's statics are destroyed.
std::span<const EffectEntry> EffectTree() {
  static const std::vector<EffectEntry> tree = BuildTree();
  return tree;
}

// Finds an entry by its full path, ignoring case: "wave/normal" matches but "Normal" alone does
// not. Headings are found too, so a non-null result such as "Blur" may have imageIndex -1 and no
// effect to run.
const EffectEntry* FindEffect(std::string_view path) {
  for (const EffectEntry& e : EffectTree())
    if (SameNoCase(e.path, path)) return &e;
  // No path matched; callers must test for null before using the entry.
  return nullptr;
}

}  // namespace effects
