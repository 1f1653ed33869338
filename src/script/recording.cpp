// Recording: figures drawn on the canvas become script text at the editor's
// caret (with Alt held, or always with Options > "Record Figures"), and a
// Ctrl+Alt press inserts the point's coordinates.
#include "gdi/dc.h"
#include "script/script_host.h"
#include "shell/kolvi.h"
#include "tools/tools_state.h"

namespace kolvi {
namespace {

std::string Num(int v) { return std::to_string(v) + " "; }

// The recorded text of a figure: "pos x0 y0 " and the word with the
// figure's size from there (a line or curve: its points from there).
std::string Recorded(const char* word, int x0, int y0, std::initializer_list<int> args) {
  std::string s = "pos " + Num(x0) + Num(y0) + word + " ";
  for (int a : args) s += Num(a);
  return s;
}

}  // namespace

bool ScriptHost::RecordsNow(unsigned shift) const {
  if (!editor_ || Held(shift, ssCtrl | ssAlt)) return false;
  return recordFigures || Held(shift, ssAlt);
}

void ScriptHost::Record(const std::string& text) {
  if (editor_) editor_->InsertAtCaret(text);
}

void ScriptHost::RegisterRecording() {
  // The tool table outlives us: its branches reach this host through a
  // cell that the destructor empties.
  self_ = std::make_shared<ScriptHost*>(this);
  std::weak_ptr<ScriptHost*> cell = self_;
  auto host = [cell]() -> ScriptHost* {
    auto p = cell.lock();
    return p ? *p : nullptr;
  };
  tools_.insertCoordinates = [host](int x, int y) {
    ScriptHost* h = host();
    if (!h || !h->editor_) return;
    h->editor_->InsertAtCaret(Num(x) + Num(y));
    if (h->editor_->WindowShown()) h->editor_->FocusText(-1);
  };
  ToolTable& table = tools_.table;
  // Figures, once the tools have drawn them; only for the tools there are,
  // so that recording makes no tool appear.
  for (std::string tool : {"rectangle", "roundrect", "ellipse", "line"}) {
    if (!table.Knows(tool)) continue;
    table.OnUp(UpStep::RecordFigure, {tool.c_str()}, [host, tool](Kolvi&, ToolsState& t, const PointerEvent& e) {
      ScriptHost* h = host();
      if (!h || !h->RecordsNow(e.shift) || e.button != MouseButton::Left) return;
      const int x0 = t.drag.StartX, y0 = t.drag.StartY, dx = e.x - x0, dy = e.y - y0;
      if (tool == "roundrect") {
        h->Record(Recorded("roundrect", x0, y0, {dx, dy, t.shapes.Rounding, t.shapes.Rounding}));
      } else if (tool == "line") {
        // A not-xor line is the last rubber band: nothing drawn, nothing recorded.
        if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) h->Record(Recorded("lineto", x0, y0, {dx, dy}));
      } else {
        h->Record(Recorded(tool.c_str(), x0, y0, {dx, dy}));
      }
    });
  }
  // The Bezier tool's last release, just before it sets P2 to the release
  // point and draws the curve.
  if (table.Knows("bezier2")) {
    table.OnUp(UpStep::RecordCurve, {"bezier2"}, [host](Kolvi&, ToolsState& t, const PointerEvent& e) {
      ScriptHost* h = host();
      if (!h || !h->RecordsNow(e.shift) || e.button != MouseButton::Left || t.drag.SavedPenMode == gdi::R2_NOTXORPEN)
        return;
      const auto& p = t.drag.BezierPts;
      h->Record(Recorded("curve", p[0].x, p[0].y,
                         {p[1].x - p[0].x, p[1].y - p[0].y, e.x - p[0].x, e.y - p[0].y, p[3].x - p[0].x, p[3].y - p[0].y}));
    });
  }
}

}  // namespace kolvi
