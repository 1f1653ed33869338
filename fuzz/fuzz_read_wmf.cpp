// Damaged WMF files: the size is read or refused, the records play onto a
// small canvas without a crash, leak or hang.
#include "formats/metafile.h"
#include "read_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzReader(data, size, [](formats::ByteView d) {
    formats::WmfSize(d);
    gdi::Bitmap canvas(48, 32, 24, gdi::RGB(255, 255, 255));
    formats::PlayWmf(d, canvas);
    return canvas;
  });
}
