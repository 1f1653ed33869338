// What the targets for the user's files share: a folder of the run's own
// (in memory where there is room, every write being flushed to its disk),
// removed at the end, and a whole file read back.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzzfiles {

// The folder, with a "/" at its end; `tag` names it ("kolvi-fuzz-TAG-...").
inline const std::string& Folder(const char* tag) {
  struct TempFolder {
    std::string path;
    explicit TempFolder(const char* t) {
      std::string shm = std::string("/dev/shm/kolvi-fuzz-") + t + "-XXXXXX";
      std::string tmp = std::string("/tmp/kolvi-fuzz-") + t + "-XXXXXX";
      const char* d = ::mkdtemp(shm.data());
      if (!d) d = ::mkdtemp(tmp.data());
      if (!d) std::abort();
      path = std::string(d) + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
  };
  static const TempFolder folder(tag);
  return folder.path;
}

inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzzfiles
