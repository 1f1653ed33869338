// Draws the shipped pattern library: 32 tiles of 8 x 8 pixels side by side,
// 256 x 8 pixels at 24 bits, written as a bitmap file.
//
//   build/devtools/make_patterns data/patterns.bmp
//
// Each tile is drawn below as eight rows of letters, each letter a colour of
// the tile's own key; the program only lays them out, so the same source
// always makes the same file.
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "gdi/bitmap.h"

namespace {

// Turns a constant table of lettered tiles into one bitmap in memory and writes it out at the end.
// For each tile in table order, main checks the length of a row, finds each letter among that
// tile's own keys and sets one pixel, so a tile's place in the table is its place in the strip. A
// row of the wrong length or a letter without a key stops the run before the output file is
// touched.
struct Key {
  char letter;
  gdi::Color color;
};

// Letters mean something only within their own tile: 'b' is brick red in the first one and blue in
// "small checks". A tile can have up to four colours, and the entries it leaves out are
// zero-filled, with a NUL as their letter. The compiler does not check the length of a row, so
// main does. The name is used only in error messages.
struct Tile {
  const char* name;
  const char* rows[8];
  Key keys[4];
};

// Takes red, green and blue in that order, so the table can be read without knowing how gdi::Color
// packs them. Being constexpr, it lets the colours be worked out at compile time.
constexpr gdi::Color C(int r, int g, int b) { return gdi::RGB(r, g, b); }

// clang-format off
const Tile kTiles[32] = {
    {"red bricks",
     {"mbbbmbbb", "mbbbmbbb", "mbbbmbbb", "mmmmmmmm", "bbmbbbmb", "bbmbbbmb", "bbmbbbmb", "mmmmmmmm"},
     {{'b', C(178, 58, 38)}, {'m', C(214, 208, 196)}}},
    {"checks",
     {"kkkkwwww", "kkkkwwww", "kkkkwwww", "kkkkwwww", "wwwwkkkk", "wwwwkkkk", "wwwwkkkk", "wwwwkkkk"},
     {{'k', C(0, 0, 0)}, {'w', C(255, 255, 255)}}},
    {"small checks",
     {"bbwwbbww", "bbwwbbww", "wwbbwwbb", "wwbbwwbb", "bbwwbbww", "bbwwbbww", "wwbbwwbb", "wwbbwwbb"},
     {{'b', C(30, 80, 200)}, {'w', C(235, 240, 255)}}},
    {"blue dots",
     {"wwwwwwww", "wddwwwww", "wddwwwww", "wwwwwwww", "wwwwwwww", "wwwwwddw", "wwwwwddw", "wwwwwwww"},
     {{'w', C(255, 255, 255)}, {'d', C(20, 60, 180)}}},
    {"polka",
     {"yyyyyyyy", "yyrryyyy", "yrrrryyy", "yrrrryyy", "yyrryyyy", "yyyyyyyy", "yyyyyyry", "yyyyyyyy"},
     {{'y', C(255, 220, 60)}, {'r', C(220, 30, 40)}}},
    {"basket weave",
     {"hhhhvdvd", "ddddvdvd", "hhhhvdvd", "ddddvdvd", "vdvdhhhh", "vdvddddd", "vdvdhhhh", "vdvddddd"},
     {{'h', C(222, 184, 120)}, {'v', C(196, 150, 90)}, {'d', C(120, 80, 40)}}},
    {"green hatch",
     {"gwwwgwww", "wgwwwgww", "wwgwwwgw", "wwwgwwwg", "gwwwgwww", "wgwwwgww", "wwgwwwgw", "wwwgwwwg"},
     {{'g', C(20, 140, 60)}, {'w', C(240, 255, 240)}}},
    {"cross hatch",
     {"pwwwpwww", "wpwpwpwp", "wwpwwwpw", "wpwpwpwp", "pwwwpwww", "wpwpwpwp", "wwpwwwpw", "wpwpwpwp"},
     {{'p', C(120, 40, 150)}, {'w', C(250, 240, 255)}}},
    {"sailor stripes",
     {"nnnnnnnn", "nnnnnnnn", "ssssssss", "ssssssss", "nnnnnnnn", "nnnnnnnn", "ssssssss", "ssssssss"},
     {{'n', C(20, 30, 110)}, {'s', C(250, 250, 250)}}},
    {"candy stripes",
     {"rrwwrrww", "rrwwrrww", "rrwwrrww", "rrwwrrww", "rrwwrrww", "rrwwrrww", "rrwwrrww", "rrwwrrww"},
     {{'r', C(230, 40, 90)}, {'w', C(255, 236, 242)}}},
    {"argyle",
     {"gggrgggg", "ggrrrggg", "grrrrrgg", "rrrlrrrg", "grrrrrgg", "ggrrrggg", "gggrgggg", "llglllgl"},
     {{'g', C(40, 110, 70)}, {'r', C(170, 30, 50)}, {'l', C(230, 220, 180)}}},
    {"zigzag",
     {"owwoowwo", "oowwwwoo", "woowwoow", "wwooooww", "owwoowwo", "oowwwwoo", "woowwoow", "wwooooww"},
     {{'o', C(240, 120, 20)}, {'w', C(255, 250, 235)}}},
    {"tartan",
     {"rrgyrrgr", "rrgyrrgr", "ggkgggkg", "yykyyyky", "rrgyrrgr", "rrgyrrgr", "ggkgggkg", "rrgyrrgr"},
     {{'r', C(190, 20, 30)}, {'g', C(20, 80, 40)}, {'y', C(250, 210, 40)}, {'k', C(10, 20, 10)}}},
    {"blue grid",
     {"llllllll", "lwwwwwww", "lwwwwwww", "lwwwwwww", "lwwwwwww", "lwwwwwww", "lwwwwwww", "lwwwwwww"},
     {{'l', C(90, 150, 230)}, {'w', C(255, 255, 255)}}},
    {"herringbone",
     {"ddllddll", "lddldlld", "llddlldd", "dlldlddl", "ddllddll", "lddldlld", "llddlldd", "dlldlddl"},
     {{'d', C(110, 90, 70)}, {'l', C(200, 185, 160)}}},
    {"fish scales",
     {"bbbaabbb", "bbaaaabb", "baabbaab", "aabbbbaa", "abbbbbba", "bbbaabbb", "bbbaabbb", "abbbbbba"},
     {{'a', C(0, 160, 170)}, {'b', C(180, 240, 235)}}},
    {"cobbles",
     {"gggmssss", "gggmssss", "gggmssss", "mmmmmmmm", "sssgggmm", "sssgggms", "sssgggms", "mmmmmmmm"},
     {{'g', C(150, 150, 140)}, {'s', C(120, 115, 110)}, {'m', C(60, 55, 50)}}},
    {"hearts",
     {"pppppppp", "prrprrpp", "rrrrrrrp", "rrrrrrrp", "prrrrrpp", "pprrrppp", "ppprpppp", "pppppppp"},
     {{'p', C(255, 210, 225)}, {'r', C(210, 20, 60)}}},
    {"stars",
     {"nnnnnnnn", "nnnynnnn", "nnyyynnn", "nyyyyynn", "nnyyynnn", "nynnnynn", "nnnnnnnn", "nnnnnnnn"},
     {{'n', C(16, 24, 80)}, {'y', C(255, 230, 80)}}},
    {"gingham",
     {"rrrrpppp", "rrrrpppp", "rrrrpppp", "rrrrpppp", "ppppwwww", "ppppwwww", "ppppwwww", "ppppwwww"},
     {{'r', C(200, 30, 40)}, {'p', C(235, 140, 145)}, {'w', C(255, 255, 255)}}},
    {"wood grain",
     {"lllldlll", "llldllll", "lldddlll", "lldlldll", "lllddlll", "dlllllld", "llllllld", "lldlllll"},
     {{'l', C(205, 150, 90)}, {'d', C(150, 95, 45)}}},
    {"bathroom tiles",
     {"tttttttg", "tttttttg", "tttttttg", "tttttttg", "tttttttg", "tttttttg", "tttttttg", "gggggggg"},
     {{'t', C(120, 200, 220)}, {'g', C(245, 245, 240)}}},
    {"dither",
     {"abababab", "babababa", "abababab", "babababa", "abababab", "babababa", "abababab", "babababa"},
     {{'a', C(255, 140, 0)}, {'b', C(120, 0, 160)}}},
    {"confetti",
     {"wwrwwwww", "wwwwwbww", "wbwwwwww", "wwwwywww", "wwwwwwwr", "wbwwwwww", "wwwwrwww", "wwywwwww"},
     {{'w', C(255, 255, 255)}, {'r', C(230, 30, 30)}, {'b', C(30, 90, 230)}, {'y', C(240, 200, 0)}}},
    {"bubbles",
     {"cccccccc", "ccbbcccc", "cbccbccc", "cbccbccc", "ccbbcccc", "ccccccbc", "cccccbcb", "ccccccbc"},
     {{'c', C(120, 210, 230)}, {'b', C(250, 255, 255)}}},
    {"rings",
     {"wwwwwwww", "wwccccww", "wcwwwwcw", "wcwwwwcw", "wcwwwwcw", "wcwwwwcw", "wwccccww", "wwwwwwww"},
     {{'w', C(245, 250, 255)}, {'c', C(0, 120, 200)}}},
    {"yellow bricks",
     {"bbbbbbbm", "bbbbbbbm", "bbbbbbbm", "mmmmmmmm", "bbbmbbbb", "bbbmbbbb", "bbbmbbbb", "mmmmmmmm"},
     {{'b', C(230, 190, 80)}, {'m', C(140, 120, 90)}}},
    {"denim twill",
     {"dbbldbbl", "bbldbbld", "bldbbldb", "ldbbldbb", "dbbldbbl", "bbldbbld", "bldbbldb", "ldbbldbb"},
     {{'d', C(20, 40, 90)}, {'b', C(50, 80, 150)}, {'l', C(120, 150, 200)}}},
    {"grass",
     {"ggdgggdg", "gdlgdgdg", "gdlgdlgg", "ldggdlgd", "lgdggglg", "gglgdggg", "dggglgdg", "gdgggggl"},
     {{'g', C(60, 160, 50)}, {'d', C(30, 100, 30)}, {'l', C(140, 210, 90)}}},
    {"waves",
     {"bbbbbbbb", "bwwbbbbb", "wllwbbbb", "llllwbbw", "lbbllwwl", "bbbbllll", "bbbbbllb", "bbbbbbbb"},
     {{'b', C(20, 90, 170)}, {'l', C(80, 160, 220)}, {'w', C(220, 240, 255)}}},
    {"meander",
     {"kkkkkkkw", "kwwwwwkw", "kwkkkwkw", "kwkwkwkw", "kwkwwwkw", "kwkkkkkw", "kwwwwwww", "kkkkkkkw"},
     {{'k', C(150, 40, 20)}, {'w', C(245, 230, 200)}}},
    {"chocolate checks",
     {"oooobbbb", "oooobbbb", "oooobbbb", "oooobbbb", "bbbboooo", "bbbboooo", "bbbboooo", "bbbboooo"},
     {{'o', C(240, 160, 60)}, {'b', C(100, 55, 25)}}},
};
// clang-format on

}  // namespace

