// Random sequences of pointer events with every tool, timer ticks and
// canvas commands on the shell: nothing crashes, the canvas always has a
// size within the limits, and the undo ring keeps its ten slots.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "formats/limits.h"
#include "shell/scripted_host.h"
#include "tools/tool_vocabulary.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool Empty() const { return i_ >= n_; }
  int Byte() { return i_ < n_ ? d_[i_++] : 0; }
  // A coordinate around a small canvas, sometimes far outside it.
  int Coord() {
    int v = Byte() | (Byte() << 8);
    return (v & 0x8000) ? (v & 0x7FFF) * 65536 - 1000000000 : (v % 900) - 150;
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_, i_ = 0;
};

std::string SizeAnswer(Bytes& in) {
  switch (in.Byte() % 4) {
    case 0: return std::to_string(in.Byte() * 3 - 20);
    case 1: return "x";
    case 2: return std::to_string((in.Byte() << 24) | (in.Byte() << 16));
    default: return std::to_string(1 + in.Byte());
  }
}

// Every tool of the Shape menu that has a branch, the range tool and no tool.
std::vector<std::string> Tools(const kolvi::ToolTable& table) {
  std::vector<std::string> tools{"snapshot", ""};
  for (const kolvi::ShapeMenuEntry& e : kolvi::ShapeMenu())
    if (table.Knows(e.tool)) tools.emplace_back(e.tool);
  return tools;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  app.FormShow();
  Bytes in(data, size);
  static const std::vector<std::string> kTools = Tools(app.tools.table);
  for (int step = 0; step < 200 && !in.Empty(); ++step) {
    const int op = in.Byte() % 15;
    const kolvi::ShiftState s = kolvi::ShiftState(in.Byte() & 63);
    const kolvi::MouseButton b = kolvi::MouseButton(in.Byte() % 3);
    switch (op) {
      case 0: { int x = in.Coord(), y = in.Coord(); app.MouseDown(b, s, x, y); break; }
      case 1: case 2: { int x = in.Coord(), y = in.Coord(); app.MouseMove(s, x, y); break; }
      case 3: { int x = in.Coord(), y = in.Coord(); app.MouseUp(b, s, x, y); break; }
      case 4: app.tools.DrawMode = kTools[std::size_t(in.Byte()) % kTools.size()]; break;
      case 5: k.goUndoClick(); break;
      case 6:
        if (k.canvas.Width() < 700 && k.canvas.Height() < 700) app.Run("Size Spin > Up");
        else app.Run("Size Spin > Down");
        break;
      case 7: host.answers = {SizeAnswer(in), SizeAnswer(in)}; app.Run("&File > &New"); break;
      case 8: host.answers = {SizeAnswer(in), SizeAnswer(in)}; app.Run("&Image > Resize > Canvas..."); break;
      case 9: app.Run("Clear Image"); break;
      case 10: kolvi::PixelFormatClick(k, app.shell, (in.Byte() % 3 == 0) ? 4 : (in.Byte() % 2 ? 8 : 24)); break;
      case 11: {
        int x = in.Coord(), y = in.Coord();
        if (in.Byte() % 2) app.ScrollBoxDown(b, s, x, y);
        else if (in.Byte() % 2) {
          // Events are explored on small canvases, as Size Spin keeps them:
          // a Shift stretch that keeps the aspect of a tall picture (25 x 745
          // to 621 x 18506) is left out, since each later event would cost
          // the instrumented build seconds of plain pixel work.  Large
          // canvases are the hostile tests' and the benches' part.
          x %= 900;
          y %= 900;
          const long long w = std::max(x - 3, 0), clipW = std::max(k.ClipImage.Width(), 1);
          if (!(s & kolvi::ssShift) || w * w * k.ClipImage.Height() / clipW <= (1 << 20)) app.ScrollBoxMove(s, x, y);
        }
        else app.ScrollBoxUp(b, s, x, y);
        break;
      }
      case 12: {
        k.RangeRect = gdi::Rect{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
        switch (in.Byte() % 5) {
          case 0: k.RangeClip(); break;
          case 1: k.pasteclip(); break;
          case 2: k.clipmirror(); break;
          case 3: k.copyclip(); break;
          default: k.GrabCanvas(); break;
        }
        break;
      }
      case 13: app.tools.Timer1.Tick(); break;
      default: app.Run("&File > New &Banner"); break;
    }
    if (k.canvas.Width() < 1 || k.canvas.Height() < 1 ||
        (long long)k.canvas.Width() * k.canvas.Height() > formats::kMaxPixels || k.UndoIndex < 1 || k.UndoIndex > 10)
      std::abort();
  }
  return 0;
}
