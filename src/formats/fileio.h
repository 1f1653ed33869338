// Whole-file reading and the safe replacing write every save goes through.
#pragma once

#include <string>

#include "formats/bytes.h"

namespace formats {

// Largest image file we read.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

// The file's bytes.  Throws FormatError with the system's reason.
Bytes ReadWholeFile(const std::string& path);
// Writes the bytes to a temporary file in the target's folder, flushes it
// and renames it over the target.  On any error the temporary file is
// removed, the target is untouched and FormatError says why.  A new file
// gets the usual permissions (0666 less the umask); an existing one keeps
// its own, and one we may not write is refused.
void ReplaceFile(const std::string& path, ByteView bytes);

}  // namespace formats
