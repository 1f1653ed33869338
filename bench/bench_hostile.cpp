// The time each hostile input of tests/hostile/hostile_inputs.h takes, beside
// its bound (tests/hostile checks their messages and memory).  A script run
// gets the cancel check of `kolvi-script --timeout 2`; a 6 MB script must
// stop within 2.5 s.  Prints one line per input and "over" for any past
// its bound; exits 1 then.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/hostile/hostile_inputs.h"

int main() {
  char tmpl[] = "/tmp/kolvi-bench-hostile-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  int over = 0;
  std::printf("%-78s %9s %9s\n", "input", "seconds", "bound");
  for (const hostile::Case& c : hostile::Cases()) {
    const std::string path = dir + "/" + c.file;
    hostile::Save(path, c.make());
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto until = start + std::chrono::seconds(2);
    const std::string got = hostile::Run(c, path, [until] { return Clock::now() >= until; });
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    const bool bad = s > c.maxSeconds || got.find(c.expect) == std::string::npos;
    over += bad;
    std::printf("%-78s %9.3f %9.3f%s\n", c.name, s, c.maxSeconds, bad ? "  over" : "");
    if (got.find(c.expect) == std::string::npos) std::printf("    unexpected: %.200s\n", got.c_str());
  }
  std::filesystem::remove_all(dir);
  return over ? 1 : 0;
}
