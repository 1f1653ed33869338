// A small ini file: "[Section]" headers and "Key=Value" lines; sections and
// keys are found without regard to case; lines it does not understand are
// kept as they are when the file is written back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kolvi {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // The largest ini file read: settings are a few lines, and a larger file
  // is not ours to parse.
  static constexpr std::size_t kMaxIniBytes = std::size_t(1) << 20;
  // Reads the file; a missing file gives an empty ini.  False with a
  // message (and an empty ini) when it exists but cannot be read, is not a
  // regular file, or is larger than kMaxIniBytes.
  bool Load(std::string* error = nullptr);
  // Writes through a temporary file beside the target (formats::ReplaceFile).
  bool Save(std::string* error = nullptr) const;

  void Parse(const std::string& text);
  std::string Text() const;

  bool HasKey(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Whole-text integers only (C locale); anything else gives def.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);

 private:
  struct Line {
    std::string text;     // the line as read (comments, blanks)
    std::string section;  // non-empty for a "[Section]" header
    std::string key, value;
    bool isPair = false;
  };
  int FindSection(const std::string& section) const;
  int FindKey(const std::string& section, const std::string& key) const;

  std::string path_;
  std::vector<Line> lines_;
};

}  // namespace kolvi
