#include "shell/script_host.h"

#include <memory>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "gdi/codepage.h"
#include "shell/kolvi.h"

namespace kolvi {

gdi::DC& KolviCanvas::Dc() { return k_.dc; }
std::uint32_t KolviCanvas::CopyMode() const { return k_.copyMode; }
void KolviCanvas::SetCopyMode(std::uint32_t rop) { k_.copyMode = rop; }

namespace {

std::string Num(int v) { return std::to_string(v) + " "; }

// The recorded text of a figure: "pos x0 y0 " and the word with the
// figure's size from there (a line or curve: its points from there).
std::string Recorded(const char* word, int x0, int y0, std::initializer_list<int> args) {
  std::string s = "pos " + Num(x0) + Num(y0) + word + " ";
  for (int a : args) s += Num(a);
  return s;
}

// Lengths of the UTF-8 sequence at t[i] in bytes and in UTF-16 units; a
// broken one counts its first byte alone, which the editor shows as one
// replacement character.
void Utf8Step(std::string_view t, std::size_t i, int& bytes, int& units) {
  const unsigned char lead = static_cast<unsigned char>(t[i]);
  int n = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (i + std::size_t(n) > t.size()) n = 1;
  for (int k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + std::size_t(k)]) & 0xC0) != 0x80) n = 1;
  bytes = n;
  units = n == 4 ? 2 : 1;
}

}  // namespace

ScriptHost::ScriptHost(Kolvi& k) : k_(k), canvas_(k) {
  Turtle.SetCanvas(&canvas_);
  Turtle.OnRepaintRequest = [this](script::TqzTurtle&) {
    k_.InvalidateAll();
    k_.FlushRepaint();
  };
  Turtle.OnRequestImageSize = [this](script::TqzTurtle&, gdi::Rect& r) {
    r = gdi::Rect{0, 0, k_.canvas.Width() - 1, k_.canvas.Height() - 1};
  };
  Turtle.OnRequestBackGround = [this](script::TqzTurtle&, const std::string& name) {
    if (onBackground) onBackground(name);
  };
  Turtle.OnRequestFilter = [this](script::TqzTurtle&, const std::string& name) {
    if (onFilter) onFilter(name);
  };

  // The tool table outlives us: its branches reach this host through a
  // cell that the destructor empties.
  self_ = std::make_shared<ScriptHost*>(this);
  std::weak_ptr<ScriptHost*> cell = self_;
  auto host = [cell]() -> ScriptHost* {
    auto p = cell.lock();
    return p ? *p : nullptr;
  };
  k_.insertCoordinates = [host](int x, int y) {
    ScriptHost* h = host();
    if (!h || !h->editor_) return;
    h->editor_->InsertAtCaret(Num(x) + Num(y));
    if (h->editor_->WindowShown()) h->editor_->FocusText(-1);
  };
  // Figures, once the tools have drawn them; only for the tools there are,
  // so that recording makes no tool appear.
  for (std::string tool : {"rectangle", "roundrect", "ellipse", "line"}) {
    if (!k_.tools.Knows(tool)) continue;
    k_.tools.OnUp(up_step::ClickTools + 1, {tool.c_str()}, [host, tool](Kolvi& k, const PointerEvent& e) {
      ScriptHost* h = host();
      if (!h || !h->RecordsNow(e.shift) || e.button != MouseButton::Left) return;
      const int x0 = k.tool.StartX, y0 = k.tool.StartY, dx = e.x - x0, dy = e.y - y0;
      if (tool == "roundrect") {
        h->Record(Recorded("roundrect", x0, y0, {dx, dy, k.st.Rounding, k.st.Rounding}));
      } else if (tool == "line") {
        // A not-xor line is the last rubber band: nothing drawn, nothing recorded.
        if (k.tool.SavedPenMode != gdi::R2_NOTXORPEN) h->Record(Recorded("lineto", x0, y0, {dx, dy}));
      } else {
        h->Record(Recorded(tool.c_str(), x0, y0, {dx, dy}));
      }
    });
  }
  // The Bezier tool's last release, just before it sets P2 to the release
  // point and draws the curve.
  if (k_.tools.Knows("bezier2")) {
    k_.tools.OnUp(up_step::Bezier - 1, {"bezier2"}, [host](Kolvi& k, const PointerEvent& e) {
      ScriptHost* h = host();
      if (!h || !h->RecordsNow(e.shift) || e.button != MouseButton::Left || k.tool.SavedPenMode == gdi::R2_NOTXORPEN)
        return;
      const auto& p = k.tool.BezierPts;
      h->Record(Recorded("curve", p[0].x, p[0].y,
                         {p[1].x - p[0].x, p[1].y - p[0].y, e.x - p[0].x, e.y - p[0].y, p[3].x - p[0].x, p[3].y - p[0].y}));
    });
  }
}

// Touches nothing of the core, which may be gone already when the window
// that owns us goes.
ScriptHost::~ScriptHost() { *self_ = nullptr; }

bool ScriptHost::RecordsNow(unsigned shift) const {
  if (!editor_ || Held(shift, ssCtrl | ssAlt)) return false;
  return recordFigures || Held(shift, ssAlt);
}

void ScriptHost::Record(const std::string& text) {
  if (editor_) editor_->InsertAtCaret(text);
}

