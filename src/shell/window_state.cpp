#include "shell/window_state.h"

namespace kolvi {
namespace {
constexpr const char* kSection = "Window";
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
    p.show = WindowShow::Maximized;
  }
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
