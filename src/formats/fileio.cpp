#include "formats/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace formats {

namespace {

std::string SystemReason() { return std::strerror(errno); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports a failed close (a late write error).
  bool Close() { int fd = fd_; fd_ = -1; return ::close(fd) == 0; }

 private:
  int fd_;
};

}  // namespace

Bytes ReadWholeFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw FormatError(SystemReason());
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) throw FormatError(SystemReason());
  if (S_ISDIR(st.st_mode)) throw FormatError("is a folder");
  if (st.st_size < 0 || std::size_t(st.st_size) > kMaxFileBytes) throw FormatError("file too large");
  Bytes data;
  data.reserve(std::size_t(st.st_size));
  std::uint8_t buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FormatError(SystemReason());
    }
    if (n == 0) break;
    if (data.size() + std::size_t(n) > kMaxFileBytes) throw FormatError("file too large");
    data.insert(data.end(), buf, buf + n);
  }
  return data;
}

void ReplaceFile(const std::string& target, ByteView bytes) {
  // Through a symbolic link we replace the file it names, not the link.
  std::string path = target;
  if (char* real = ::realpath(target.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  std::string tmp;
  {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    tmp = dir + "." + base + ".XXXXXX";
  }
  Fd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) throw FormatError(SystemReason());
  auto fail = [&](const std::string& why) {
    ::unlink(tmp.c_str());
    throw FormatError(why);
  };
  struct stat st;
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail("is a folder");
    // The rename could replace a file we may not write; refuse as a write
    // into it would.
    if (::access(path.c_str(), W_OK) != 0) fail(SystemReason());
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd.get(), mode) != 0) fail(SystemReason());
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(SystemReason());
    }
    done += std::size_t(n);
  }
  if (::fsync(fd.get()) != 0 && errno != EINVAL) fail(SystemReason());
  if (!fd.Close()) fail(SystemReason());
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail(SystemReason());
}

}  // namespace formats
