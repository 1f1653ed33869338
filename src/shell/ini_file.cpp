/*
 * Keeps a settings file as a list of lines, so that it can be edited and written back without
 * losing comments or blank lines. Load reads the whole file under a size limit and hands the text
 * to Parse, which sorts each line into header, pair or plain text. The readers and writers all
 * look lines up through FindSection and FindKey on that list. Text turns the list back into a
 * file, and Save writes it out. Changes stay in memory until Save is called.
 */
#include "shell/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <sstream>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "shell/prompt.h"

namespace kolvi {
namespace {

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Folds only ASCII a-z, independent of the locale: "Pen" matches "PEN", but bytes outside that
// range, such as those of an accented letter in UTF-8, must be identical.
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
  auto fail = [&](const std::string& why) {
    if (error) *error = "Cannot read " + path_ + ": " + why;
    return false;
  };
  // Not blocking: a FIFO in the file's place must not hang the start.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A missing file, or a path that runs through something that is not a directory, counts as
  // success: the caller gets an empty ini and its own defaults.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? true : fail(std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st;
  // Checked on the open descriptor rather than the path, so the file examined is the file that
  // gets read.
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  auto tooLarge = [&] {
    if (error)
      *error = "The settings file " + path_ + " is larger than " + std::to_string(kMaxIniBytes >> 20) +
               " MB; it was ignored and is left as it is.";
    return false;
  };
  if (std::uintmax_t(st.st_size) > kMaxIniBytes) return tooLarge();
  std::string text;
  char buf[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    if (text.size() + std::size_t(n) > kMaxIniBytes) return tooLarge();  // it grew while we read
    text.append(buf, std::size_t(n));
  }
  Parse(text);
  return true;
}

void IniFile::Parse(const std::string& text) {
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // CR LF line ends, and stray CRs before them (which a write would
    // turn into line ends of their own).
    while (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line l;
    l.text = raw;
    std::string t = Trim(raw);
    // "[]" or "[ ]" yields an empty name, so the line is kept as plain text and does not end the
    // section above it.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      l.section = Trim(t.substr(1, t.size() - 2));
    } else if (!t.empty() && t[0] != ';' && t.find('=') != std::string::npos) {
      // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A line like "=x" has no
      // key and stays plain text.
      std::size_t eq = t.find('=');
      l.key = Trim(t.substr(0, eq));
      l.value = Trim(t.substr(eq + 1));
      l.isPair = !l.key.empty();
    }
    lines_.push_back(std::move(l));
  }
}

// Headers and pairs are rebuilt from their trimmed parts, so " Size = 5 " comes back as "Size=5",
// while other lines come back as read. The last line gains a line end if it had none.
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
  const std::string text = Text();
  try {
    formats::ReplaceFile(path_, formats::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    if (error) *error = "Cannot write " + path_ + ": " + e.what();
    return false;
  }
  return true;
}

// The first match wins: if a section appears twice, keys under the second header are never found.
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
  // The empty default sends a missing key down the same path as a value that does not parse.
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
