/*
 * Decodes the first frame of a GIF into an 8-bit palette bitmap and encodes an indexed picture as
 * a one-frame GIF, with giflib doing the LZW work. The library moves bytes through two callbacks
 * that find their Source or Bytes buffer in UserData, so that buffer has to outlive the library
 * handle. Reader and Writer own the handles and turn GIF_ERROR into a FormatError. Saving converts
 * the picture, optimises its colour map and only then writes, since the indices must be final
 * before one is named transparent.
 */
#include "formats/giffile.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace formats {

namespace {

// The file's bytes, then one 0 byte: a file cut just after its last pixel
// data lacks the empty block that ends it, and reads as if it had it.  A
// file cut anywhere before stays refused (the library takes an early empty
// block for damaged pixel data).
struct Source {
  ByteView data;
  std::size_t pos = 0;
  bool endGiven = false;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int n) {
  auto* s = static_cast<Source*>(gif->UserData);
  std::size_t k = std::min(std::size_t(n < 0 ? 0 : n), s->data.size() - s->pos);
  std::memcpy(out, s->data.data() + s->pos, k);
  s->pos += k;
  // giflib reads the length of a data block as a single byte, so only a one-byte request at the
  // end gets the extra 0, and only once; after that the end of the data is reported as 0 bytes
  // read.
  if (k == 0 && n == 1 && !s->endGiven) {
    s->endGiven = true;
    out[0] = 0;
    return 1;
  }
  return int(k);
}

// giflib takes a count other than n as a failed write, so the whole block is appended and n
// returned.
int WriteBytes(GifFileType* gif, const GifByteType* in, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), in, in + n);
  return n;
}

std::string Reason(int code) {
  const char* s = GifErrorString(code);
  return s ? s : "damaged GIF file";
}

struct Reader {
  GifFileType* gif = nullptr;
  ~Reader() {
    int err;
    if (gif) DGifCloseFile(gif, &err);
  }
  void Check(int rc) const {
    if (rc == GIF_ERROR) throw FormatError(Reason(gif->Error));
  }
};

// The colour map is freed here as well as the handle, because giflib keeps its own copy of the map
// it is given.
struct Writer {
  GifFileType* gif = nullptr;
  ColorMapObject* map = nullptr;
  ~Writer() {
    int err;
    if (gif) EGifCloseFile(gif, &err);
    if (map) GifFreeMapObject(map);
  }
  void Check(int rc) const {
    if (rc == GIF_ERROR) throw FormatError(Reason(gif->Error));
  }
};

// Rows of an interlaced frame come in four passes.
int InterlacedRow(int i, int height) {
  // With height 10 the passes hold 2, 1, 2 and 5 rows. Stored row 4 skips the first 2 and the next
  // 1, leaving 1 in the third pass: 2 + 1 * 4 = row 6.
  static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    int rows = start[pass] < height ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
    if (i < rows) return start[pass] + i * step[pass];
    i -= rows;
  }
  return -1;
}

}  // namespace

