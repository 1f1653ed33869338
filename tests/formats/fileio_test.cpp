// Saving over what is not a plain file: a symbolic link is followed, a pipe,
// a device or a socket is refused, a file in a folder we may not write is
// written in place.  Reading a named pipe does not wait for a writer; a
// device is not read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "formats/fileio.h"

using namespace formats;

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/kolvi-fileio-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    ::chmod(path_.c_str(), 0700);
    fs::remove_all(path_);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string S(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Runs f as a user without privileges (in a child process when we are the
// superuser, who may write every file); its result.
bool AsPlainUser(const std::function<bool()>& f) {
  if (::geteuid() != 0) return f();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(f() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplaceFile, SymbolicLinkIsFollowedAndKept) {
  TempDir dir;
  fs::create_directory(dir / "real");
  ReplaceFile(dir / "real/pic.bmp", B("old"));
  fs::create_symlink("real/pic.bmp", dir / "link.bmp");
  ReplaceFile(dir / "link.bmp", B("new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.bmp"));
  EXPECT_EQ(S(ReadWholeFile(dir / "real/pic.bmp")), "new");
  // A link to a file not made yet makes it; a chain of links too.
  fs::create_symlink("real/later.bmp", dir / "dangling.bmp");
  fs::create_symlink("dangling.bmp", dir / "chain.bmp");
  ReplaceFile(dir / "chain.bmp", B("made"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain.bmp"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.bmp"));
  EXPECT_EQ(S(ReadWholeFile(dir / "real/later.bmp")), "made");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"chain.bmp", "dangling.bmp", "link.bmp", "real"}));
  // A loop of links is refused.
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_THROW(ReplaceFile(dir / "loop1", B("x")), FormatError);
}

TEST(ReplaceFile, PipesDevicesAndSocketsAreRefused) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir / "sock.bmp";
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sockPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  fs::create_symlink("/dev/null", dir / "null.bmp");
  const std::pair<std::string, const char*> cases[] = {
      {dir / "pipe.bmp", "named pipe"}, {sockPath, "socket"}, {"/dev/null", "device"}, {dir / "null.bmp", "device"}};
  for (const auto& [path, kind] : cases) {
    SCOPED_TRACE(path);
    try {
      ReplaceFile(path, B("picture"));
      ADD_FAILURE() << "written";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(kind), std::string::npos) << e.what();
    }
  }
  ::close(sock);
  // Nothing took their place.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.bmp"));
  EXPECT_TRUE(fs::is_socket(sockPath));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"null.bmp", "pipe.bmp", "sock.bmp"}));
}

TEST(ReadWholeFile, NamedPipeIsReadWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string pipe = dir / "pipe.bmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // Should the read wait for a writer, this one opens the pipe after a
  // while (which frees it) and says so.
  std::atomic<bool> waited{false};
  std::thread rescue([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no one reads
    if (fd >= 0) {
      waited = true;
      ::close(fd);
    }
  });
  // No program writes it: nothing is there.
  EXPECT_TRUE(ReadWholeFile(pipe).empty());
  rescue.join();
  EXPECT_FALSE(waited);
  // One that does: what it wrote, to its end.  A writer that came just as
  // a look ended finds no reader and writes again.
  ::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    const std::string text(100000, 'p');
    for (bool done = false; !done;) {
      const int fd = ::open(pipe.c_str(), O_WRONLY);
      if (fd < 0) return;
      done = true;
      for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) {
          done = false;
          break;
        }
        at += std::size_t(n);
      }
      ::close(fd);
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Bytes got;
  for (int i = 0; i < 500 && got.empty(); ++i) {
    got = ReadWholeFile(pipe);
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  writer.join();
  EXPECT_EQ(got.size(), 100000u);
}

TEST(ReadWholeFile, DevicesAreRefusedBeforeAnyRead) {
  TempDir dir;
  fs::create_symlink("/dev/zero", dir / "zero.bmp");
  for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null"), dir / "zero.bmp"}) {
    SCOPED_TRACE(path);
    try {
      ReadWholeFile(path);
      ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("device"), std::string::npos) << e.what();
    }
  }
}

TEST(ReplaceFile, WritableFileInAFolderWeMayNotWriteIsWrittenInPlace) {
  TempDir dir;
  const std::string target = dir / "keep.bmp";
  ReplaceFile(target, B("an old picture, longer than the new one"));
  ::chmod(target.c_str(), 0666);
  ::chmod(dir.Path().c_str(), 0555);
  // Shorter and then longer than before; a file we may not write stays.
  EXPECT_TRUE(AsPlainUser([&] {
    try {
      ReplaceFile(target, B("new"));
      if (S(ReadWholeFile(target)) != "new") return false;
      ReplaceFile(target, B("a new picture, longer than the old one was"));
      return S(ReadWholeFile(target)) == "a new picture, longer than the old one was";
    } catch (const FormatError&) {
      return false;
    }
  }));
  EXPECT_EQ(S(ReadWholeFile(target)), "a new picture, longer than the old one was");
  ::chmod(target.c_str(), 0444);
  EXPECT_TRUE(AsPlainUser([&] {
    try {
      ReplaceFile(target, B("x"));
      return false;
    } catch (const FormatError&) {
      return S(ReadWholeFile(target)) == "a new picture, longer than the old one was";
    }
  }));
  ::chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"keep.bmp"});
}

}  // namespace
