// Where the program finds its files.  What ships with the program (the
// help page, the shipped script library, patterns and presets) is read-only
// and stays where it was installed, or in the source tree's data folder.
// Every file the program writes (the script library, patterns, presets, the
// ini file) goes to the user's folders, following the XDG base directories:
// $XDG_DATA_HOME/kolvi (else ~/.local/share/kolvi) for data, and
// $XDG_CONFIG_HOME/kolvi (else ~/.config/kolvi) for the ini file.  A file
// the user has a copy of is read from there; until then the shipped copy is
// read.  So running from a build tree never changes the repository.
#pragma once

#include <string>

namespace kolvi {

inline constexpr const char* kIniName = "Kolvi22h.ini";

struct DataPaths {
  std::string shipped;     // each ends in '/'; empty: the current folder
  std::string userData;
  std::string userConfig;

  // The folders for this user; a relative XDG variable is ignored, as the
  // XDG rules say.
  static DataPaths For(const std::string& shipped, const std::string& xdgDataHome, const std::string& xdgConfigHome,
                       const std::string& home);
  // The same from this process's environment.
  static DataPaths FromEnvironment(const std::string& shipped);
  // All three in one folder (tests, portable runs).
  static DataPaths InOneFolder(const std::string& dir);

  // A shipped, read-only file.
  std::string Shipped(const std::string& name) const { return shipped + name; }
  // A file the program reads and writes back: the user's copy when there is
  // one, else the shipped one.
  std::string ReadPath(const std::string& name) const;
  // Where such a file is written: the user's data folder, made when it is
  // missing (a folder that cannot be made shows in the write's error).
  std::string WritePath(const std::string& name) const;
  std::string IniPath() const { return userConfig + kIniName; }
};

}  // namespace kolvi