std::string ScriptHost::ScriptText(std::string_view t) {
  std::string out;
  out.reserve(t.size() + t.size() / 16);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) out += '\r';
    out += t[i];
  }
  return out;
}

int ScriptHost::EditorOffset(std::string_view t, int scriptOffset) {
  int script = 0, editor = 0;
  std::size_t i = 0;
  while (i < t.size() && script < scriptOffset) {
    int bytes = 1, units = 1;
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) {
      script += 2;  // CR LF in the interpreter's text
    } else {
      Utf8Step(t, i, bytes, units);
      script += bytes;
    }
    i += std::size_t(bytes);
    editor += units;
  }
  return editor;
}

std::string ScriptHost::DecodeScriptFile(std::string_view bytes) {
  // The byte order mark some editors put before UTF-8 text would be part
  // of the first word.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string utf8 = gdi::UnicodeToUtf8(gdi::Utf8ToUnicode(bytes));
  if (utf8 == bytes) return utf8;
  return gdi::UnicodeToUtf8(gdi::BytesToUnicode(bytes, gdi::CodePage::Windows1252));
}

script::RunResult ScriptHost::Run(std::string_view text) {
  script::CancelCheck cancel;
  if (cancelCheck) {
    // Show what is drawn so far whenever the window gets a moment.
    cancel = [this] {
      k_.InvalidateAll();
      k_.FlushRepaint();
      return cancelCheck();
    };
  }
  script::RunResult r = Turtle.RunScript(text, cancel);
  k_.InvalidateAll();
  k_.FlushRepaint();
  return r;
}

void ScriptHost::RunClick() {
  if (!editor_) return;
  std::string text = editor_->Text();
  script::RunResult r = Run(ScriptText(text));
  if (r.Outcome.empty() || r.Outcome == "ready" || r.Outcome == "stopped") return;
  k_.host().ShowMessage(r.Outcome);
  // StopPos, the 1-based place of the next unread character, is the
  // 0-based caret offset one past the failing word.
  if (r.StopPos > 0 && editor_->WindowShown()) editor_->FocusText(EditorOffset(text, r.StopPos));
}

void ScriptHost::RunItemClick() {
  if (!editor_) return;
  int i = editor_->SelectedEntry();
  if (i < 0 || i >= library_.Count()) return;
  script::RunResult r = Run(library_.Script(i));
  if (!r.Outcome.empty() && r.Outcome != "ready" && r.Outcome != "stopped") k_.host().ShowMessage(r.Outcome);
}

void ScriptHost::OpenClick() {
  if (!editor_) return;
  std::optional<std::string> path = k_.host().OpenFileName(std::string(kScriptFilter));
  if (!path) return;
  std::string text;
  try {
    formats::Bytes b = formats::ReadWholeFile(*path);
    text = DecodeScriptFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot open file \"" + *path + "\". " + e.what());
    return;
  }
  // The editor keeps "\n" line breaks.
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  // Lines each end in a line break in the file, not in the editor.
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  editor_->SetText(lines);
}

void ScriptHost::SaveAsClick() {
  if (!editor_) return;
  std::optional<std::string> chosen = k_.host().SaveFileName(std::string(kScriptFilter));
  if (!chosen) return;
  std::string path = *chosen;
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".kvs";
  std::string text = editor_->Text();
  std::string file = ScriptText(text);
  if (!text.empty()) file += "\r\n";
  try {
    formats::ReplaceFile(path, formats::ByteView(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot create file \"" + path + "\". " + e.what());
  }
}

std::string ScriptHost::LibraryPath() const { return k_.ExePath + std::string(script::kLibraryFileName); }

void ScriptHost::LoadLibrary() {
  try {
    formats::Bytes b = formats::ReadWholeFile(LibraryPath());
    library_.Parse(DecodeScriptFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
  } catch (const std::exception&) {
    library_ = script::ScriptLibrary{};  // no library yet: the first Add makes one
  }
  if (editor_) editor_->LibraryChanged(-1);
}

void ScriptHost::WriteLibrary() {
  std::string text = library_.Serialize();
  try {
    formats::ReplaceFile(LibraryPath(), formats::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot create file \"" + LibraryPath() + "\". " + e.what());
  }
}

void ScriptHost::AddClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  if (selected.empty()) return;
  std::string name = k_.host().InputBox("Kolvi Script", "Enter Tag Name", "");
  if (script::ScriptLibrary::EntryName(name).empty()) return;
  int at = library_.Add(name, selected);
  editor_->LibraryChanged(at);
  WriteLibrary();
}

void ScriptHost::DeleteClick() {
  if (!editor_) return;
  int i = editor_->SelectedEntry();
  if (i < 0 || i >= library_.Count()) return;
  library_.Delete(i);
  editor_->LibraryChanged(-1);
  WriteLibrary();
}

void ScriptHost::UpdateClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  int i = editor_->SelectedEntry();
  if (selected.empty() || i < 0 || i >= library_.Count()) return;
  // Cancel keeps the entry: the box offers the old name, which a plain
  // input box would hand back for a Cancel too.
  std::optional<std::string> name = k_.host().InputQuery("Kolvi Script", "Enter Tag Name", library_.Name(i));
  if (!name || script::ScriptLibrary::EntryName(*name).empty()) return;
  library_.Update(i, *name, selected);
  editor_->LibraryChanged(i);
  WriteLibrary();
}

}  // namespace kolvi
