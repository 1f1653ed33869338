// A small ini file: "[Section]" headers and "Key=Value" lines; sections and
// keys are found without regard to case; lines it does not understand are
// kept as they are when the file is written back.
#pragma once

#include <string>
#include <vector>

namespace kolvi {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Reads the file; a missing file gives an empty ini.  False with a
  // message when it exists but cannot be read.
  bool Load(std::string* error = nullptr);
  // Writes through a temporary file beside the target.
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
