// The script library "KolviLib.tip": named script snippets, one per line,
// each the name, "=" and the script with its line breaks written as "~~".
// The list is kept sorted like a sorted list box: whole lines, without
// regard to case.  Reading and writing the file is the host's business;
// this holds the list and its text form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvi::script {

inline constexpr std::string_view kLibraryFileName = "KolviLib.tip";

class ScriptLibrary {
 public:
  // Replaces the list by the lines of a library file (CR LF or LF line
  // ends; empty lines are no entries), sorted.
  void Parse(std::string_view fileText);
  // The whole list as the file holds it: every entry followed by CR LF.
  std::string Serialize() const;

  int Count() const { return int(entries_.size()); }
  const std::string& Entry(int i) const { return entries_[std::size_t(i)]; }
  // The part before the first "=" (the whole line when it has none).
  std::string Name(int i) const;
  // The part after the first "=", with every "~~" turned into CR LF.
  std::string Script(int i) const;

  // Inserts name "=" script at its sorted place and returns that place.
  int Add(std::string_view name, std::string_view script);
  void Delete(int i);
  // Replaces entry i in place: the list is sorted again only on the next
  // Parse, as the list box does.
  void Update(int i, std::string_view name, std::string_view script);

  // An entry line: name, "=", the script with its line breaks (CR LF, LF
  // or CR) written as "~~".  The name goes in as EntryName makes it.
  static std::string MakeEntry(std::string_view name, std::string_view script);
  // The name a typed answer gives: without "=" (which would end the name
  // early and put the rest into the script) and without line breaks (which
  // would split the entry into two lines of the file).
  static std::string EntryName(std::string_view answer);
  // Whole-line order of the list: without regard to ASCII case.
  static bool Before(std::string_view a, std::string_view b);

 private:
  std::vector<std::string> entries_;
};

}  // namespace kolvi::script
