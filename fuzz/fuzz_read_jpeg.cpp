// Damaged JPEG files: the reader refuses them, never crashes, leaks or hangs.
#include "formats/jpegfile.h"
#include "read_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzReader(data, size, formats::ReadJpeg);
}
