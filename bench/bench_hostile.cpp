// The time each hostile input of tests/hostile/hostile_inputs.h takes, beside
// its bound (tests/hostile checks their messages and memory).  A script run
// gets the cancel check of `kolvi-script --timeout 2`; a 6 MB script must
// stop within 2.5 s, and so must the program kolvi-script itself on it.
// Prints one line per input and "over" for any past its bound; exits 1
// then.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
#ifdef KOLVI_SCRIPT_PROGRAM
  // The same 6 MB script through the program itself: `--timeout 2` ends it
  // (exit 1, "stopped after 2 s", no picture written) within 2.5 s.
  {
    const std::string script = dir + "/slow-cli.kvs", out = dir + "/slow-cli.png", err = dir + "/slow-cli.err";
    hostile::Save(script, hostile::SlowSearchScript());
    const std::string command = std::string("'") + KOLVI_SCRIPT_PROGRAM + "' '" + script + "' -o '" + out +
                                "' --size 64x64 --timeout 2 2>'" + err + "'";
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 1 && said.find("stopped after 2 s") != std::string::npos &&
                    !std::filesystem::exists(out);
    const bool bad = s > 2.5 || !ok;
    over += bad;
    std::printf("%-78s %9.3f %9.3f%s\n", "kolvi-script --timeout 2 on the 6 MB script (the program, start to exit)", s,
                2.5, bad ? "  over" : "");
    if (!ok) std::printf("    unexpected: status %d, %.200s\n", status, said.c_str());
  }
#endif
  std::filesystem::remove_all(dir);
  return over ? 1 : 0;
}
