#include "gadgets/label_gadget.h"

#include <algorithm>
#include <cstdint>

#include "gadgets/gadgets_state.h"
#include "gdi/blit.h"
#include "gdi/codepage.h"
#include "gdi/draw.h"
#include "gdi/font.h"
#include "gdi/region.h"
#include "gdi/text.h"
#include "shell/kolvi.h"
#include "shell/range.h"

namespace kolvi {

namespace {

// Offsets as the original added them: 32-bit, wrapping.
int Add(int a, int b) { return int(std::uint32_t(a) + std::uint32_t(b)); }
// The top of line i of a text whose lines are h apart.
int LineTop(int top, std::size_t i, int h) { return Add(top, int(std::uint32_t(i) * std::uint32_t(h))); }

gdi::LogFont StartFont() {
  gdi::LogFont f;
  f.face = "Times New Roman";
  f.height = -23;
  return f;
}

gdi::Rect Union(const gdi::Rect& a, const gdi::Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return gdi::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

// The cell box of s at (x, y), and around it what the glyphs' ink may
// reach beyond it (overhangs of italics, accents).
gdi::Rect InkBox(const gdi::DC& dc, int x, int y, std::string_view s) {
  const gdi::Rect b = gdi::TextBox(dc, x, y, gdi::Utf8ToUnicode(s));
  const int m = std::max(2, gdi::Font::Realize(dc.font)->Metrics().height);
  auto sat = [](long long v) { return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  return gdi::Rect{sat((long long)b.left - m), sat((long long)b.top - m), sat((long long)b.right + m),
                   sat((long long)b.bottom + m)};
}

// The line height of painting: the height of "Xj" in the font.
int LineHeight(const gdi::DC& dc) { return gdi::TextHeight(dc, "Xj"); }

// The canvas brush clear and its font the label's: the state every label
// paint draws in.
void TakeLabelFont(Kolvi& k, const LabelGadget& g) {
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  k.RequireState();
  k.dc.font = g.Font();
  k.dc.textColor = g.FontColor();
}

}  // namespace

LabelGadget::LabelGadget(GadgetsState& owner, std::string name, std::string text, int left, int top)
    : Gadget(owner, std::move(name), left, top, 0, 0), text_(std::move(text)), font_(StartFont()) {
  Resize();
}

void LabelGadget::SetText(std::string text) {
  text_ = std::move(text);
  Resize();
  Repaint();
}

void LabelGadget::SetFont(const gdi::LogFont& font, gdi::Color color) {
  font_ = font;
  color_ = color;
  Resize();
  Repaint();
}

std::vector<std::string> LabelGadget::Lines() const {
  // As a string list takes a text: a line ends at CR, LF or CR LF.
  std::vector<std::string> lines;
  std::size_t i = 0;
  const std::size_t n = text_.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && text_[j] != '\r' && text_[j] != '\n') ++j;
    lines.emplace_back(text_.substr(i, j - i));
    if (j < n && text_[j] == '\r') ++j;
    if (j < n && text_[j] == '\n') ++j;
    i = j;
  }
  return lines;
}

// Sized to its text: the widest line by the lines' height.  An empty label
// takes the size of a blank, as the platform's label does.
void LabelGadget::Resize() {
  std::vector<std::string> lines = Lines();
  if (lines.empty()) lines.emplace_back(" ");
  int w = 0;
  int h = 0;
  for (const std::string& l : lines) {
    const gdi::TextSize t = gdi::TextExtent(font_, l);
    w = std::max(w, t.cx);
    h = t.cy;
  }
  const long long total = (long long)h * (long long)lines.size();
  SetSize(w, int(std::min<long long>(total, INT32_MAX / 2)));
}

void LabelGadget::Paint(gdi::Bitmap& view, const gdi::Rect& area) const {
  gdi::DC dc(&view);
  gdi::Rect box = Bounds();
  box = gdi::Rect{box.left - area.left, box.top - area.top, box.right - area.left, box.bottom - area.top};
  const gdi::Region clip = gdi::Region::FromRect(box);
  dc.SelectClip(&clip);
  dc.font = font_;
  dc.textColor = color_;
  dc.bkMode = gdi::BkMode::Transparent;
  const int h = LineHeight(dc);
  const std::vector<std::string> lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    gdi::TextOut(dc, box.left, LineTop(box.top, i, h), lines[i]);
}

void LabelGadget::DoubleClick(const PointerEvent& e) {
  if (e.button != MouseButton::Left) return;
  PaintLabel(owner_.doc, owner_.labelStyle, *this);
}

std::string LabelGadget::PopupMenu() {
  owner_.labelPopup = this;
  return "Labelpop";
}

std::string LabelTextShown(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += '|';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string LabelTextTaken(std::string_view answer) {
  std::string out;
  for (char c : answer) {
    if (c == '|') out += "\r\n";
    else out += c;
  }
  return out;
}

int BackdropPoints(int points) { return gdi::Round((long double)points * 1.3L); }

void DrawStyledText(gdi::DC& dc, const LabelStyleSet& st, int x, int y, std::string_view s) {
  const gdi::Color c = dc.textColor;
  auto draw = [&](gdi::Color col, int dx, int dy) {
    dc.textColor = col;
    gdi::TextOut(dc, Add(x, dx), Add(y, dy), s);
  };
  switch (st.LabelStyle) {
    case tsRaisedLight:
      draw(st.LabelHighlight, -1, -1);
      break;
    case tsRaisedHeavy:
      draw(st.LabelHighlight, -1, -1);
      draw(st.LabelShadow, 1, 1);
      break;
    case tsInsetLight:
      draw(st.LabelHighlight, 1, 1);
      break;
    case tsInsetHeavy:
      draw(st.LabelHighlight, 1, 1);
      draw(st.LabelShadow, -1, -1);
      break;
    case tsDropShadow:
      draw(st.LabelShadow, st.LabelShadowOffset, st.LabelShadowOffset);
      break;
    case tsHeavy:
      draw(c, 1, 1);
      break;
    case tsBackdrop: {
      const gdi::TextSize normal = gdi::TextExtent(dc, s);
      const int p = gdi::PointsFromHeight(dc.font.height);
      dc.font.height = gdi::HeightFromPoints(BackdropPoints(p));
      const gdi::TextSize big = gdi::TextExtent(dc, s);
      draw(st.LabelHighlight, normal.cx / 2 - big.cx / 2, normal.cy / 2 - big.cy / 2);
      dc.font.height = gdi::HeightFromPoints(p);
      break;
    }
    default:  // Normal
      break;
  }
  draw(c, 0, 0);
}

gdi::Rect StyledTextBox(const gdi::DC& dc, const LabelStyleSet& st, int x, int y, std::string_view s) {
  gdi::Rect r = InkBox(dc, x, y, s);
  auto at = [&](int dx, int dy) { r = Union(r, InkBox(dc, Add(x, dx), Add(y, dy), s)); };
  switch (st.LabelStyle) {
    case tsRaisedLight:
    case tsRaisedHeavy:
    case tsInsetLight:
    case tsInsetHeavy:
    case tsHeavy:
      at(-1, -1);
      at(1, 1);
      break;
    case tsDropShadow:
      at(st.LabelShadowOffset, st.LabelShadowOffset);
      break;
    case tsBackdrop: {
      gdi::DC big = dc;
      const gdi::TextSize normal = gdi::TextExtent(dc, s);
      const int p = gdi::PointsFromHeight(dc.font.height);
      big.font.height = gdi::HeightFromPoints(BackdropPoints(p));
      const gdi::TextSize b = gdi::TextExtent(big, s);
      r = Union(r, InkBox(big, Add(x, normal.cx / 2 - b.cx / 2), Add(y, normal.cy / 2 - b.cy / 2), s));
      big.font.height = gdi::HeightFromPoints(p);
      r = Union(r, InkBox(big, x, y, s));
      break;
    }
    default:
      break;
  }
  return r;
}

void PaintLabel(Kolvi& k, const LabelStyleSet& style, const LabelGadget& g) {
  if (style.Select) {
    const gdi::Rect b = g.Bounds();
    k.RangeRect = gdi::Rect{b.left, b.top, Add(b.right, 1), Add(b.bottom, 1)};
  }
  const std::vector<std::string> lines = g.Lines();
  if (lines.empty()) return;
  TakeLabelFont(k, g);
  const int h = LineHeight(k.dc);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int y = LineTop(g.Top(), i, h);
    k.Invalidate(StyledTextBox(k.dc, style, g.Left(), y, lines[i]));
    DrawStyledText(k.dc, style, g.Left(), y, lines[i]);
  }
}

void PaintLabelExtruded(Kolvi& k, const LabelGadget& g) {
  TakeLabelFont(k, g);
  const std::string& s = g.Text();
  for (int n = 5; n >= 1; --n) {
    k.dc.textColor = gdi::RGB(192, 192, 192);
    k.Invalidate(InkBox(k.dc, Add(g.Left(), -n), Add(g.Top(), -n), s));
    gdi::TextOut(k.dc, Add(g.Left(), -n), Add(g.Top(), -n), s);
  }
  k.dc.textColor = g.FontColor();
  k.Invalidate(InkBox(k.dc, g.Left(), g.Top(), s));
  gdi::TextOut(k.dc, g.Left(), g.Top(), s);
}

void PaintLabelPattern(Kolvi& k, const GadgetsState& s, const LabelGadget& g) {
  if (!k.dc.brush.pattern) {
    k.host().ShowMessage("no pattern selected");
    return;
  }
  // A: the brush pattern over the label's size; B: white, with the label as
  // it is shown (its text over what lies beneath it).  Only their part on
  // the canvas can change it, so only that part is made, and A's
  // bottom-left pixel on its own.
  const gdi::Rect box = g.Bounds();
  if (box.Empty()) return;
  gdi::Brush brush = k.dc.brush;
  if (brush.style != gdi::BrushStyle::MonoPattern) brush.style = gdi::BrushStyle::Pattern;
  // A's pixels of r (canvas pixels): the pattern laid from the label's
  // top-left corner, and where B shows the font's colour, B.
  const gdi::Color key = gdi::ColorToRGB(g.FontColor());
  auto makeA = [&](const gdi::Rect& r) {
    gdi::Bitmap a(r.Width(), r.Height(), 24);
    gdi::DC dc(&a);
    dc.brush = brush;
    dc.bkColor = k.dc.bkColor;
    dc.textColor = k.dc.textColor;
    dc.brushOrg = gdi::Point{box.left - r.left, box.top - r.top};
    gdi::PatBlt(dc, 0, 0, r.Width(), r.Height(), gdi::PATCOPY);
    const gdi::Bitmap b = s.Shown(r);
    gdi::TransparentDraw(dc, 0, 0, r.Width(), r.Height(), b, 0, 0, r.Width(), r.Height(), key);
    return a;
  };
  const gdi::Rect on = box.Intersect(WholeCanvas(k.canvas));
  if (on.Empty()) return;
  const gdi::Color corner = makeA(gdi::Rect{box.left, box.bottom - 1, box.left + 1, box.bottom}).GetPixel(0, 0);
  const gdi::Bitmap a = makeA(on);
  gdi::TransparentDraw(k.dc, on.left, on.top, on.Width(), on.Height(), a, 0, 0, on.Width(), on.Height(), corner);
  k.Invalidate(on);
}

}  // namespace kolvi
