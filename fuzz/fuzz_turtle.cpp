// Random scripts: the interpreter never crashes, and every run ends within
// a word budget (the budget is the run's cancel check).
#include <cstddef>
#include <cstdint>
#include <string>

#include "gdi/bitmap.h"
#include "script/canvas.h"
#include "script/turtle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gdi::Bitmap bitmap(32, 32, 24, gdi::RGB(255, 255, 255));
  static kolvi::script::DcCanvas canvas(&bitmap);
  static kolvi::script::TqzTurtle turtle;  // one interpreter: the value stack lives on
  turtle.SetCanvas(&canvas);
  turtle.OnRequestImageSize = [](kolvi::script::TqzTurtle&, gdi::Rect& r) { r = gdi::Rect{0, 0, 32, 32}; };
  turtle.OnRequestBackGround = [](kolvi::script::TqzTurtle&, const std::string&) {};
  turtle.OnRequestFilter = [](kolvi::script::TqzTurtle&, const std::string&) {};
  turtle.OnRepaintRequest = [](kolvi::script::TqzTurtle&) {};

  std::string text(reinterpret_cast<const char*>(data), size);
  int polls = 0;
  auto result = turtle.RunScript(text, [&] { return ++polls > 50; });
  if (result.Outcome.empty()) __builtin_trap();
  if (size > 0 && (result.StopPos < 1 || result.StopPos > int(size) + 1)) __builtin_trap();
  if (turtle.NumberStack.Count() > kolvi::script::kStackLimit) __builtin_trap();
  return 0;
}