// Returns 0 when the file is written, 2 for a wrong number of arguments, and 1 for a faulty tile
// or a failed write, so a build step can tell them apart.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  // The white fill does not show in the result: 32 tiles of 64 pixels set all 2048 pixels of the
  // 256 x 8 bitmap.
  gdi::Bitmap lib(32 * 8, 8, 24, gdi::RGB(255, 255, 255));
  // The count 32 also stands in the table's declaration and in the bitmap's width, and the three
  // must change together. Reordering the table moves tiles in the strip. An entry left out would
  // still compile but have null rows, which strlen must not be given.
  for (int i = 0; i < 32; ++i) {
    const Tile& t = kTiles[i];
    for (int y = 0; y < 8; ++y) {
      // Must come before the row is indexed: a shorter row would be read past its end, and a
      // longer one would lose its last letters without a word.
      if (std::strlen(t.rows[y]) != 8) {
        std::fprintf(stderr, "tile %d (%s): row %d is not 8 letters\n", i, t.name, y);
        return 1;
      }
      for (int x = 0; x < 8; ++x) {
        const Key* key = nullptr;
        // The search does not stop at a match, so if a tile listed a letter twice the later key
        // would win. Zero-filled keys cannot match, because the length check has shown that the
        // first eight characters hold no NUL.
        for (const Key& k : t.keys)
          if (k.letter == t.rows[y][x]) key = &k;
        // A mistyped letter ends the run instead of leaving a white pixel. An 'x' in the second
        // tile prints "tile 1 (checks): 'x' has no colour", with tiles counted from 0.
        if (!key) {
          std::fprintf(stderr, "tile %d (%s): '%c' has no colour\n", i, t.name, t.rows[y][x]);
          return 1;
        }
        // Tile i covers columns 8 * i to 8 * i + 7. For tile 2, row 0, column 3, the letter is 'w'
        // in "bbwwbbww", so pixel (19, 0) gets the colour 235, 240, 255.
        lib.SetPixel(8 * i + x, y, key->color);
      }
    }
  }
  try {
    // WriteBmp is the argument, so the whole file image is ready before ReplaceFile is called, and
    // an error while encoding leaves an existing file as it was.
    formats::ReplaceFile(argv[1], formats::WriteBmp(lib));
  } catch (const gdi::Error& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
