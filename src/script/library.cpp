/*
 * Keeps the library as a sorted list of text lines and converts between a line and its name and
 * script. Parse and Serialize move the whole list in and out of its file form, while MakeEntry
 * packs one entry that Name and Script later take apart at the first "=". Parse and Add share the
 * order given by Before, so an added entry lands where a reload would put it.
 */
#include "script/library.h"

#include <algorithm>

#include "shell/user_file.h"

namespace kolvi::script {

namespace {

// A character's place in the list order: signs and spaces first, then
// digits, then letters without regard to case, then everything else.
int SortKey(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  // The offsets keep the groups apart, as c is at most 0xFF: "Z" gives 0x35A, still below 0x400.
  if (c >= 'A' && c <= 'Z') return 0x300 + c;
  if (c >= '0' && c <= '9') return 0x200 + c;
  if (c < 0x80) return 0x100 + c;
  return 0x400 + c;
}

}  // namespace

bool ScriptLibrary::Before(std::string_view a, std::string_view b) {
  // The "=" takes part in the order: "ab c=" comes before "ab=", since a space (0x120) ranks below
  // "=" (0x13D).
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return SortKey(static_cast<unsigned char>(x)) < SortKey(static_cast<unsigned char>(y));
  });
}

void ScriptLibrary::Parse(std::string_view text) {
  entries_.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) entries_.emplace_back(text.substr(at, end - at));
    // Steps over one CR, LF or CR LF, so each round moves forward even when the line was empty.
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  // Stable, so lines that differ only in case keep their file order.
  std::stable_sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) { return Before(a, b); });
}

std::string ScriptLibrary::Serialize() const {
  std::string out;
  for (const std::string& e : entries_) {
    out += e;
    out += "\r\n";
  }
  return out;
}

std::string ScriptLibrary::Name(int i) const {
  const std::string& e = Entry(i);
  std::size_t eq = e.find('=');
  return eq == std::string::npos ? e : e.substr(0, eq);
}

std::string ScriptLibrary::Script(int i) const {
  const std::string& e = Entry(i);
  std::size_t eq = e.find('=');
  std::string_view body = eq == std::string::npos ? std::string_view(e) : std::string_view(e).substr(eq + 1);
  std::string out;
  out.reserve(body.size());
  for (std::size_t k = 0; k < body.size(); ++k) {
    // Pairs are taken from the left: "a~~~b" gives "a", a line break, then "~b".
    if (body[k] == '~' && k + 1 < body.size() && body[k + 1] == '~') {
      out += "\r\n";
      ++k;
    } else {
      out += body[k];
    }
  }
  return out;
}

std::string ScriptLibrary::EntryName(std::string_view answer) { return EntryNameOf(answer); }

std::string ScriptLibrary::MakeEntry(std::string_view name, std::string_view script) {
  std::string out = EntryName(name);
  out += '=';
  for (std::size_t k = 0; k < script.size(); ++k) {
    char c = script[k];
    if (c == '\r' || c == '\n') {
      out += "~~";
      // CR LF is one break, so its LF must not add a second "~~".
      if (c == '\r' && k + 1 < script.size() && script[k + 1] == '\n') ++k;
    } else {
      out += c;
    }
  }
  return out;
}

int ScriptLibrary::Add(std::string_view name, std::string_view script) {
  std::string e = MakeEntry(name, script);
  auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                             [](const std::string& a, const std::string& b) { return Before(a, b); });
  // Taken before the insert, which may invalidate the iterator.
  const int index = int(at - entries_.begin());
  entries_.insert(at, std::move(e));
  return index;
}

void ScriptLibrary::Delete(int i) {
  // An index outside the list, such as -1 for no selection, changes nothing.
  if (i >= 0 && i < Count()) entries_.erase(entries_.begin() + i);
}

void ScriptLibrary::Update(int i, std::string_view name, std::string_view script) {
  if (i >= 0 && i < Count()) entries_[std::size_t(i)] = MakeEntry(name, script);
}

}  // namespace kolvi::script
