// Damaged WMF files: the size is read or refused, the records play onto a
// small canvas without a crash, leak or hang.
#include "formats/metafile.h"
#include "read_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzMetafile(data, size, formats::WmfSize, formats::PlayWmf);
}
