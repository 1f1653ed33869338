// Hostile inputs: small files that claim huge pictures, files that make a
// player or the interpreter work hard, oversized settings.  Each case has
// the message (or outcome) it must give and its bounds: the memory it may
// allocate beyond its own bytes (checked by tests/hostile) and the time it
// may take (shown by bench/bench_hostile).
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/bmpfile.h"
#include "formats/bytes.h"
#include "formats/imagefile.h"
#include "formats/jpegfile.h"
#include "formats/pngfile.h"
#include "gdi/bitmap.h"
#include "script/canvas.h"
#include "script/turtle.h"
#include "shell/ini_file.h"

namespace hostile {

using formats::Bytes;
using formats::ByteWriter;

enum class Kind { OpenPicture, RunScript, ReadIni };

struct Case {
  const char* name;
  Kind kind;
  const char* file;  // the file name the bytes are saved under (its extension picks the reader)
  std::function<Bytes()> make;
  std::string expect;        // what the message or the outcome holds
  long long maxBytes;        // allocation bound beyond the input's own bytes
  double maxSeconds;         // time bound
};

inline void Be16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = std::uint8_t(v >> 8);
  b[at + 1] = std::uint8_t(v);
}

// A placeable Windows metafile of w x h pixels (at 96 dots per inch) with
// the given records (16-bit words after the size and the function).
inline Bytes Wmf(int w, int h, const Bytes& records, unsigned objects = 8) {
  ByteWriter out;
  out.U32(0x9AC6CDD7);
  out.U16(0);
  out.U16(0); out.U16(0); out.U16(unsigned(w)); out.U16(unsigned(h));
  out.U16(96);
  out.U32(0);
  out.U16(0);
  out.U16(1); out.U16(9); out.U16(0x300);
  out.U32(std::uint32_t(9 + records.size() / 2 + 3));
  out.U16(objects); out.U32(0); out.U16(0);
  out.Append(records);
  out.U32(3); out.U16(0);  // the end record
  return std::move(out.Data());
}

// An enhanced metafile: its header (frame in 0.01 mm) and the end record.
inline Bytes Emf(int frameR, int frameB, const Bytes& records = {}) {
  ByteWriter out;
  out.U32(1); out.U32(88);
  out.S32(0); out.S32(0); out.S32(99); out.S32(99);             // bounds
  out.S32(0); out.S32(0); out.S32(frameR); out.S32(frameB);     // frame
  out.U32(0x464D4520); out.U32(0x10000);
  out.U32(std::uint32_t(88 + records.size() + 20));
  out.U32(2); out.U16(1); out.U16(0);
  out.U32(0); out.U32(0); out.U32(0);
  out.S32(1000); out.S32(1000); out.S32(264); out.S32(264);  // 96 dots per inch
  out.Append(records);
  out.U32(14); out.U32(20); out.U32(0); out.U32(16); out.U32(20);
  return std::move(out.Data());
}

// A 40-byte DIB header and colour table: w x h, 8 bits, RLE8 or plain,
// palette entry 0 red, the rest grey.
inline Bytes DibHeader8(int w, int h, bool rle) {
  ByteWriter d;
  d.U32(40); d.S32(w); d.S32(h); d.U16(1); d.U16(8); d.U32(rle ? 1 : 0);
  d.U32(0); d.U32(0); d.U32(0); d.U32(0); d.U32(0);
  for (int i = 0; i < 256; ++i) {
    d.U8(i == 0 ? 0 : unsigned(i)); d.U8(i == 0 ? 0 : unsigned(i)); d.U8(i == 0 ? 255 : unsigned(i)); d.U8(0);
  }
  return std::move(d.Data());
}

// WMF: 65536 objects made, then deleted and made again one after another
// (every make looks for the lowest free slot), about 6 MB.
inline Bytes ManyObjectsWmf() {
  ByteWriter r;
  auto palette = [&] { r.U32(3); r.U16(0x00F7); };
  for (int i = 0; i < 65536; ++i) palette();
  for (int i = 0; i < 400000; ++i) {
    r.U32(4); r.U16(0x01F0); r.U16(unsigned(65535 - i % 65536));  // delete a slot high up
    palette();
  }
  return Wmf(100, 100, r.Data(), 65535);
}

