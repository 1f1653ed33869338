// GIF conversion: the nine palettes, the seven ditherings, the default
// settings giving exactly the writer's own reduction, and the progress.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "formats/gif_conversion.h"
#include "formats/giffile.h"

namespace formats {
namespace {

using gdi::RGB;

// A smooth picture with far more than 256 colours.
gdi::Bitmap Smooth(int w = 96, int h = 64) {
  // Dividing by w - 1 and h - 1 makes red and green reach exactly 255 at the far edges, so both
  // sizes must be at least 2.
  gdi::Bitmap b(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(x * 255 / (w - 1), y * 255 / (h - 1), (x * y) % 256));
  return b;
}

// Collects the colours that pixels really use, not the whole palette, and checks on the way that
// each index has a palette entry.
std::set<gdi::Color> ColorsOf(const IndexedPicture& p) {
  std::set<gdi::Color> out;
  for (std::uint8_t i : p.pixels) {
    EXPECT_LT(i, p.palette.size());
    out.insert(p.palette[i].ToColor());
  }
  return out;
}

// Indices and palettes are compared, not just the resulting colours, so a palette in another order
// would fail too. The last check does the same for the bytes of the finished file.
TEST(GifConversion, TheDefaultsAreTheWritersOwnReduction) {
  const gdi::Bitmap b = Smooth();
  const IndexedPicture a = ConvertForGif(b, GifConversion{});
  const IndexedPicture r = ReduceColors(b);
  EXPECT_EQ(a.pixels, r.pixels);
  EXPECT_EQ(a.palette, r.palette);
  EXPECT_EQ(SaveGif(b, false), SaveGif(b, false, GifConversion{}));
}

TEST(GifConversion, EachReductionHasItsPalette) {
  const gdi::Bitmap b = Smooth();
  struct Case {
    int reduction, bits;
    std::size_t size;  // 0: at most 256
    bool grey;
  };
  const Case cases[] = {
      {kReduceNone, 8, 0, false},       {kReduceWindows20, 8, 20, false}, {kReduceHalftone, 8, 256, false},
      {kReduceWindowsGray, 8, 4, true}, {kReduceMonochrome, 8, 2, true},  {kReduceGrayScale, 8, 256, true},
      {kReduceNetscape, 8, 216, false}, {kReduceQuantize, 3, 0, false},   {kReduceQuantize, 4, 0, false},
      {kReduceQuantize, 6, 0, false},   {kReduceQuantize, 8, 0, false},   {kReduceQuantizeWindows, 8, 256, false},
  };
  // Every reduction runs with its ditherings, and the palette size must hold whichever one is
  // used. Fixed palettes must have their exact size even where the picture uses fewer of the
  // colours.
  for (const Case& c : cases) {
    // The optimised palettes take a while: two ditherings are enough there.
    for (int dither = 0; dither <= (c.reduction == kReduceQuantize ? 1 : 6); ++dither) {
      const GifConversion conv{c.reduction, c.bits, dither};
      const IndexedPicture p = ConvertForGif(b, conv);
      SCOPED_TRACE(testing::Message() << "reduction " << c.reduction << " bits " << c.bits << " dither " << dither);
      if (c.size) EXPECT_EQ(p.palette.size(), c.size);
      EXPECT_LE(p.palette.size(), c.reduction == kReduceQuantize ? 1u << c.bits : 256u);
      // A quantized palette must fill at least half of what its bits allow: with 3 bits it has 4
      // to 8 entries, with 8 bits 128 to 256.
      EXPECT_GE(p.palette.size(), c.reduction == kReduceQuantize ? (1u << c.bits) / 2 : 2u);
      const std::set<gdi::Color> used = ColorsOf(p);
      // Only the colours in use are tested for equal red, green and blue.
      if (c.grey)
        for (gdi::Color col : used) EXPECT_TRUE(gdi::GetRValue(col) == gdi::GetGValue(col) && gdi::GetGValue(col) == gdi::GetBValue(col));
      // A file that reads back to the same colours.
      const Bytes f = WriteGif(p);
      const gdi::Bitmap back = ReadGif(ByteView(f.data(), f.size()));
      EXPECT_EQ(back.GetPixel(5, 7), p.palette[p.At(5, 7)].ToColor());
    }
  }
  // The 216 colours are 6 x 6 x 6 combinations of the levels 0, 51, 102, 153, 204 and 255, so
  // every channel must divide by 51.
  const GifConversion web{kReduceNetscape, 8, kDitherNearest};
  for (gdi::Color c : ColorsOf(ConvertForGif(b, web)))
    for (int v : {gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)}) EXPECT_EQ(v % 51, 0);
}

TEST(GifConversion, FewColoursStayExact) {
  // Two reds one step apart would merge if colours were only counted per cell. Both fit the 8
  // entries that 3 bits allow, so no method has a reason to change them. With an exact palette
  // there is no error to spread either, and Stucki must give the same picture as the nearest
  // colour.
  gdi::Bitmap b(20, 10, 24, RGB(250, 3, 3));
  for (int x = 0; x < 20; ++x) b.SetPixel(x, 4, RGB(251, 3, 3));  // the same 8 x 8 x 8 cell
  for (int reduction : {kReduceNone, kReduceQuantize, kReduceQuantizeWindows})
    for (int dither : {kDitherNearest, kDitherStucki}) {
      const IndexedPicture p = ConvertForGif(b, GifConversion{reduction, 3, dither});
      ASSERT_EQ(p.palette.size(), 2u);
      EXPECT_EQ(p.palette[p.At(0, 4)].ToColor(), RGB(251, 3, 3));
      EXPECT_EQ(p.palette[p.At(0, 5)].ToColor(), RGB(250, 3, 3));
    }
}

// Error diffusion keeps the mean of a grey ramp in black and white; the
// nearest colour does not, and each kernel spreads differently.
TEST(GifConversion, DiffusionKeepsTheMeanOfARamp) {
  gdi::Bitmap b(128, 64, 24);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) b.SetPixel(x, y, RGB(40 + x / 2, 40 + x / 2, 40 + x / 2));
  // The integer division gives each grey from 40 to 103 twice in a row of pixels, so the mean is
  // 71.5.
  double mean = 0;
  for (int x = 0; x < 128; ++x) mean += 40 + x / 2;
  mean /= 128;
  std::set<std::vector<std::uint8_t>> results;
  for (int dither = 0; dither <= 6; ++dither) {
    const IndexedPicture p = ConvertForGif(b, GifConversion{kReduceMonochrome, 8, dither});
    double sum = 0;
    // Red alone can stand for the brightness, as the monochrome palette holds only greys.
    for (std::uint8_t i : p.pixels) sum += p.palette[i].red;
    const double got = sum / double(p.pixels.size());
    // Every grey of the ramp lies below the middle, so the nearest colour is always black and the
    // result's mean is 0, which is 71.5 away from the ramp's.
    if (dither == kDitherNearest) EXPECT_GT(std::abs(got - mean), 20) << "nearest";
    else EXPECT_NEAR(got, mean, 3) << "dither " << dither;
    results.insert(p.pixels);
  }
  // The set drops equal pixel arrays, so seven entries mean that no two ditherings gave the same
  // result.
  EXPECT_EQ(results.size(), 7u);
}

