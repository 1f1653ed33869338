/*
 * Builds folder names as prefixes ending in '/', so a file's path is plain concatenation. For does
 * the work on values passed in, and FromEnvironment only supplies them. ReadPath looks at the disk
 * at each call, so a user's copy written during the run is the one read next.
 */
#include "shell/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kolvi {
namespace {

// An empty name stays empty: a '/' added to it would turn the current folder into the root.
std::string Folder(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // getenv returns null for an unset variable, which must not reach std::string's constructor.
  return v ? v : "";
}

// An XDG base folder: the variable when it is absolute, else home + rest.
std::string Base(const std::string& var, const std::string& home, const char* rest) {
  if (!var.empty() && var[0] == '/') return Folder(var);
  return Folder(home) + rest;
}

}  // namespace

DataPaths DataPaths::For(const std::string& shipped, const std::string& xdgDataHome, const std::string& xdgConfigHome,
                         const std::string& home) {
  DataPaths p;
  p.shipped = Folder(shipped);
  p.userData = Base(xdgDataHome, home, ".local/share/") + "kolvi/";
  p.userConfig = Base(xdgConfigHome, home, ".config/") + "kolvi/";
  return p;
}

DataPaths DataPaths::FromEnvironment(const std::string& shipped) {
  return For(shipped, Env("XDG_DATA_HOME"), Env("XDG_CONFIG_HOME"), Env("HOME"));
}

DataPaths DataPaths::InOneFolder(const std::string& dir) {
  DataPaths p;
  p.shipped = p.userData = p.userConfig = Folder(dir);
  return p;
}

std::string DataPaths::ReadPath(const std::string& name) const {
  std::error_code ec;
  const std::string user = userData + name;
  // With the error code the test does not throw; a failed test counts as no user copy.
  if (std::filesystem::exists(user, ec)) return user;
  return shipped + name;
}

std::string DataPaths::WritePath(const std::string& name) const {
  std::error_code ec;
  if (!userData.empty()) std::filesystem::create_directories(userData, ec);
  return userData + name;
}

}  // namespace kolvi
