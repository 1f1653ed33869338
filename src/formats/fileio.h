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
// its own, and one we may not write is refused.  A symbolic link is
// followed: the file it names is replaced (or made) and the link stays.  A
// named pipe, a device or a socket in the target's place is refused.  A
// file we may write in a folder we may not (no temporary file can go
// there) is written in place, its room claimed before its bytes change;
// the bytes are the whole encoded file, ready before anything is written.
void ReplaceFile(const std::string& path, ByteView bytes);

}  // namespace formats