TEST(GifConversion, GreyMethodsFollowTheLuminance) {
  gdi::Bitmap b(2, 1, 24);
  b.SetPixel(0, 0, RGB(0, 255, 0));  // green is bright
  b.SetPixel(1, 0, RGB(0, 0, 255));  // blue is dark
  // Plain RGB distance would turn green black: it is one full channel away from black but two from
  // white. White here shows that the luminance decides.
  const IndexedPicture p = ConvertForGif(b, GifConversion{kReduceMonochrome, 8, kDitherNearest});
  EXPECT_EQ(p.palette[p.At(0, 0)].ToColor(), RGB(255, 255, 255));
  EXPECT_EQ(p.palette[p.At(1, 0)].ToColor(), RGB(0, 0, 0));
  const IndexedPicture g = ConvertForGif(b, GifConversion{kReduceGrayScale, 8, kDitherNearest});
  // With all 256 greys present the luminance has an exact entry, so no tolerance is needed.
  EXPECT_EQ(g.palette[g.At(0, 0)].red, Luminance(0, 255, 0));
}

TEST(GifConversion, ProgressRisesToTheEnd) {
  // The callback keeps each report in the order it arrives; the 300 rows give the conversion
  // plenty of steps to report.
  std::vector<std::pair<GifStage, int>> seen;
  ConvertForGif(Smooth(50, 300), GifConversion{kReduceNetscape, 8, kDitherBurkes},
                [&](GifStage s, int pct) { seen.emplace_back(s, pct); });
  ASSERT_GE(seen.size(), 50u);
  EXPECT_EQ(seen.back().first, GifStage::Done);
  int last = -1;
  // The first report may be of any stage and the last is Done, so both are left out. Those between
  // must rise strictly: starting from -1 allows a first value of 0, and a repeated percentage
  // fails.
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, GifStage::Dithering);
    EXPECT_GT(seen[i].second, last);
    last = seen[i].second;
  }
  EXPECT_EQ(last, 100);
}

}  // namespace
}  // namespace formats
