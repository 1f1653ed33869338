// Script interpreter speed: a million-pass nested loop, 90,000 procedure
// calls, and the same calls with 60 KB of comment before the procedure;
// drawing: 100,000 turtle steps and 90,000 filled squares on 1000 x 1000.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/bitmap.h"
#include "script/canvas.h"
#include "script/turtle.h"

namespace {

using kolvi::script::DcCanvas;
using kolvi::script::TqzTurtle;

// Runs the script and checks the value it leaves on top of the stack.
void RunChecked(benchmark::State& st, const std::string& text, std::int32_t expected) {
  gdi::Bitmap bitmap(64, 64);
  DcCanvas canvas(&bitmap);
  for (auto _ : st) {
    TqzTurtle turtle;
    turtle.SetCanvas(&canvas);
    auto r = turtle.RunScript(text);
    std::int32_t top = 0;
    if (r.Outcome != "ready" || !turtle.NumberStack.Top(top) || top != expected) {
      st.SkipWithError(("unexpected outcome: " + r.Outcome).c_str());
      break;
    }
  }
}

void BM_W1_NestedLoopSum(benchmark::State& st) {
  RunChecked(st, "0 in s do 1000 do 1000 =loop inadd s loop loop s", 500500000);
}
BENCHMARK(BM_W1_NestedLoopSum)->Unit(benchmark::kMillisecond);

std::string ProcedureCalls(std::size_t commentBytes) {
  std::string text;
  if (commentBytes) {
    text = "{ ";
    while (text.size() < commentBytes) text += "lorem isum dolor sit amet, consectetur adiiscing elit ";
    text += "} ";
  }
  return text + "0 in n [ p ininc n ] do 90000 p loop n";
}

void BM_ProcedureCalls90000(benchmark::State& st) { RunChecked(st, ProcedureCalls(0), 90000); }
BENCHMARK(BM_ProcedureCalls90000)->Unit(benchmark::kMillisecond);

void BM_ProcedureCalls90000_After60KBComment(benchmark::State& st) {
  RunChecked(st, ProcedureCalls(60 * 1024), 90000);
}
BENCHMARK(BM_ProcedureCalls90000_After60KBComment)->Unit(benchmark::kMillisecond);

// Runs a drawing script on a white 1000 x 1000 canvas.
void RunDrawing(benchmark::State& st, const char* text) {
  gdi::Bitmap bitmap(1000, 1000, 24, gdi::RGB(255, 255, 255));
  DcCanvas canvas(&bitmap);
  for (auto _ : st) {
    TqzTurtle turtle;
    turtle.SetCanvas(&canvas);
    auto r = turtle.RunScript(text);
    if (r.Outcome != "ready") {
      st.SkipWithError(("unexpected outcome: " + r.Outcome).c_str());
      break;
    }
  }
}

void BM_W2_TurtleSteps100000(benchmark::State& st) {
  RunDrawing(st, "default pos 500 500 down do 1000 do 100 =loop go = turn 91 loop loop");
}
BENCHMARK(BM_W2_TurtleSteps100000)->Unit(benchmark::kMillisecond);

void BM_W3_FilledSquares90000(benchmark::State& st) {
  RunDrawing(st,
             "[ sq rectangle 20 20 ] default bssolid brushcolor clYellow do 300 do 300 sq move 3 0 loop "
             "move -900 3 loop");
}
BENCHMARK(BM_W3_FilledSquares90000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
