// Recording figures as script text: what each tool records with Alt held
// or with Options > "Record Figures", the coordinate insert, and replaying
// a recording to the same pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "app/fake_host.h"
#include "app/script_fake_editor.h"
#include "script/word_table.h"
#include "app/app.h"
#include "script/script_host.h"

namespace kolvi::test {
namespace {

struct Drag {
  int x0, y0, x1, y1;
};

class Recorder {
 public:
  Recorder() { script.SetEditor(&editor); }
  void Tool(const char* tool) { app.tools.DrawMode = tool; }
  // A left drag, moving to the release point first, as a hand does.
  void DragWith(const Drag& d, ShiftState s) {
    app.MouseDown(MouseButton::Left, s | ssLeft, d.x0, d.y0);
    app.MouseMove(s | ssLeft, (d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2);
    app.MouseMove(s | ssLeft, d.x1, d.y1);
    app.MouseUp(MouseButton::Left, s, d.x1, d.y1);
  }
  FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  ScriptHost& script = app.script;
  FakeScriptEditor editor;
};

bool Known(App& app, const char* tool) {
  if (app.tools.table.Knows(tool)) return true;
  std::printf("[ skipped  ] no %s tool yet\n", tool);
  return false;
}

struct Case {
  const char* tool;
  std::vector<Drag> drags;  // the Bezier tool takes three
  const char* text;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"rectangle", {{10, 20, 40, 60}}, "pos 10 20 rectangle 30 40 "},
      {"rectangle", {{50, 40, 20, 10}}, "pos 50 40 rectangle -30 -30 "},
      {"roundrect", {{5, 6, 65, 46}}, "pos 5 6 roundrect 60 40 10 10 "},
      {"ellipse", {{30, 30, 90, 70}}, "pos 30 30 ellipse 60 40 "},
      {"line", {{3, 90, 100, 4}}, "pos 3 90 lineto 97 -86 "},
      {"bezier", {{10, 100, 110, 100}, {40, 20, 40, 30}, {80, 150, 80, 160}},
       "pos 10 100 curve 30 -70 70 60 100 0 "},
  };
  return cases;
}

TEST(ScriptRecording, AltReleaseRecordsTheFigure) {
  for (const Case& c : Cases()) {
    Recorder r;
    if (!Known(r.app, c.tool)) continue;
    r.Tool(c.tool);
    for (const Drag& d : c.drags) r.DragWith(d, ssAlt);
    EXPECT_EQ(r.editor.text, c.text) << c.tool;
  }
}

TEST(ScriptRecording, WhenFiguresAreRecorded) {
  Recorder r;
  ASSERT_TRUE(r.app.tools.table.Knows("line"));
  r.Tool("line");
  r.DragWith({1, 2, 3, 4}, 0);  // no Alt: nothing
  EXPECT_EQ(r.editor.text, "");
  r.script.recordFigures = true;  // Options > "Record Figures"
  r.DragWith({1, 2, 3, 4}, 0);
  EXPECT_EQ(r.editor.text, "pos 1 2 lineto 2 2 ");
  r.script.recordFigures = false;

  // Not-xor pen: the line draws nothing at the release and records nothing.
  r.editor.SetText("");
  r.k.dc.rop2 = gdi::R2_NOTXORPEN;
  r.DragWith({1, 2, 3, 4}, ssAlt);
  EXPECT_EQ(r.editor.text, "");
  r.k.dc.rop2 = gdi::R2_COPYPEN;

  // Recordings go at the caret, replacing the selection, and run on within
  // one line.
  r.editor.SetText("A\nB");
  r.editor.Select(1, 1);
  r.DragWith({0, 0, 5, 5}, ssAlt);
  r.DragWith({5, 5, 0, 0}, ssAlt);
  EXPECT_EQ(r.editor.text, "Apos 0 0 lineto 5 5 pos 5 5 lineto -5 -5 B");

  // Without an editor nothing is recorded and nothing breaks.
  r.script.SetEditor(nullptr);
  r.DragWith({0, 0, 5, 5}, ssAlt);
}

TEST(ScriptRecording, NotXorPenStillRecordsBoxes) {
  Recorder r;
  if (!Known(r.app, "rectangle")) return;
  r.Tool("rectangle");
  r.k.dc.rop2 = gdi::R2_NOTXORPEN;
  r.DragWith({0, 0, 8, 8}, ssAlt);
  EXPECT_EQ(r.editor.text, "pos 0 0 rectangle 8 8 ");
}

TEST(ScriptRecording, CtrlAltPressInsertsThePoint) {
  Recorder r;
  r.Tool("line");
  gdi::Bitmap before = r.k.canvas;
  r.editor.shown = true;
  r.DragWith({7, 9, 60, 60}, ssCtrl | ssAlt);
  EXPECT_EQ(r.editor.text, "7 9 ");
  EXPECT_EQ(r.editor.focusCount, 1);
  EXPECT_EQ(std::memcmp(before.Row(0), r.k.canvas.Row(0), before.Stride() * std::size_t(before.Height())), 0)
      << "draws nothing";
  r.editor.shown = false;
  r.app.MouseDown(MouseButton::Right, ssCtrl | ssAlt, 1, 2);
  EXPECT_EQ(r.editor.text, "7 9 1 2 ");
  EXPECT_EQ(r.editor.focusCount, 1) << "a hidden editor gets no focus";
}

// A recorded figure, run from a default turtle with the same pen and brush
// on a fresh canvas, draws the same pixels: with the start pen and brush,
// and with a wide pen, a dashed one and a solid brush.
void SetStyle(App& app, int style) {
  Kolvi& k = app.doc;
  if (style == 1) {
    k.dc.pen.width = 5;
    k.dc.pen.color = gdi::RGB(0, 0, 255);
    k.SetBrushColor(gdi::RGB(255, 0, 0));
  } else if (style == 2) {
    k.dc.pen.style = gdi::PenStyle::Dash;
    k.SetBrushStyle(gdi::BrushStyle::Solid);
    app.tools.shapes.Rounding = 25;
  }
}

TEST(ScriptRecording, RecordingsReplayToTheSamePixels) {
  for (int style = 0; style < 3; ++style) {
    for (const Case& c : Cases()) {
      Recorder drawn;
      if (!Known(drawn.app, c.tool)) continue;
      SetStyle(drawn.app, style);
      drawn.Tool(c.tool);
      for (const Drag& d : c.drags) drawn.DragWith(d, ssAlt);
      std::istringstream tokens(c.text);
      std::string word;
      for (int i = 0; i < 4; ++i) tokens >> word;  // pos x y WORD
      if (!script::LanguageWords().Find(word)) {
        std::printf("[ skipped  ] no %s word yet\n", word.c_str());
        continue;
      }
      Recorder replayed;
      SetStyle(replayed.app, style);
      script::RunResult res = replayed.script.Run(ScriptHost::ScriptText(drawn.editor.text));
      ASSERT_EQ(res.Outcome, "ready") << c.tool;
      const gdi::Bitmap& a = drawn.k.canvas;
      const gdi::Bitmap& b = replayed.k.canvas;
      ASSERT_EQ(a.Width(), b.Width());
      int differ = 0, inked = 0;
      for (int y = 0; y < a.Height(); ++y) {
        differ += std::memcmp(a.Row(y), b.Row(y), std::size_t(a.Width()) * 3) != 0;
        for (int x = 0; x < a.Width(); ++x) inked += a.GetPixel(x, y) != gdi::RGB(255, 255, 255);
      }
      EXPECT_GT(inked, 0) << c.tool << " in style " << style << " drew nothing";
      EXPECT_EQ(differ, 0) << c.tool << " in style " << style << ": rows differ";
    }
  }
}

}  // namespace
}  // namespace kolvi::test
