#include "formats/jpegfile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "formats/rows.h"

namespace formats {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return:
// we jump back to the call that started the work.
struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are ignored, except a file that ends early: the library would
// fill the rest with grey, we report the file as truncated.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "truncated file");
    std::longjmp(err->jump, 1);
  }
}

// A progressive file can hold any number of scans; a damaged one with
// thousands of them would take minutes to decode.
constexpr int kMaxScans = 500;
void LimitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (cinfo->is_decompressor && d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "too many scans");
    std::longjmp(err->jump, 1);
  }
}

void InstallErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = OnMessage;
  err.message[0] = 0;
}

// Everything the decoder changes after setjmp lives here, on the heap, so a
// jump back leaves it in a defined state.
struct DecodeState {
  jpeg_decompress_struct cinfo{};
  ErrorManager err;
  bool created = false;
  std::unique_ptr<gdi::Bitmap> out;
  std::unique_ptr<JSAMPLE[]> row;
  ~DecodeState() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

struct EncodeState {
  jpeg_compress_struct cinfo{};
  ErrorManager err;
  bool created = false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::unique_ptr<JSAMPLE[]> row;
  ~EncodeState() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(buffer);
  }
};

// Converts one decoded row to blue, green, red.
void StoreRow(const jpeg_decompress_struct& c, const JSAMPLE* in, std::uint8_t* out) {
  const JDIMENSION w = c.output_width;
  if (c.out_color_space == JCS_GRAYSCALE) {
    for (JDIMENSION x = 0; x < w; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
  } else if (c.out_color_space == JCS_CMYK) {
    // Files with an Adobe marker store the inks inverted.
    const bool inverted = c.saw_Adobe_marker;
    for (JDIMENSION x = 0; x < w; ++x, in += 4, out += 3) {
      int k = inverted ? in[3] : 255 - in[3];
      for (int i = 0; i < 3; ++i) {
        int ink = inverted ? in[i] : 255 - in[i];
        out[2 - i] = std::uint8_t((ink * k + 127) / 255);
      }
    }
  }
}

}  // namespace

gdi::Bitmap ReadJpeg(ByteView data) {
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) throw FormatError("not a JPEG file");
  auto st = std::make_unique<DecodeState>();
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  InstallErrors(st->err);
  st->cinfo.err = &st->err.pub;
  if (setjmp(st->err.jump)) throw FormatError(st->err.message[0] ? st->err.message : "damaged JPEG file");
  jpeg_create_decompress(&st->cinfo);
  st->created = true;
  st->cinfo.progress = &progress;
  jpeg_mem_src(&st->cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&st->cinfo, TRUE);
  // A flat picture compresses to well under a bit per pixel; far more
  // pixels than that means a damaged header.
  CheckPictureSize(st->cinfo.image_width, st->cinfo.image_height, 24, data.size(), 1024);
  switch (st->cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE: st->cinfo.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: st->cinfo.out_color_space = JCS_CMYK; break;
    default: st->cinfo.out_color_space = JCS_EXT_BGR; break;
  }
  jpeg_start_decompress(&st->cinfo);
  const jpeg_decompress_struct& c = st->cinfo;
  st->out = std::make_unique<gdi::Bitmap>(int(c.output_width), int(c.output_height), 24);
  const bool direct = c.out_color_space == JCS_EXT_BGR;
  if (!direct) st->row.reset(new JSAMPLE[std::size_t(c.output_width) * std::size_t(c.output_components)]);
  while (st->cinfo.output_scanline < st->cinfo.output_height) {
    int y = int(st->cinfo.output_scanline);
    JSAMPROW target = direct ? st->out->Row(y) : st->row.get();
    jpeg_read_scanlines(&st->cinfo, &target, 1);
    if (!direct) StoreRow(st->cinfo, st->row.get(), st->out->Row(y));
  }
  jpeg_finish_decompress(&st->cinfo);
  return std::move(*st->out);
}

Bytes WriteJpeg(const gdi::Bitmap& bmp, int quality) {
  if (bmp.Empty()) throw FormatError("the picture is empty");
  if (bmp.Width() > JPEG_MAX_DIMENSION || bmp.Height() > JPEG_MAX_DIMENSION)
    throw FormatError("picture too large for a JPEG file");
  auto st = std::make_unique<EncodeState>();
  st->row.reset(new JSAMPLE[std::size_t(bmp.Width()) * 3]);
  InstallErrors(st->err);
  st->cinfo.err = &st->err.pub;
  if (setjmp(st->err.jump)) throw FormatError(st->err.message[0] ? st->err.message : "JPEG encoder failed");
  jpeg_create_compress(&st->cinfo);
  st->created = true;
  jpeg_mem_dest(&st->cinfo, &st->buffer, &st->size);
  st->cinfo.image_width = JDIMENSION(bmp.Width());
  st->cinfo.image_height = JDIMENSION(bmp.Height());
  st->cinfo.input_components = 3;
  st->cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&st->cinfo);
  jpeg_set_quality(&st->cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&st->cinfo, TRUE);
  while (st->cinfo.next_scanline < st->cinfo.image_height) {
    int y = int(st->cinfo.next_scanline);
    JSAMPROW row = st->row.get();
    if (bmp.Bpp() == 24) row = const_cast<JSAMPROW>(bmp.Row(y));
    else RowToBgr(bmp, y, row);
    jpeg_write_scanlines(&st->cinfo, &row, 1);
  }
  jpeg_finish_compress(&st->cinfo);
  return Bytes(st->buffer, st->buffer + st->size);
}

}  // namespace formats
