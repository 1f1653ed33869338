// The hostile inputs of hostile_inputs.h: each gives its message and stays
// within its memory bound (allocations counted, not time: the times are
// bench/bench_hostile's).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "alloc_count.h"
#include "hostile_inputs.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/kolvi-hostile-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(Hostile, EveryInputGivesItsMessageWithinItsMemory) {
  TempDir dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.file;
    Save(path, c.make());
    // A cancel check that says stop after some looks: a run that never
    // looked at it would not end.
    int looks = 0;
    kolvi::script::CancelCheck cancel = [&looks] { return ++looks > 100; };
    MarkPeak();
    const long long before = HeldBytes();
    const std::string got = hostile::Run(c, path, cancel);
    const long long used = PeakBytes() - before;
    const long long input = (long long)fs::file_size(path);
    EXPECT_NE(got.find(c.expect), std::string::npos) << got;
    EXPECT_LE(used, c.maxBytes) << "allocated " << (used >> 10) << " KB for " << (input >> 10) << " KB";
    std::printf("%-75s %8lld KB for %7lld KB\n", c.name, used >> 10, input >> 10);
    if (c.kind == Kind::RunScript) {
      EXPECT_LE(got.size(), 200u) << "a message that floods";
    }
  }
}

}  // namespace
}  // namespace hostile
