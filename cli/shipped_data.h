// Where the command-line programs find the program's shipped data (the
// presets files): the installed share/kolvi beside their bin folder, or,
// for a program in the build tree, the data folder of the source tree it
// was built from.  The user's own copies come first (DataPaths).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kolvicli {

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The folder of the running program, with a trailing "/".
inline std::string ProgramDir() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, std::size_t(n));
  return p.substr(0, p.find_last_of('/') + 1);
}

inline std::string ShippedDataDir() {
  const std::string dir = ProgramDir();
#ifdef KOLVI_INSTALLED_DATA
  const std::string installed = dir + KOLVI_INSTALLED_DATA + "/";
#else
  const std::string installed = dir + "../share/kolvi/";
#endif
  if (Exists(installed + "Kolvi.html")) return installed;
#if defined(KOLVI_DATA_DIR) && defined(KOLVI_BUILD_DIR)
  char real[4096];
  const std::string build = ::realpath(KOLVI_BUILD_DIR, real) ? std::string(real) + "/" : std::string();
  const std::string self = ::realpath(dir.c_str(), real) ? std::string(real) + "/" : dir;
  if (!build.empty() && self.compare(0, build.size(), build) == 0) return std::string(KOLVI_DATA_DIR) + "/";
#endif
  return installed;
}

}  // namespace kolvicli