// WMF: 1,000,000 objects made one after another and never deleted (6 MB):
// past the table's 65536 slots every make finds the table full.
inline Bytes MillionObjectsWmf() {
  ByteWriter r;
  for (int i = 0; i < 1000000; ++i) {
    r.U32(3);
    r.U16(0x00F7);  // CREATEPALETTE, no entries
  }
  return Wmf(100, 100, r.Data(), 65535);
}

// WMF: 100 records each stretching a 6000 x 6000 RLE8 bitmap (18 KB of
// line ends) onto the 256 x 256 picture.
inline Bytes RleStretchWmf() {
  Bytes dib = DibHeader8(6000, 6000, true);
  dib.resize(dib.size() + 18000, 0);  // "00 00": end of line, again and again
  ByteWriter r;
  for (int i = 0; i < 100; ++i) {
    r.U32(std::uint32_t(3 + 10 + dib.size() / 2));
    r.U16(0x0B41);  // DIBSTRETCHBLT
    r.U32(0x00CC0020);  // SRCCOPY
    for (int v : {6000, 6000, 0, 0, 256, 256, 0, 0}) r.U16(unsigned(v));  // source h w y x, destination h w y x
    r.Append(dib);
  }
  return Wmf(256, 256, r.Data());
}

// A real PNG of 16384 x 16384 one-bit pixels (about 70 KB).
inline Bytes HugePng() {
  gdi::Bitmap b(16384, 16384, 1);
  return formats::WritePng(b);
}

// A PNG of 16 x 8 pixels whose first chunk after the header (a suggested
// palette) claims nearly 2 GB and ends with the file: libpng would allocate
// the claim before it reads a byte of it.
inline Bytes TextClaimPng() {
  Bytes png = formats::WritePng(gdi::Bitmap(16, 8, 24));
  const Bytes chunk = {0x7F, 0xFF, 0xFF, 0x00, 's', 'P', 'L', 'T', 'k', 'e', 'y', 0, 8, 0, 0, 0, 0};
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  png.resize(33 + chunk.size());
  return png;
}

// The header of a 16384 x 16384 GIF, one tiny block of pixels.
inline Bytes HugeGif() {
  ByteWriter g;
  for (char c : std::string("GIF89a")) g.U8(unsigned(c));
  g.U16(16384); g.U16(16384); g.U8(0x80); g.U8(0); g.U8(0);
  for (int i = 0; i < 6; ++i) g.U8(i < 3 ? 0 : 255);
  g.U8(0x2C); g.U16(0); g.U16(0); g.U16(16384); g.U16(16384); g.U8(0);
  g.U8(2); g.U8(2); g.U8(0x4C); g.U8(0x01); g.U8(0);
  g.U8(0x3B);
  return std::move(g.Data());
}

// A real 8 x 8 JPEG whose frame header claims 16000 x 16000.
inline Bytes HugeJpeg() {
  Bytes j = formats::WriteJpeg(gdi::Bitmap(8, 8, 24, 0x808080), 50);
  for (std::size_t i = 0; i + 9 < j.size(); ++i)
    if (j[i] == 0xFF && (j[i + 1] == 0xC0 || j[i + 1] == 0xC2)) {
      Be16(j, i + 5, 16000);
      Be16(j, i + 7, 16000);
      break;
    }
  return j;
}

// A BMP of RLE8 pixels that claims 20000 x 20000.
inline Bytes HugeRleBmp() {
  Bytes dib = DibHeader8(20000, 20000, true);
  ByteWriter f;
  f.U8('B'); f.U8('M'); f.U32(std::uint32_t(14 + dib.size() + 2)); f.U32(0); f.U32(std::uint32_t(14 + dib.size()));
  f.Append(dib);
  f.U8(0); f.U8(1);
  return std::move(f.Data());
}

