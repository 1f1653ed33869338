// A file of the user's that the program reads whole and writes back whole:
// the script library, the pattern library and every preset file.  One rule
// keeps such a file from being lost: when it exists but cannot be read, or
// what it holds cannot be parsed, it is never written for the rest of the
// session.  The program says once what is wrong (when it reads the file);
// every command that would write it then writes nothing and says why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/data_paths.h"
#include "shell/host.h"

namespace kolvi {

class UserFile {
 public:
  // `what` names the file in messages ("script library"); `name` is its
  // file name in the user's and the shipped folders (DataPaths).
  UserFile(std::string what, std::string name, std::size_t maxBytes = std::size_t(64) << 20)
      : what_(std::move(what)), name_(std::move(name)), maxBytes_(maxBytes) {}

  const std::string& Name() const { return name_; }

  // Reads the user's copy, else the shipped one.  No file at all: "" (the
  // first write makes one).  A file that exists but cannot be read (no
  // permission, a folder, a special file, larger than maxBytes, a read
  // error): no value; the message is shown and writes are refused.
  std::optional<std::string> Read(const DataPaths& paths, Host& host);
  // The caller could not parse what Read gave: the message is shown and
  // writes are refused.
  void Damaged(Host& host, const std::string& why);

  // Whether the file may be written.
  bool Writable() const { return problem_.empty(); }
  // What is wrong with it ("" when nothing).
  const std::string& Problem() const { return problem_; }
  // For a command about to change what it would write: true when it may;
  // otherwise shows why it may not and returns false.
  bool MayWrite(Host& host) const;
  // Writes the text to the user's copy (DataPaths::WritePath) through a
  // temporary file.  False, with the message shown, when writes are
  // refused or the write fails.
  bool Write(const DataPaths& paths, Host& host, std::string_view text) const;

  // The messages, for tests and for callers that report elsewhere.
  std::string ReadMessage() const;
  std::string RefusedMessage() const;

 private:
  void Refuse(Host& host, std::string path, std::string why);

  std::string what_, name_;
  std::size_t maxBytes_;
  std::string readPath_;  // where Read found the file
  std::string problem_, problemPath_;
};

// The name a typed answer gives an entry of such a file of "name=..."
// lines: without "=" (which would end the name early and put the rest into
// the values) and without line breaks (which would split the entry into
// two lines of the file).
std::string EntryNameOf(std::string_view answer);

}  // namespace kolvi
