#include "formats/tifffile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formats/rows.h"

namespace formats {

namespace {

// An in-memory file for libtiff's client interface.
struct MemoryFile {
  Bytes data;
  std::size_t pos = 0;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  std::size_t left = f->pos < f->data.size() ? f->data.size() - f->pos : 0;
  std::size_t k = std::min(left, std::size_t(n));
  std::memcpy(buf, f->data.data() + f->pos, k);
  f->pos += k;
  return tmsize_t(k);
}
tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (f->pos + std::size_t(n) > f->data.size()) f->data.resize(f->pos + std::size_t(n));
  std::memcpy(f->data.data() + f->pos, buf, std::size_t(n));
  f->pos += std::size_t(n);
  return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  long long base = whence == SEEK_CUR ? (long long)f->pos : whence == SEEK_END ? (long long)f->data.size() : 0;
  long long p = base + (long long)off;
  if (p < 0) return toff_t(-1);
  f->pos = std::size_t(p);
  return toff_t(p);
}
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return toff_t(static_cast<MemoryFile*>(h)->data.size()); }
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

// libtiff prints its messages through global handlers; we keep the last one
// for the error text instead.
thread_local std::string lastError;
void KeepError(const char*, const char* fmt, va_list ap) {
  char buf[256];
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  lastError = buf;
}
void Quiet(const char*, const char*, va_list) {}

struct Closer {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

}  // namespace

Bytes WriteTiff(const gdi::Bitmap& bmp) {
  if (bmp.Empty()) throw FormatError("the picture is empty");
  TIFFSetErrorHandler(KeepError);
  TIFFSetWarningHandler(Quiet);
  lastError.clear();
  MemoryFile file;
  auto fail = [&](const char* what) -> FormatError {
    return FormatError(std::string(what) + (lastError.empty() ? "" : ": " + lastError));
  };
  {
    std::unique_ptr<TIFF, Closer> t(
        TIFFClientOpen("picture", "wl", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, NoMap, NoUnmap));
    if (!t) throw fail("TIFF writer failed");
    const int bpp = bmp.Bpp();
    const bool palette = bpp <= 8;
    const std::size_t rowBytes = palette ? (std::size_t(bmp.Width()) * std::size_t(bpp) + 7) / 8
                                         : std::size_t(bmp.Width()) * 3;
    TIFFSetField(t.get(), TIFFTAG_IMAGEWIDTH, std::uint32_t(bmp.Width()));
    TIFFSetField(t.get(), TIFFTAG_IMAGELENGTH, std::uint32_t(bmp.Height()));
    TIFFSetField(t.get(), TIFFTAG_BITSPERSAMPLE, palette ? bpp : 8);
    TIFFSetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, palette ? 1 : 3);
    TIFFSetField(t.get(), TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    TIFFSetField(t.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t.get(), TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t.get(), TIFFTAG_ROWSPERSTRIP, std::uint32_t(std::max<std::size_t>(1, 8192 / rowBytes)));
    TIFFSetField(t.get(), TIFFTAG_XRESOLUTION, 72.0);
    TIFFSetField(t.get(), TIFFTAG_YRESOLUTION, 72.0);
    TIFFSetField(t.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (palette) {
      std::vector<std::uint16_t> red(std::size_t(1) << bpp), green(red.size()), blue(red.size());
      const gdi::Palette& pal = bmp.GetPalette();
      for (std::size_t i = 0; i < red.size() && i < pal.size(); ++i) {
        red[i] = std::uint16_t(pal[i].red * 257);
        green[i] = std::uint16_t(pal[i].green * 257);
        blue[i] = std::uint16_t(pal[i].blue * 257);
      }
      TIFFSetField(t.get(), TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < bmp.Height(); ++y) {
      if (palette) std::memcpy(row.data(), bmp.Row(y), rowBytes);
      else RowToBgr(bmp, y, row.data(), true);
      if (TIFFWriteScanline(t.get(), row.data(), std::uint32_t(y), 0) < 0) throw fail("TIFF writer failed");
    }
    if (!TIFFWriteDirectory(t.get())) throw fail("TIFF writer failed");
  }
  return std::move(file.data);
}

}  // namespace formats
