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
  // Rows decoded before they are converted: here, not on the stack, as a
  // libpng error jumps past the destructors of the decoder's locals.
  std::vector<std::uint8_t> work;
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

// libpng allocates a chunk's claimed length before it reads the chunk, so
// a few bytes claiming a 2 GB text would cost 2 GB.  No chunk can hold more
// than the file has left: the data ends where such a chunk starts, and the
// reader finds the file cut there, as it is.  The pixel chunks are streamed,
// not held, and stay as they are: a file cut inside them may still give
// every row.
ByteView UpToAnImpossibleChunk(ByteView data) {
  std::size_t pos = 8;
  while (data.size() - pos >= 12) {
    const std::uint8_t* p = data.data() + pos;
    const std::size_t length = std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
    if (length > data.size() - pos - 12) return std::memcmp(p + 4, "IDAT", 4) == 0 ? data : data.first(pos);
    pos += 12 + length;
  }
  return data;
}

// A 16-bit sample as 8 bits, rounded as other readers do.
inline std::uint8_t Reduce16(unsigned v) { return std::uint8_t((v * 255u + 32767u) / 65535u); }
// A colour sample laid over white by its alpha, rounded: 8 and 16 bits.
inline unsigned OverWhite8(unsigned c, unsigned a) { return (c * a + 255u * (255u - a) + 127u) / 255u; }
inline unsigned OverWhite16(unsigned c, unsigned a) {
  return unsigned((std::uint64_t(c) * a + std::uint64_t(65535u) * (65535u - a) + 32767u) / 65535u);
}

// Decodes into a 32-bit bitmap (blue, green, red, alpha), or into 24 bits
// when `opaque24`: the alpha laid over white (16-bit samples in 16 bits,
// before they are reduced to 8).
gdi::Bitmap Decode(ByteView data, bool opaque24) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) throw FormatError("not a PNG file");
  auto st = std::make_unique<ReadState>();
  st->source.data = UpToAnImpossibleChunk(data);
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
  const bool deep = png_get_bit_depth(st->png, st->info) == 16;
  png_set_expand(st->png);
  png_set_gray_to_rgb(st->png);
  png_set_bgr(st->png);
  const bool opaque = !(png_get_color_type(st->png, st->info) & PNG_COLOR_MASK_ALPHA) &&
                      !png_get_valid(st->png, st->info, PNG_INFO_tRNS);
  const int bytes = opaque24 && opaque ? 3 : 4;
  if (bytes == 4) png_set_filler(st->png, deep ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(st->png);
  png_read_update_info(st->png, st->info);
  const std::size_t samples = std::size_t(w) * std::size_t(bytes);
  if (png_get_rowbytes(st->png, st->info) != samples * (deep ? 2 : 1)) png_error(st->png, "unexpected pixel layout");
  const bool compose = opaque24 && !opaque;
  st->out = std::make_unique<gdi::Bitmap>(int(w), int(h), compose ? 24 : 8 * bytes);
  gdi::Bitmap& out = *st->out;
  // 16-bit samples (most significant byte first) and 8-bit ones with an
  // alpha to lay over white go through rows of their own first: all of
  // them for an interlaced file, whose passes come back to every row.
  auto convert = [&](const std::uint8_t* s, int y) {
    std::uint8_t* d = out.Row(y);
    for (png_uint_32 x = 0; x < w; ++x) {
      if (deep) {
        const std::uint8_t* p = s + 2 * std::size_t(x) * std::size_t(bytes);
        auto at = [&](int i) { return unsigned(p[2 * i]) << 8 | p[2 * i + 1]; };
        if (compose) {
          for (int i = 0; i < 3; ++i) d[3 * x + i] = Reduce16(OverWhite16(at(i), at(3)));
        } else {
          for (int i = 0; i < bytes; ++i) d[std::size_t(bytes) * x + i] = Reduce16(at(i));
        }
      } else {
        const std::uint8_t* p = s + 4 * std::size_t(x);
        for (int i = 0; i < 3; ++i) d[3 * x + i] = std::uint8_t(OverWhite8(p[i], p[3]));
      }
    }
  };
  if (!deep && !compose) {
    st->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = out.Row(int(y));
    png_read_image(st->png, st->rows.data());
  } else {
    const std::size_t rowBytes = png_get_rowbytes(st->png, st->info);
    if (passes > 1) {
      st->work.resize(rowBytes * h);
      st->rows.resize(h);
      for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = st->work.data() + rowBytes * y;
      png_read_image(st->png, st->rows.data());
      for (png_uint_32 y = 0; y < h; ++y) convert(st->rows[y], int(y));
    } else {
      st->work.resize(rowBytes);
      for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(st->png, st->work.data(), nullptr);
        convert(st->work.data(), int(y));
      }
    }
  }
  st->allRowsRead = true;
  png_read_end(st->png, nullptr);
  return std::move(*st->out);
}

}  // namespace

gdi::Bitmap ReadPngWithAlpha(ByteView data) { return Decode(data, false); }

gdi::Bitmap ReadPng(ByteView data) { return Decode(data, true); }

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
