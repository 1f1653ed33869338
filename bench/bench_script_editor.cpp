// The script editor's costs: colouring a screenful of script text (done on
// every repaint and keystroke), and running each shipped library entry on
// the program's canvas through the script host.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "script/colouring.h"
#include "script/library.h"
#include "app/app.h"
#include "shell/scripted_host.h"

namespace {

// 60 lines of 70 characters: a large editor window's worth.
void ColourScreenful(benchmark::State& st) {
  std::u16string text;
  const std::u16string line = u"[ Petal { leaf } pencolor clGreen do 36 go 10 turn 10 loop \"a b\" ] ";
  for (int i = 0; i < 60; ++i) text += line.substr(0, 69) + u"\n";
  for (auto _ : st) benchmark::DoNotOptimize(kolvi::script::ColourScript(text));
  st.counters["chars"] = double(text.size());
}
BENCHMARK(ColourScreenful)->Unit(benchmark::kMicrosecond);

kolvi::script::ScriptLibrary& Shipped() {
  static kolvi::script::ScriptLibrary lib = [] {
    std::ifstream in(std::string(KOLVI_DATA) + "/KolviLib.tip", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    kolvi::script::ScriptLibrary l;
    l.Parse(s.str());
    return l;
  }();
  return lib;
}

void RunLibraryEntry(benchmark::State& st) {
  const int i = int(st.range(0));
  if (i >= Shipped().Count()) {
    st.SkipWithError("no such entry");
    return;
  }
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  app.doc.canvas = gdi::Bitmap(400, 400, 24, gdi::RGB(255, 255, 255));
  kolvi::ScriptHost& script = app.script;
  const std::string text = Shipped().Script(i);
  for (auto _ : st) {
    kolvi::script::RunResult r = script.Run(text);
    if (r.Outcome != "ready") {
      st.SkipWithError((Shipped().Name(i) + ": " + r.Outcome).c_str());
      break;
    }
  }
  st.SetLabel(Shipped().Name(i));
}
BENCHMARK(RunLibraryEntry)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
