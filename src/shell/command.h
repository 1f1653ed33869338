// Commands as data.  Every menu entry, pop-up entry, tool-bar drop-down
// entry and tool-bar button of the program is one row: its menu path, its
// shortcut, its hint, its image, the function that runs it and the queries
// that say whether it is checked or enabled.  Each subsystem lists its rows
// next to its state and registers them; the window builds its menus and
// tool bar from the registry, and tests run any command by its path.
//
// A path is the captions from the root down, joined by " > ", the last one
// the command's own caption exactly as the menu shows it ("&" before the
// access key):  "File > &Open...", "Image > Resize > Canvas...".
//   * The main menu's roots are kMainMenus, in the menu bar's order.
//   * Any other root is a pop-up of its own: a tool-bar drop-down ("Line
//     Width > 2 pixels", "Shape > Lines > Bezier") or a single tool-bar
//     button ("Clear Image").
//   * A row whose caption is "-" is a separator.
// Within a menu the rows keep the order they were registered in; a
// submenu sits where its first row is.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvi {

class Kolvi;

inline constexpr std::string_view kMainMenus[] = {"&File",  "&Edit",   "&View",    "&Options", "&Image",
                                                  "&Range", "&Script", "&Gadgets", "&Help"};
inline constexpr std::string_view kPathStep = " > ";

// Where a command's shortcut works.
enum class ShortcutScope {
  Window,       // while the main window is active
  Application,  // also while a tool window of the program is active
  ShownOnly,    // shown beside the caption; another command takes the keys
};

struct Command {
  std::string path;
  std::string shortcut;  // "Ctrl+O", "Shift+F9", "F1" or ""
  std::string hint;
  std::string icon;      // the image's name, "" for none
  ShortcutScope scope = ShortcutScope::Window;
  std::function<void()> run;
  std::function<bool()> checked;  // empty: the entry has no check mark
  std::function<bool()> enabled;  // empty: always enabled
  // Entries whose text changes (the recent files): the text the menu shows
  // instead of the caption, and whether the entry is shown at all.
  std::function<std::string()> label = {};
  std::function<bool()> visible = {};  // empty: always shown

  bool Separator() const { return Caption() == "-"; }
  bool Checkable() const { return bool(checked); }
  bool IsChecked() const { return checked && checked(); }
  bool IsEnabled() const { return !enabled || enabled(); }
  bool IsVisible() const { return !visible || visible(); }
  std::string_view Caption() const;
  std::string_view Parent() const;  // the path of its menu; "" for a root
};

// A row of a subsystem's table, before it is bound to the document and
// the subsystem's state.
template <class State>
struct CommandRow {
  std::string path;
  std::string shortcut = {};
  std::string hint = {};
  std::function<void(Kolvi&, State&)> run = {};
  std::function<bool(const Kolvi&, const State&)> checked = {};
  std::function<bool(const Kolvi&, const State&)> enabled = {};
  std::string icon = {};
  ShortcutScope scope = ShortcutScope::Window;
  std::function<std::string(const Kolvi&, const State&)> label = {};
  std::function<bool(const Kolvi&, const State&)> visible = {};
};

class CommandRegistry {
 public:
  void Add(Command c);
  // Binds the rows of a subsystem to the document and its state, which
  // must outlive the registry.
  template <class State>
  void Add(Kolvi& doc, State& state, std::span<const CommandRow<State>> rows);
  template <class State>
  void Add(Kolvi& doc, State& state, const std::vector<CommandRow<State>>& rows) {
    Add(doc, state, std::span<const CommandRow<State>>(rows));
  }

  // Commands keep their place in memory: a pointer to one stays valid.
  const std::deque<Command>& All() const { return commands_; }
  // The command of a path; also found with its "&" left out ("File >
  // Open..."), which is handier in tests.  Separators are never found.
  const Command* Find(std::string_view path) const;
  // Runs the command; false when there is none or it is disabled.
  bool Run(std::string_view path) const;
  // The menus and commands directly inside a menu, in order: the paths of
  // submenus (each once) and the commands, separators included.
  struct Entry {
    std::string path;
    const Command* command = nullptr;  // null for a submenu
  };
  std::vector<Entry> Children(std::string_view menu) const;
  // The roots in order: the main menus first (those that have commands),
  // then every other root in the order of its first command.
  std::vector<std::string> Roots() const;
  static bool IsMainMenu(std::string_view root);

 private:
  std::deque<Command> commands_;
};

template <class State>
void CommandRegistry::Add(Kolvi& doc, State& state, std::span<const CommandRow<State>> rows) {
  for (const CommandRow<State>& r : rows) {
    Command c{r.path, r.shortcut, r.hint, r.icon, r.scope, {}, {}, {}};
    if (r.run) c.run = [&doc, &state, f = r.run] { f(doc, state); };
    if (r.checked) c.checked = [&doc, &state, f = r.checked] { return f(doc, state); };
    if (r.enabled) c.enabled = [&doc, &state, f = r.enabled] { return f(doc, state); };
    if (r.label) c.label = [&doc, &state, f = r.label] { return f(doc, state); };
    if (r.visible) c.visible = [&doc, &state, f = r.visible] { return f(doc, state); };
    Add(std::move(c));
  }
}

// The tool bar, left to right.
struct ToolBarItem {
  enum class Kind {
    Button,     // runs `command`
    DropDown,   // opens the pop-up `menu`; a click on the button itself runs `command` when there is one
    ArrowUp,    // the two halves of a spin button: run `command`
    ArrowDown,
    Separator,
  };
  // What a drop-down button shows.
  enum class Face {
    Fixed,          // its own image
    CheckedImage,   // the image of the pop-up's checked entry
    CheckedCaption, // the caption of the pop-up's checked entry
    Chosen,         // image and caption of the entry chosen last, `initial` at start
    ChosenImage,    // the image of the entry chosen last that has one, its own at start
  };
  Kind kind = Kind::Button;
  std::string name = {};  // the hint; also the button's name
  std::string command = {};
  std::string menu = {};
  std::string icon = {};
  Face face = Face::Fixed;
  std::string initial = {};
};

}  // namespace kolvi
