// Damaged icon files: the reader refuses them, never crashes, leaks or
// hangs; what it reads can be drawn over a canvas.
#include "formats/iconfile.h"
#include "read_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzReader(data, size, [](formats::ByteView d) {
    static const gdi::Bitmap canvas(8, 8, 24, gdi::RGB(255, 255, 255));
    return formats::OpenIconOver(formats::ReadIcon(d), canvas, false);
  });
}
