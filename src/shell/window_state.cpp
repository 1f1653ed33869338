#include "shell/window_state.h"

namespace kolvi {
namespace {
constexpr const char* kSection = "Window";

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}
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

std::string IniFilePath(const std::string& programDir, bool programDirWritable,
                        const std::string& xdgConfigHome, const std::string& home) {
  if (programDirWritable) return Join(programDir, kIniName);
  // XDG: a relative $XDG_CONFIG_HOME is invalid and must be ignored.
  if (!xdgConfigHome.empty() && xdgConfigHome[0] == '/') return Join(xdgConfigHome, kIniName);
  return Join(Join(home, ".config"), kIniName);
}

}  // namespace kolvi
