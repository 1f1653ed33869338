// The replayer's exit codes and messages follow the reference renderer's.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the gdiscript program on small scripts and checks its exit status and what it prints.
// Replay writes the script to a file, runs the program through the shell with both output streams
// sent to files, and reads those back with Slurp into a Replayed. The cases share one temporary
// directory, so they must run one after another.
struct Replayed {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

Replayed Replay(const std::string& script, const fs::path& dir) {
  const fs::path file = dir / "t.gdi";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
  std::ofstream(file) << script;
  const std::string cmd = std::string(KOLVI_GDISCRIPT) + " '" + file.string() + "' '" + (dir / "out").string() +
                          "' > '" + (dir / "o.txt").string() + "' 2> '" + (dir / "e.txt").string() + "'";
  Replayed r;
  int st = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code. A run that did not exit normally becomes
  // -1, which no case expects.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.out = Slurp(dir / "o.txt");
  r.err = Slurp(dir / "e.txt");
  return r;
}

}  // namespace

TEST(GdiScript, ExitCodesAndMessages) {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char tmpl[] = "/tmp/kolvi-gdiscript-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  struct Case {
    const char* script;
    int status;
    const char* err;  // expected part of stderr
    const char* out;  // expected part of stdout
  };
  const Case cases[] = {
      {"canvas 4 4 FFFFFF\nsave a\n", 0, "1 image(s), 2 command(s)", ""},
      {"rop2 not\n", 2, ":1: error: rop2: no canvas yet (use 'canvas W H RRGGBB' first)", ""},
      {"canvas 4 4 FFFFFF\nfrobnicate 1\n", 2, ":2: error: unknown command 'frobnicate'", ""},
      {"canvas 4 x FFFFFF\n", 2, ":1: error: canvas: bad integer 'x'", ""},
      {"canvas 0 5 FFFFFF\n", 2, ":1: error: canvas: bad size 0x5", ""},
      {"canvas 4 4 FF00\n", 2, ":1: error: canvas: colour must be RRGGBB, got 'FF00'", ""},
      {"# comment\ncanvas 4 4 \\\n FFFFFF   # trailing\nbitblt 0 0 2 2 0 0 ZZ\n", 2,
       ":4: error: bitblt: bad hex value 'ZZ'", ""},
      {"canvas 4 4 FFFFFF\nrop2 17\n", 2, ":2: error: rop2: must be 1..16", ""},
      {"canvas 4 4 FFFFFF\nbkmode foo\n", 2, "error: bkmode: unknown bk mode 'foo' (one of: opaque transparent)", ""},
      {"canvas 4 4 FFFFFF\nclip rect 1 2 3\n", 2, "error: clip: expected 5 argument(s), got 4", ""},
      {"canvas 4 4 FFFFFF\nstretchmode 9\npatblt 0 0 2 2 SRCCOPY\n", 0, "",
       ":2: note: SetStretchBltMode failed (GetLastError 87)\n"},
      {"canvas 4 4 FFFFFF\npatblt 0 0 2 2 SRCCOPY\n", 0, "", ":2: note: PatBlt failed (GetLastError 0)\n"},
      {"canvas 4 4 FFFFFF\nsource nothere.bmp\n", 3, ":2: I/O error: cannot open 'nothere.bmp'", ""},
      {"CANVAS 4 4 0xffffff\nBrush Hatch Cross 00FF00\nPATBLT 0 0 4 4 patcopy\n", 0, "", ""},
  };
  for (const Case& c : cases) {
    Replayed r = Replay(c.script, dir);
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    // An empty expected part is found in any text, so "" leaves that stream unchecked.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.script << "stderr: " << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.script << "stdout: " << r.out;
  }
  // Usage.
  EXPECT_NE(std::system((std::string(KOLVI_GDISCRIPT) + " > /dev/null 2>&1").c_str()), 0);
  fs::remove_all(dir);
}