gdi::Bitmap ReadGif(ByteView data) {
  if (data.size() < 6 || std::memcmp(data.data(), "GIF", 3) != 0) throw FormatError("not a GIF file");
  Source src{data};
  Reader r;
  int err = 0;
  r.gif = DGifOpen(&src, ReadBytes, &err);
  if (!r.gif) throw FormatError(Reason(err));
  GifFileType* g = r.gif;
  // Holds what the last graphic control block before the frame says; giflib gives -1 for a block
  // without a transparent colour, so negative means none throughout.
  int transparentIndex = -1;
  for (;;) {
    GifRecordType type;
    r.Check(DGifGetRecordType(g, &type));
    if (type == TERMINATE_RECORD_TYPE) throw FormatError("the file holds no picture");
    if (type == EXTENSION_RECORD_TYPE) {
      int code;
      GifByteType* ext = nullptr;
      r.Check(DGifGetExtension(g, &code, &ext));
      if (code == GRAPHICS_EXT_FUNC_CODE && ext) {
        GraphicsControlBlock gcb;
        // ext[0] is the block's length and the data starts at ext[1].
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparentIndex = gcb.TransparentColor;
      }
      while (ext) r.Check(DGifGetExtensionNext(g, &ext));
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    r.Check(DGifGetImageDesc(g));
    const GifImageDesc& d = g->Image;
    // A logical screen without a size takes the frame's right and bottom edges: Left 10 and Width
    // 50 give 60.
    int sw = g->SWidth > 0 ? g->SWidth : d.Left + d.Width;
    int sh = g->SHeight > 0 ? g->SHeight : d.Top + d.Height;
    // LZW codes stand for at most 4096 pixels each.
    CheckPictureSize(sw, sh, 8, data.size(), 4096);
    // The frame may be larger than the screen, and all its rows are decoded, so its size is
    // checked on its own.
    if (d.Width > 0 && d.Height > 0) CheckPictureSize(d.Width, d.Height, 8, data.size(), 4096);
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : g->SColorMap;
    // Always 256 entries, so that any 8-bit pixel finds one even when the file's map is shorter.
    gdi::Palette pal(256);
    if (map) {
      for (int i = 0; i < map->ColorCount && i < 256; ++i)
        pal[std::size_t(i)] = gdi::RGBQuad{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    } else {
      for (int i = 0; i < 256; ++i) pal[std::size_t(i)] = gdi::RGBQuad{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    }
    gdi::Bitmap out(sw, sh, 8);
    out.SetPalette(pal);
    const int fill = transparentIndex >= 0 ? transparentIndex : (g->SColorMap ? g->SBackGroundColor : 0);
    std::memset(out.Bits(), fill, out.ByteCount());
    if (d.Width > 0 && d.Height > 0) {
      std::vector<GifPixelType> line(std::size_t(d.Width));
      for (int i = 0; i < d.Height; ++i) {
        // The rows are one continuous LZW stream, so a row that falls outside the screen is still
        // read before it is skipped.
        r.Check(DGifGetLine(g, line.data(), d.Width));
        int y = d.Top + (d.Interlace ? InterlacedRow(i, d.Height) : i);
        if (y < 0 || y >= sh) continue;
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < d.Width; ++x) {
          int ox = d.Left + x;
          if (ox < sw) row[ox] = line[std::size_t(x)];
        }
      }
    }
    if (transparentIndex >= 0) {
      out.transparent = true;
      out.transparentColor = pal[std::size_t(transparentIndex & 255)].ToColor();
    }
    return out;
  }
}

Bytes WriteGif(const IndexedPicture& pic, int transparentIndex) {
  if (pic.width <= 0 || pic.height <= 0) throw FormatError("the picture is empty");
  if (pic.width > 65535 || pic.height > 65535) throw FormatError("picture too large for a GIF file");
  Bytes out;
  Writer w;
  // giflib takes only colour maps whose size is a power of two: 5 colours need 3 bits, and the 3
  // spare entries are filled with a default colour.
  int bits = 1;
  while ((1u << bits) < pic.palette.size()) ++bits;
  w.map = GifMakeMapObject(1 << bits, nullptr);
  if (!w.map) throw std::bad_alloc();
  for (int i = 0; i < (1 << bits); ++i) {
    gdi::RGBQuad q = std::size_t(i) < pic.palette.size() ? pic.palette[std::size_t(i)] : gdi::RGBQuad{};
    w.map->Colors[i] = GifColorType{q.red, q.green, q.blue};
  }
  int err = 0;
  w.gif = EGifOpen(&out, WriteBytes, &err);
  if (!w.gif) throw FormatError(Reason(err));
  // The version goes out with the screen descriptor, so it must be set before that call; graphic
  // control extensions belong to GIF89a.
  if (transparentIndex >= 0) EGifSetGifVersion(w.gif, true);
  w.Check(EGifPutScreenDesc(w.gif, pic.width, pic.height, 8, 0, w.map));
  // A graphic control extension applies to the image that follows it, hence its place before the
  // image descriptor.
  if (transparentIndex >= 0) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    w.Check(EGifPutExtension(w.gif, GRAPHICS_EXT_FUNC_CODE, 4, ext));
  }
  w.Check(EGifPutImageDesc(w.gif, 0, 0, pic.width, pic.height, false, nullptr));
  std::vector<GifPixelType> line(std::size_t(pic.width));
  for (int y = 0; y < pic.height; ++y) {
    // EGifPutLine wants a writable row and masks the pixels in place, so it gets a copy and the
    // picture stays unchanged.
    std::memcpy(line.data(), pic.pixels.data() + std::size_t(y) * std::size_t(pic.width), line.size());
    w.Check(EGifPutLine(w.gif, line.data(), pic.width));
  }
  // Closing writes the file's trailer, so it happens here, where a failure can still be thrown and
  // before the bytes are returned. The handle is then cleared so that the destructor does not
  // close it again.
  int rc = EGifCloseFile(w.gif, &err);
  w.gif = nullptr;
  if (rc == GIF_ERROR) throw FormatError(Reason(err));
  return out;
}

Bytes SaveGif(const gdi::Bitmap& bmp, bool transparent) { return SaveGif(bmp, transparent, GifConversion{}); }

Bytes SaveGif(const gdi::Bitmap& bmp, bool transparent, const GifConversion& conversion) {
  if (bmp.Empty()) throw FormatError("the picture is empty");
  if (bmp.Width() > 65535 || bmp.Height() > 65535) throw FormatError("picture too large for a GIF file");
  IndexedPicture pic = ConvertForGif(bmp, conversion);
  OptimizeColorMap(pic);
  return WriteGif(pic, transparent ? pic.At(0, pic.height - 1) : -1);
}

}  // namespace formats
