#include "formats/pngfile.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formats/rows.h"

namespace formats {

namespace {

struct Source {
  ByteView data;
  std::size_t pos = 0;
};

// libpng reports errors through these; the error one must not return.
struct Errors {
  char message[200] = {0};
};

void OnError(png_structp png, png_const_charp msg) {
  auto* e = static_cast<Errors*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", msg);
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  if (s->data.size() - s->pos < n) png_error(png, "truncated file");
  std::memcpy(out, s->data.data() + s->pos, n);
  s->pos += n;
}

void WriteBytes(png_structp png, png_bytep in, png_size_t n) {
  static_cast<Bytes*>(png_get_io_ptr(png))->insert(static_cast<Bytes*>(png_get_io_ptr(png))->end(), in, in + n);
}
void Flush(png_structp) {}

struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Errors errors;
  Source source;
  std::unique_ptr<gdi::Bitmap> out;
  std::vector<png_bytep> rows;
  bool allRowsRead = false;
  ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Errors errors;
  Bytes out;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> row;
  ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Decodes into a 32-bit bitmap (blue, green, red, alpha), or straight into
// 24 bits when `opaqueTo24` and the file has no transparency.
gdi::Bitmap Decode(ByteView data, bool opaqueTo24) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) throw FormatError("not a PNG file");
  auto st = std::make_unique<ReadState>();
  st->source.data = data;
  st->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st->errors, OnError, OnWarning);
  if (!st->png) throw std::bad_alloc();
  st->info = png_create_info_struct(st->png);
  if (!st->info) throw std::bad_alloc();
  if (setjmp(png_jmpbuf(st->png))) {
    // The chunks after the pixels hold nothing we use: a file cut or
    // damaged there still has its whole picture.
    if (st->allRowsRead) return std::move(*st->out);
    throw FormatError(st->errors.message[0] ? st->errors.message : "damaged PNG file");
  }
  png_set_read_fn(st->png, &st->source, ReadBytes);
  png_set_user_limits(st->png, 1 << 24, 1 << 24);
  png_set_chunk_malloc_max(st->png, 64u << 20);
  png_read_info(st->png, st->info);
  png_uint_32 w = png_get_image_width(st->png, st->info), h = png_get_image_height(st->png, st->info);
  // Deflate packs at most about a thousand bytes into one, 8 one-bit pixels
  // to the byte.
  CheckPictureSize(w, h, 32, data.size(), 8 * 1032);
  png_set_expand(st->png);
  png_set_strip_16(st->png);
  png_set_gray_to_rgb(st->png);
  png_set_bgr(st->png);
  const bool opaque = !(png_get_color_type(st->png, st->info) & PNG_COLOR_MASK_ALPHA) &&
                      !png_get_valid(st->png, st->info, PNG_INFO_tRNS);
  const int bytes = opaqueTo24 && opaque ? 3 : 4;
  if (bytes == 4) png_set_filler(st->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(st->png);
  png_read_update_info(st->png, st->info);
  if (png_get_rowbytes(st->png, st->info) != std::size_t(w) * std::size_t(bytes))
    png_error(st->png, "unexpected pixel layout");
  st->out = std::make_unique<gdi::Bitmap>(int(w), int(h), 8 * bytes);
  st->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = st->out->Row(int(y));
  png_read_image(st->png, st->rows.data());
  st->allRowsRead = true;
  png_read_end(st->png, nullptr);
  return std::move(*st->out);
}

}  // namespace

gdi::Bitmap ReadPngWithAlpha(ByteView data) { return Decode(data, false); }

gdi::Bitmap ReadPng(ByteView data) {
  gdi::Bitmap a = Decode(data, true);
  if (a.Bpp() == 24) return a;
  gdi::Bitmap out(a.Width(), a.Height(), 24);
  for (int y = 0; y < a.Height(); ++y) {
    const std::uint8_t* s = a.Row(y);
    std::uint8_t* d = out.Row(y);
    for (int x = 0; x < a.Width(); ++x, s += 4, d += 3) {
      unsigned alpha = s[3];
      for (int i = 0; i < 3; ++i) d[i] = std::uint8_t((s[i] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return out;
}

Bytes WritePng(const gdi::Bitmap& bmp) {
  if (bmp.Empty()) throw FormatError("the picture is empty");
  auto st = std::make_unique<WriteState>();
  st->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st->errors, OnError, OnWarning);
  if (!st->png) throw std::bad_alloc();
  st->info = png_create_info_struct(st->png);
  if (!st->info) throw std::bad_alloc();
  const bool palette = bmp.Bpp() <= 8;
  if (palette) {
    for (const gdi::RGBQuad& q : bmp.GetPalette()) st->palette.push_back(png_color{q.red, q.green, q.blue});
  } else {
    st->row.resize(std::size_t(bmp.Width()) * 3);
  }
  if (setjmp(png_jmpbuf(st->png))) throw FormatError(st->errors.message[0] ? st->errors.message : "PNG encoder failed");
  png_set_write_fn(st->png, &st->out, WriteBytes, Flush);
  // A quicker deflate level: a 12-megapixel save takes well under half the
  // time of the default, for a slightly larger file.
  png_set_compression_level(st->png, 3);
  png_set_IHDR(st->png, st->info, png_uint_32(bmp.Width()), png_uint_32(bmp.Height()), palette ? bmp.Bpp() : 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(st->png, st->info, st->palette.data(), int(st->palette.size()));
  png_write_info(st->png, st->info);
  if (!palette) png_set_bgr(st->png);
  for (int y = 0; y < bmp.Height(); ++y) {
    if (palette || bmp.Bpp() == 24) {
      png_write_row(st->png, const_cast<png_bytep>(bmp.Row(y)));
    } else {
      RowToBgr(bmp, y, st->row.data());
      png_write_row(st->png, st->row.data());
    }
  }
  png_write_end(st->png, nullptr);
  return std::move(st->out);
}

}  // namespace formats
