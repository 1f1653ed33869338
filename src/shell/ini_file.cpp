#include "shell/ini_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/prompt.h"

namespace kolvi {
namespace {

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IniFile::Load(std::string* error) {
  lines_.clear();
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    if (errno == ENOENT || errno == 0) return true;
    if (error) *error = "Cannot read " + path_ + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "Cannot read " + path_;
    return false;
  }
  Parse(ss.str());
  return true;
}

void IniFile::Parse(const std::string& text) {
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line l;
    l.text = raw;
    std::string t = Trim(raw);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      l.section = Trim(t.substr(1, t.size() - 2));
    } else if (!t.empty() && t[0] != ';' && t.find('=') != std::string::npos) {
      std::size_t eq = t.find('=');
      l.key = Trim(t.substr(0, eq));
      l.value = Trim(t.substr(eq + 1));
      l.isPair = !l.key.empty();
    }
    lines_.push_back(std::move(l));
  }
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    if (!l.section.empty()) out += "[" + l.section + "]";
    else if (l.isPair) out += l.key + "=" + l.value;
    else out += l.text;
    out += "\n";
  }
  return out;
}

bool IniFile::Save(std::string* error) const {
  std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (error) *error = "Cannot write " + path_ + ": " + std::strerror(errno);
      return false;
    }
    out << Text();
    out.flush();
    if (!out) {
      if (error) *error = "Cannot write " + path_;
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    if (error) *error = "Cannot write " + path_ + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

int IniFile::FindSection(const std::string& section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!lines_[i].section.empty() && SameText(lines_[i].section, section)) return int(i);
  return -1;
}

int IniFile::FindKey(const std::string& section, const std::string& key) const {
  int s = FindSection(section);
  if (s < 0) return -1;
  for (std::size_t i = std::size_t(s) + 1; i < lines_.size() && lines_[i].section.empty(); ++i)
    if (lines_[i].isPair && SameText(lines_[i].key, key)) return int(i);
  return -1;
}

bool IniFile::HasKey(const std::string& section, const std::string& key) const {
  return FindKey(section, key) >= 0;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  int i = FindKey(section, key);
  return i < 0 ? def : lines_[std::size_t(i)].value;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  int v = 0;
  return ParseInt(ReadString(section, key, ""), &v) ? v : def;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  int i = FindKey(section, key);
  if (i >= 0) {
    lines_[std::size_t(i)].value = value;
    return;
  }
  Line pair;
  pair.key = key;
  pair.value = value;
  pair.isPair = true;
  int s = FindSection(section);
  if (s < 0) {
    Line head;
    head.section = section;
    lines_.push_back(head);
    lines_.push_back(pair);
    return;
  }
  // After the last key of the section (before trailing blank lines).
  std::size_t at = std::size_t(s) + 1;
  for (std::size_t j = at; j < lines_.size() && lines_[j].section.empty(); ++j)
    if (lines_[j].isPair) at = j + 1;
  lines_.insert(lines_.begin() + std::ptrdiff_t(at), pair);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace kolvi
