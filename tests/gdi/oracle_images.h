// Reading the images of reference scripts in tests: the names a script
// saves and BMP files as pixel arrays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "formats/bmpfile.h"
#include "formats/fileio.h"

namespace oracle {

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // top-down, $00RRGGBB
};

// Any BMP file, through the program's reader; false when it is none.
inline bool LoadBmp24(const std::filesystem::path& p, Image& img) {
  try {
    gdi::Bitmap b = formats::ReadBmp(formats::ReadWholeFile(p.string()));
    b.Convert(24);
    img.w = b.Width();
    img.h = b.Height();
    img.px.assign(std::size_t(img.w) * std::size_t(img.h), 0);
    for (int y = 0; y < img.h; ++y) {
      const std::uint8_t* row = b.Row(y);
      for (int x = 0; x < img.w; ++x)
        img.px[std::size_t(y) * std::size_t(img.w) + std::size_t(x)] =
            std::uint32_t(row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x]);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Images named by `save` in a script.
inline std::vector<std::string> SavedImages(const std::filesystem::path& script) {
  std::ifstream f(script);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream ws(line);
    std::string cmd, name;
    ws >> cmd >> name;
    if (cmd == "save") out.push_back(name.size() > 4 && name.substr(name.size() - 4) == ".bmp" ? name : name + ".bmp");
  }
  return out;
}

}  // namespace oracle
