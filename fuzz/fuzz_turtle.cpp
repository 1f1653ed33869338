// Random scripts: the interpreter never crashes, and every run ends within
// a budget (the budget is the run's cancel check: a number of looks at it,
// and half a second).  Pens may be as wide as a script makes them: a wide
// pen costs what it paints on the canvas, not its width.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gdi/bitmap.h"
#include "gdi/text.h"
#include "script/canvas.h"
#include "script/turtle.h"

// The font system loads its configuration once and keeps a little of it
// for the life of the process (as scripts/lsan.supp says for the tests):
// load it before the first input, and do not count it as a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)gdi::TextExtent(gdi::LogFont{}, std::string_view("a"));
  return 0;
}
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libfreetype.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Everything fresh for each input, so that an input does the same every
  // time; the text runs twice on one interpreter, the second run meeting
  // the values the first left on the stack.
  gdi::Bitmap bitmap(32, 32, 24, gdi::RGB(255, 255, 255));
  kolvi::script::DcCanvas canvas(&bitmap);
  kolvi::script::TqzTurtle turtle;
  turtle.SetCanvas(&canvas);
  turtle.OnRequestImageSize = [](kolvi::script::TqzTurtle&, gdi::Rect& r) { r = gdi::Rect{0, 0, 32, 32}; };
  turtle.OnRequestBackGround = [](kolvi::script::TqzTurtle&, const std::string&) {};
  turtle.OnRequestFilter = [](kolvi::script::TqzTurtle&, const std::string&) {};
  turtle.OnRepaintRequest = [](kolvi::script::TqzTurtle&) {};

  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int run = 0; run < 2; ++run) {
    int polls = 0;
    const auto start = std::chrono::steady_clock::now();
    auto result = turtle.RunScript(text, [&] {
      return ++polls > 25 || std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500);
    });
    if (result.Outcome.empty()) __builtin_trap();
    if (size > 0 && (result.StopPos < 1 || result.StopPos > int(size) + 1)) __builtin_trap();
    if (turtle.NumberStack.Count() > kolvi::script::kStackLimit) __builtin_trap();
  }
  return 0;
}
