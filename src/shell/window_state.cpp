/*
 * Carries the window placement between the ini file and the screen. Reading overlays stored values
 * on the designed placement without checking ranges; FitToScreen is the step that bounds them.
 * Reading and writing share section, keys and state words, so they must change together.
 */
#include "shell/window_state.h"

#include <algorithm>

namespace kolvi {
namespace {
constexpr const char* kSection = "Window";
// The smallest window a placement gives, when the screen has room.
constexpr int kMinWidth = 200, kMinHeight = 150;
}  // namespace

WindowPlacement ReadWindowState(const IniFile& ini, const WindowPlacement& designed) {
  WindowPlacement p = designed;
  std::string state = ini.ReadString(kSection, "State", "maximized");
  if (state == "normal") {
    p.show = WindowShow::Normal;
    p.left = ini.ReadInteger(kSection, "Left", 0);
    p.top = ini.ReadInteger(kSection, "Top", 0);
    p.width = ini.ReadInteger(kSection, "Width", 500);
    p.height = ini.ReadInteger(kSection, "Height", 400);
  } else if (state == "maximized") {
    // The bounds stay the designed ones, even if the file still holds some from an earlier normal
    // state.
    p.show = WindowShow::Maximized;
  }
  return p;
}

WindowPlacement FitToScreen(WindowPlacement p, const gdi::Rect& a) {
  const long long aw = std::max(1, a.right - a.left), ah = std::max(1, a.bottom - a.top);
  // The area also caps the minimum, because std::clamp needs low <= high: in an area 150 wide, a
  // width of 500 becomes 150.
  const long long w = std::clamp<long long>(p.width, std::min<long long>(kMinWidth, aw), aw);
  const long long h = std::clamp<long long>(p.height, std::min<long long>(kMinHeight, ah), ah);
  p.width = int(w);
  p.height = int(h);
  // Uses the fitted width, so the upper limit never drops below a.left: area 0 to 1920, width 694,
  // left 1800 gives 1226.
  p.left = int(std::clamp<long long>(p.left, a.left, a.left + aw - w));
  p.top = int(std::clamp<long long>(p.top, a.top, a.top + ah - h));
  return p;
}

void WriteWindowState(IniFile& ini, const WindowPlacement& now) {
  switch (now.show) {
    case WindowShow::Minimized:
      return;
    case WindowShow::Maximized:
      ini.WriteString(kSection, "State", "maximized");
      return;
    case WindowShow::Normal:
      ini.WriteString(kSection, "State", "normal");
      ini.WriteInteger(kSection, "Left", now.left);
      ini.WriteInteger(kSection, "Top", now.top);
      ini.WriteInteger(kSection, "Width", now.width);
      ini.WriteInteger(kSection, "Height", now.height);
      return;
  }
}

}  // namespace kolvi