// An icon file of entries: (width byte, height byte, the entry's bytes).
inline Bytes Ico(const std::vector<Bytes>& entries) {
  ByteWriter f;
  f.U16(0); f.U16(1); f.U16(unsigned(entries.size()));
  std::size_t at = 6 + 16 * entries.size();
  for (const Bytes& e : entries) {
    f.U8(0); f.U8(0); f.U8(0); f.U8(0); f.U16(1); f.U16(32);
    f.U32(std::uint32_t(e.size())); f.U32(std::uint32_t(at));
    at += e.size();
  }
  for (const Bytes& e : entries) f.Append(e);
  return std::move(f.Data());
}

// An icon file of 65535 directory entries that all name one 256 x 256
// 32-bit DIB cut after 1000 bytes.
inline Bytes ManyDamagedEntriesIco() {
  ByteWriter dib;
  dib.U32(40); dib.S32(256); dib.S32(512); dib.U16(1); dib.U16(32);
  for (int i = 0; i < 6; ++i) dib.U32(0);
  dib.Data().resize(1000, 0x55);
  const unsigned n = 65535;
  ByteWriter f;
  f.U16(0); f.U16(1); f.U16(n);
  for (unsigned i = 0; i < n; ++i) {
    f.U8(0); f.U8(0); f.U8(0); f.U8(0); f.U16(1); f.U16(32);
    f.U32(std::uint32_t(dib.Data().size())); f.U32(6 + 16 * n);
  }
  f.Append(dib.Data());
  return std::move(f.Data());
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A 6 MB script whose every call searches far: 3 MB of "a" in a comment,
// then 150000 procedures whose names start with "a", each called once.
inline Bytes SlowSearchScript() {
  std::string s = "{ " + std::string(3'000'000, 'a') + " } ";
  const int n = 150000;
  for (int i = 0; i < n; ++i) s += "[ a" + std::to_string(i) + " ] ";
  for (int i = n - 1; i >= 0; --i) s += "a" + std::to_string(i) + " ";
  return Text(s);
}

// One search that a plain search makes quadratic: the characters of a
// 1 MB word of "a" and a "b", after 1 MB of "a".
inline Bytes QuadraticSearchScript() {
  return Text("{ " + std::string(1'000'000, 'a') + " } " + std::string(1'000'000, 'a') + "b");
}

inline std::string Word64(char c) { return std::string(64, c) + "\u2026"; }

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"WMF of 46 bytes claiming 18000 x 18000", Kind::OpenPicture, "claim.wmf", [] { return Wmf(18000, 18000, {}); },
       "Invalid image size 18000 x 18000: width and height must be 1 to 30000, at most 36000000 pixels", 1 << 20, 0.01},
      {"EMF of 108 bytes claiming 18000 x 18000", Kind::OpenPicture, "claim.emf", [] { return Emf(476250, 476250); },
       "Invalid image size 18000 x 18000", 1 << 20, 0.01},
      {"EMF with an absurd frame", Kind::OpenPicture, "absurd.emf", [] { return Emf(0x7FFFFFFF, 100000); },
       "Invalid image size 81164736 x 3780", 1 << 20, 0.01},
      {"PNG of 16384 x 16384", Kind::OpenPicture, "huge.png", HugePng, "Invalid image size 16384 x 16384", 1 << 20, 0.05},
      {"PNG of 50 bytes with a palette chunk claiming 2 GB", Kind::OpenPicture, "claim.png", TextClaimPng,
       "Cannot open \"claim.png\": truncated file", 1 << 20, 0.01},
      {"GIF claiming 16384 x 16384", Kind::OpenPicture, "huge.gif", HugeGif, "Invalid image size 16384 x 16384", 1 << 20,
       0.01},
      {"JPEG claiming 16000 x 16000", Kind::OpenPicture, "huge.jpg", HugeJpeg, "Invalid image size 16000 x 16000",
       1 << 20, 0.01},
      {"BMP of RLE8 claiming 20000 x 20000", Kind::OpenPicture, "huge.bmp", HugeRleBmp,
       "Invalid image size 20000 x 20000", 1 << 20, 0.01},
      {"ICO whose only entry is a PNG of 16384 x 16384", Kind::OpenPicture, "huge.ico", [] { return Ico({HugePng()}); },
       "Invalid image size 16384 x 16384", 1 << 20, 0.05},
      {"ICO of 65535 entries naming one damaged 256 x 256 image (1 MB)", Kind::OpenPicture, "entries.ico",
       ManyDamagedEntriesIco, "Cannot open \"entries.ico\": truncated pixel data", 8 << 20, 0.05},
      {"WMF of 465536 object records (6 MB)", Kind::OpenPicture, "objects.wmf", ManyObjectsWmf, "opened 100 x 100",
       32 << 20, 1.0},
      {"WMF of 1 M object records, the table full after 65536 (6 MB)", Kind::OpenPicture, "million.wmf",
       MillionObjectsWmf, "opened 100 x 100", 32 << 20, 1.0},
      {"WMF of 100 RLE records of 6000 x 6000 stretched down", Kind::OpenPicture, "rle.wmf", RleStretchWmf,
       "opened 256 x 256", 8 << 20, 0.5},
      // A script's bounds count its text a few times over and the
      // interpreter's table of the words read at each place: 8 bytes a
      // character, zeroed by the system and touched only where words are read.
      {"script of 6 MB searching far for every call (stopped by the cancel check)", Kind::RunScript, "slow.kvs",
       SlowSearchScript, "stopped", 96 << 20, 2.5},
      {"script of one search a plain search makes quadratic", Kind::RunScript, "quadratic.kvs", QuadraticSearchScript,
       "symbol " + Word64('a') + " is not defined", 32 << 20, 0.5},
      {"script of a 10 MB word", Kind::RunScript, "word.kvs", [] { return Text(std::string(10'000'000, 'x')); },
       "symbol " + Word64('x') + " is not defined", 128 << 20, 0.5},
      {"script of terminal controls", Kind::RunScript, "controls.kvs", [] { return Text("\x1b[2J\x07\xff\xc2\x9b" "9m"); },
       "symbol \\x1B[2J\\x07\\xFF\\u009B9m is not defined", 1 << 20, 0.01},
      {"script of a long variable name", Kind::RunScript, "name.kvs",
       [] { return Text("1 inadd " + std::string(100, 'y')); }, Word64('y') + " does not exist", 1 << 20, 0.01},
      {"ini file of 2 MB", Kind::ReadIni, "big.ini", [] { return Text("[Window]\n" + std::string(2 << 20, ';')); },
       "is larger than 1 MB; it was ignored", 1 << 20, 0.01},
  };
  return cases;
}

// Runs a case on a file already written at `path`: the message (or
// "opened W x H", or the script's outcome).  `cancel` is the script run's
// cancel check.
inline std::string Run(const Case& c, const std::string& path, const kolvi::script::CancelCheck& cancel = {}) {
  switch (c.kind) {
    case Kind::OpenPicture: {
      gdi::Bitmap canvas(256, 256, 24, 0xFFFFFF);
      formats::OpenOptions o;
      o.stretchIcons = false;
      formats::OpenResult r = formats::OpenImageFile(path, canvas, o);
      if (!r.ok) return r.error;
      return "opened " + std::to_string(canvas.Width()) + " x " + std::to_string(canvas.Height());
    }
    case Kind::RunScript: {
      std::ifstream in(path, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      gdi::Bitmap bitmap(64, 64, 24, 0xFFFFFF);
      kolvi::script::DcCanvas canvas(&bitmap);
      kolvi::script::TqzTurtle turtle;
      turtle.SetCanvas(&canvas);
      return turtle.RunScript(text, cancel).Outcome;
    }
    case Kind::ReadIni: {
      kolvi::IniFile ini(path);
      std::string error;
      if (!ini.Load(&error)) return error;
      return "read";
    }
  }
  return {};
}

inline void Save(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace hostile
