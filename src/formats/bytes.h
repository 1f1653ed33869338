// Little-endian byte reading and writing for the image file codecs, and the
// error every reader throws for a damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gdi/error.h"

namespace formats {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// A file that cannot be read or written; the text says why, in a few words
// ("truncated file", "unsupported compression 7").  The caller adds the
// file name.
class FormatError : public gdi::Error {
 public:
  explicit FormatError(const std::string& what) : gdi::Error(what) {}
};

// Reads little-endian values at a position; every read past the end throws
// FormatError("truncated file").
class ByteReader {
 public:
  explicit ByteReader(ByteView data, std::size_t pos = 0) : data_(data), pos_(pos) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Left() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  void Seek(std::size_t pos) { pos_ = pos; }
  void Skip(std::size_t n) { Need(n); pos_ += n; }
  void Need(std::size_t n) const {
    if (pos_ > data_.size() || data_.size() - pos_ < n) throw FormatError("truncated file");
  }

  std::uint8_t U8() { Need(1); return data_[pos_++]; }
  std::uint16_t U16() { Need(2); std::uint16_t v = std::uint16_t(data_[pos_] | data_[pos_ + 1] << 8); pos_ += 2; return v; }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = std::uint32_t(data_[pos_]) | std::uint32_t(data_[pos_ + 1]) << 8 |
                      std::uint32_t(data_[pos_ + 2]) << 16 | std::uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  std::int16_t S16() { return std::int16_t(U16()); }
  std::int32_t S32() { return std::int32_t(U32()); }
  // n bytes from the current position.
  ByteView Take(std::size_t n) { Need(n); ByteView v = data_.subspan(pos_, n); pos_ += n; return v; }

 private:
  ByteView data_;
  std::size_t pos_;
};

class ByteWriter {
 public:
  Bytes& Data() { return out_; }
  std::size_t Size() const { return out_.size(); }
  void U8(unsigned v) { out_.push_back(std::uint8_t(v)); }
  void U16(unsigned v) { U8(v & 255); U8((v >> 8) & 255); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
  void S32(std::int32_t v) { U32(std::uint32_t(v)); }
  void Append(ByteView v) { out_.insert(out_.end(), v.begin(), v.end()); }
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  // Overwrites a 32-bit value written earlier.
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  }

 private:
  Bytes out_;
};

// Refuses a picture size before anything is allocated: sizes of 0 or below,
// a size outside the canvas limits (formats/limits.h, with their message),
// a buffer past the bitmap cap, or more pixels than `maxPixelsPerByte` times
// the bytes the file holds (no real file of the format compresses better;
// the limit keeps a tiny damaged file from asking for gigabytes).
void CheckPictureSize(long long width, long long height, int bpp, std::size_t fileBytes,
                      long long maxPixelsPerByte);

}  // namespace formats
