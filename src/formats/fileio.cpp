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
  // Opened without waiting: a named pipe that no program writes would
  // otherwise hold the open (and the program) until one does.  The reads
  // then wait as usual, so a pipe that is written is read to its end.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw FormatError(SystemReason());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FormatError(SystemReason());
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) throw FormatError(SystemReason());
  if (S_ISDIR(st.st_mode)) throw FormatError("is a folder");
  // A device holds no picture, and one like /dev/zero never ends.
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) throw FormatError("is a device, not a file");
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

namespace {

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save to `target` replaces: through symbolic links the file
// they name, which need not exist yet.
std::string FollowLinks(const std::string& target) {
  if (char* real = ::realpath(target.c_str(), nullptr)) {
    std::string path = real;
    std::free(real);
    return path;
  }
  // A link to a file still to be made: follow it by hand, as opening it
  // for writing would.
  std::string path = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string to(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n <= 0 || std::size_t(n) >= to.size()) return path;
    to.resize(std::size_t(n));
    path = to[0] == '/' ? to : Folder(path) + to;
  }
  throw FormatError("too many levels of symbolic links");
}

// What a special file in the target's place is.
const char* SpecialKind(mode_t m) {
  if (S_ISFIFO(m)) return "it is a named pipe, not a regular file";
  if (S_ISCHR(m) || S_ISBLK(m)) return "it is a device, not a regular file";
  if (S_ISSOCK(m)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

void WriteAll(int fd, ByteView bytes, off_t at = 0) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FormatError(SystemReason());
    }
    done += std::size_t(n);
  }
}

// A file we may write in a folder we may not: no temporary file can be
// made beside it, so the bytes (all of them already encoded) go into the
// file itself.  The room is claimed first, so a full disk leaves the old
// contents.
void WriteInPlace(const std::string& path, ByteView bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (fd.get() < 0) throw FormatError(SystemReason());
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) throw FormatError(SystemReason());
  if (!S_ISREG(st.st_mode)) throw FormatError(SpecialKind(st.st_mode));
  if (off_t(bytes.size()) > st.st_size) {
    const int e = ::posix_fallocate(fd.get(), 0, off_t(bytes.size()));
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
      const int undone = ::ftruncate(fd.get(), st.st_size);  // as it was, should the claim have grown it
      (void)undone;
      errno = e;
      throw FormatError(SystemReason());
    }
  }
  WriteAll(fd.get(), bytes);
  if (::ftruncate(fd.get(), off_t(bytes.size())) != 0) throw FormatError(SystemReason());
  if (::fsync(fd.get()) != 0 && errno != EINVAL) throw FormatError(SystemReason());
  if (!fd.Close()) throw FormatError(SystemReason());
}

}  // namespace

void ReplaceFile(const std::string& target, ByteView bytes) {
  // Through a symbolic link we replace the file it names, not the link.
  const std::string path = FollowLinks(target);
  struct stat st;
  mode_t mode;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw FormatError("is a folder");
    // A pipe, a device or a socket is not replaced by a file, nor written.
    if (!S_ISREG(st.st_mode)) throw FormatError(SpecialKind(st.st_mode));
    // The rename could replace a file we may not write; refuse as a write
    // into it would.
    if (::access(path.c_str(), W_OK) != 0) throw FormatError(SystemReason());
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string tmp = Folder(path) + "." + path.substr(Folder(path).size()) + ".XXXXXX";
  Fd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) {
    if ((errno == EACCES || errno == EPERM) && exists) return WriteInPlace(path, bytes);
    throw FormatError(SystemReason());
  }
  auto fail = [&](const std::string& why) {
    ::unlink(tmp.c_str());
    throw FormatError(why);
  };
  if (::fchmod(fd.get(), mode) != 0) fail(SystemReason());
  try {
    WriteAll(fd.get(), bytes);
  } catch (const FormatError& e) {
    fail(e.what());
  }
  if (::fsync(fd.get()) != 0 && errno != EINVAL) fail(SystemReason());
  if (!fd.Close()) fail(SystemReason());
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail(SystemReason());
}

}  // namespace formats
