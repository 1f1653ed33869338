// Reading the images of reference scripts in tests: the names a script
// saves and 24-bit BMP files as pixel arrays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace oracle {

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // top-down, $00RRGGBB
};

inline bool LoadBmp24(const std::filesystem::path& p, Image& img) {
  std::ifstream f(p, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  auto u32 = [&](size_t o) { return std::uint32_t(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | std::uint32_t(d[o + 3]) << 24); };
  const std::uint32_t off = u32(10);
  const int w = int(u32(18)), h0 = int(u32(22));
  if (d[28] != 24 || w <= 0 || h0 == 0) return false;
  const int h = h0 < 0 ? -h0 : h0;
  const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  if (off + stride * size_t(h) > d.size()) return false;
  img.w = w; img.h = h;
  img.px.assign(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = d.data() + off + stride * size_t(h0 > 0 ? h - 1 - y : y);
    for (int x = 0; x < w; ++x)
      img.px[size_t(y) * size_t(w) + size_t(x)] = std::uint32_t(row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x]);
  }
  return true;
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
