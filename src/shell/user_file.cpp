/*
 * Loads a whole text file from the user's folder or, when it is missing there, from the shipped
 * one, and writes it back. The first failure, whether found by Read or reported by the caller
 * through Damaged, is recorded in problem_ by Refuse. From then on MayWrite, which Write asks
 * first, turns down each write. Nothing here clears problem_, so the refusal lasts as long as the
 * object.
 */
#include "shell/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/bytes.h"
#include "formats/fileio.h"

namespace kolvi {
namespace {

// Missing lets Read go on to the next folder; Failed stops it there and blocks writing.
enum class Found { Missing, Read, Failed };

// Reads a whole regular file; Missing when there is no file there at all.
Found ReadFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR means that a folder in the path is really a file, so the file cannot exist there
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return Found::Missing;
    why = std::strerror(errno);
    return Found::Failed;
  }
  if (S_ISDIR(st.st_mode)) {
    why = "it is a folder";
    return Found::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
    return Found::Failed;
  }
  if (std::size_t(st.st_size) > maxBytes) {
    why = "it is larger than " + std::to_string(maxBytes >> 20) + " MB";
    return Found::Failed;
  }
  try {
    formats::Bytes b = formats::ReadWholeFile(path);
    // Checked again because the file may have grown since stat; the first check avoids loading a
    // file already known to be too large.
    if (b.size() > maxBytes) {
      why = "it is larger than " + std::to_string(maxBytes >> 20) + " MB";
      return Found::Failed;
    }
    text.assign(reinterpret_cast<const char*>(b.data()), b.size());
    return Found::Read;
  } catch (const std::exception& e) {
    why = e.what();
    return Found::Failed;
  }
}

}  // namespace

std::optional<std::string> UserFile::Read(const DataPaths& paths, Host& host) {
  // The user's copy first: one that exists but cannot be read must not be
  // passed over for the shipped one, or the next write would replace it.
  for (const std::string& path : {paths.userData + name_, paths.Shipped(name_)}) {
    std::string text, why;
    switch (ReadFile(path, maxBytes_, text, why)) {
      case Found::Missing: continue;
      case Found::Read: readPath_ = path; return text;
      case Found::Failed: Refuse(host, path, why); return std::nullopt;
    }
  }
  // No file in either folder is not a failure: the empty text leaves problem_ unset, so writing
  // stays allowed. A caller must tell it from nullopt.
  return std::string();
}

void UserFile::Damaged(Host& host, const std::string& why) {
  // readPath_ is empty until a Read has succeeded; the bare name stands in for it then.
  Refuse(host, readPath_.empty() ? name_ : readPath_, why);
}

void UserFile::Refuse(Host& host, std::string path, std::string why) {
  // The first problem is kept, so later messages go on naming the original cause.
  if (!problem_.empty()) return;  // said once
  problemPath_ = std::move(path);
  problem_ = std::move(why);
  host.ShowMessage(ReadMessage());
}

std::string UserFile::ReadMessage() const {
  return "The " + what_ + " \"" + problemPath_ + "\" cannot be read: " + problem_ +
         ". It is kept as it is: changes to it are not saved until the program starts again.";
}

std::string UserFile::RefusedMessage() const {
  return "The " + what_ + " \"" + problemPath_ + "\" was not changed: it could not be read (" + problem_ +
         "), and writing it would lose what it holds.";
}

bool UserFile::MayWrite(Host& host) const {
  if (problem_.empty()) return true;
  host.ShowMessage(RefusedMessage());
  return false;
}

bool UserFile::Write(const DataPaths& paths, Host& host, std::string_view text) const {
  if (!MayWrite(host)) return false;
  const std::string path = paths.WritePath(name_);
  try {
    formats::ReplaceFile(path, formats::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    host.ShowMessage("Cannot create file \"" + path + "\". " + e.what());
    return false;
  }
  return true;
}

std::string EntryNameOf(std::string_view answer) {
  std::string name;
  name.reserve(answer.size());
  for (char c : answer)
    if (c != '=' && c != '\r' && c != '\n') name += c;
  return name;
}

}  // namespace kolvi
