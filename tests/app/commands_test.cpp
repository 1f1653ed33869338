// The command registry: the menus as the window builds them, commands run
// by their paths, check marks from the state, and the tool bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "fake_host.h"
#include "tools/tool_vocabulary.h"

namespace kolvi {
namespace {

// Compares the command registry of a freshly built App with written-out expectations: the main
// menus line by line, the Shape menu against the tool table, and the tool bar as one string. List
// flattens a menu tree to text, so that a whole tree can be compared at once. Other tests run
// commands by path or through their run member, then read the effect back from the document, the
// shell, the tools and the check marks. Each test gets its own host and App, so a switch flipped
// in one is back at its start value in the next.
class CommandTables : public ::testing::Test {
 protected:
  // Must stay declared before app: members are built in this order and destroyed in reverse, so
  // the host outlives the App that refers to it.
  test::FakeHost host;
  App app{host, DataPaths{}};

  // Every entry below a menu, depth first, one line each: the path, then
  // the shortcut and "[ ]" / "[x]" for a check mark.
  void List(const std::string& menu, std::vector<std::string>& out) const {
    // Children gives one level at a time in menu order, and the recursion appends to the same out,
    // so the lines come out as a reader would meet them going down the menus. Visibility is not
    // asked for, which is why all eight recent-file slots are listed whether or not they hold a
    // file.
    for (const CommandRegistry::Entry& e : app.Commands().Children(menu)) {
      // An entry without a command is a submenu. It gets no line of its own, so an empty submenu
      // would leave no trace in the list.
      if (!e.command) {
        List(e.path, out);
        continue;
      }
      std::string line = e.command->path;
      // Two spaces set off the shortcut and the check mark, as in "&File > &Save  Ctrl+S". With no
      // shortcut the mark follows the path directly: "&Options > Polygon  [ ]".
      if (!e.command->shortcut.empty()) line += "  " + e.command->shortcut;
      // IsChecked is asked at the moment of listing, so the marks show the state of the App then,
      // not a stored value.
      if (e.command->Checkable()) line += e.command->IsChecked() ? "  [x]" : "  [ ]";
      out.push_back(line);
    }
  }
  std::vector<std::string> MainMenus() const {
    std::vector<std::string> out;
    // Roots also returns trees that are not main menus, such as Shape, which has a test of its own
    // below. IsMainMenu keeps them out of this list.
    for (const std::string& root : app.Commands().Roots())
      if (CommandRegistry::IsMainMenu(root)) List(root, out);
    return out;
  }
};

TEST_F(CommandTables, TheMainMenusInTheirOrder) {
  // Paths are written with their "&" access keys, exactly as registered. The marks record the
  // start state too: 5 star points, 3 spirals turning right, factor 0.99 and 24 bit. A changed
  // default therefore breaks this table just as a renamed command does.
  const std::vector<std::string> want = {
      "&File > &New",
      "&File > New &Banner",
      "&File > &Open...  Ctrl+O",
      "&File > Recent &Files > 1",
      "&File > Recent &Files > 2",
      "&File > Recent &Files > 3",
      "&File > Recent &Files > 4",
      "&File > Recent &Files > 5",
      "&File > Recent &Files > 6",
      "&File > Recent &Files > 7",
      "&File > Recent &Files > 8",
      "&File > Recent &Files > -",
      "&File > Recent &Files > &Clear List",
      "&File > &Save  Ctrl+S",
      "&File > Save &As...  Ctrl+Shift+S",
      "&File > Open Pattern...",
      "&File > Save Pattern...",
      "&File > -",
      "&File > E&xit",
      "&View > Zoom &In  Ctrl++",
      "&View > Zoom &Out  Ctrl+-",
      "&View > &Actual Size  Ctrl+0",
      "&Options > GIF Image > Transparent  [ ]",
      "&Options > Icons > &Stretch  [x]",
      "&Options > Line Tolerance...",
      "&Options > &Rounding...",
      "&Options > &Starpoints > 3  [ ]",
      "&Options > &Starpoints > 4  [ ]",
      "&Options > &Starpoints > 5  [x]",
      "&Options > &Starpoints > 6  [ ]",
      "&Options > &Starpoints > 7  [ ]",
      "&Options > &Starpoints > 8  [ ]",
      "&Options > &Starpoints > 9  [ ]",
      "&Options > &Starpoints > 10  [ ]",
      "&Options > &Starpoints > 11  [ ]",
      "&Options > &Starpoints > 12  [ ]",
      "&Options > Polygon  [ ]",
      "&Options > Shapes...",
      "&Options > Spirals > 1  [ ]",
      "&Options > Spirals > 2  [ ]",
      "&Options > Spirals > 3  [x]",
      "&Options > Spirals > Other...",
      "&Options > Spirals > Right  [x]",
      "&Options > Spirals > Left  [ ]",
      "&Options > Spiralfactor > 0.99  [x]",
      "&Options > Spiralfactor > 0.97  [ ]",
      "&Options > Spiralfactor > 0.95  [ ]",
      "&Options > Spiralfactor > Other...",
      "&Options > SpiroGraph > &Turns...",
      "&Options > Blocks > &Blocks...",
      "&Options > Blocks > &BlockPen",
      "&Options > Record Figures  [ ]",
      "&Image > Move > Left  Ctrl+L",
      "&Image > Move > Right  Ctrl+R",
      "&Image > Move > Up  Ctrl+U",
      "&Image > Move > Down  Ctrl+D",
      "&Image > Flip > Right",
      "&Image > Flip > Down",
      "&Image > Mirror > &Down",
      "&Image > Mirror > &Up",
      "&Image > Mirror > &Left",
      "&Image > Mirror > &Right",
      "&Image > Mirror > Quad Top Left",
      "&Image > Mirror > &Wedge",
      "&Image > Pixelize > 2",
      "&Image > Pixelize > 3",
      "&Image > Pixelize > 4",
      "&Image > Pixelize > 5",
      "&Image > Pixelize > 10",
      "&Image > Pixelize > 15",
      "&Image > Pixelize > 20",
      "&Image > Resize > Crop",
      "&Image > Resize > Canvas...",
      "&Image > Resize > Default > Clear",
      "&Image > Resize > Default > Smooth Resize",
      "&Image > Resize > Default > Stretch",
      "&Image > Resize > &Magnify > x2",
      "&Image > Resize > &Magnify > x4",
      "&Image > Resize > &Magnify > x8",
      "&Image > Resize > &Reduce > x2",
      "&Image > Resize > &Reduce > x4",
      "&Image > Resize > &Reduce > x8",
      "&Image > Resize > Smart > Smart 32x32",
      "&Image > Resize > Smart > Height...",
      "&Image > Resize > Smart > Width...",
      "&Image > Resize > Smart > Square...",
      "&Image > Resize > Stretch...",
      "&Image > Pixel Format > 4 bit  [ ]",
      "&Image > Pixel Format > 8 bit  [ ]",
      "&Image > Pixel Format > 24 bit  [x]",
      "&Image > Whirl > Whirl In",
      "&Image > Whirl > Whirl Out",
      "&Image > Whirl > Whirl Center",
      "&Image > Whirl > Double Whirl",
      "&Image > Whirl > Wirl Wave 10",
      "&Image > Whirl > Wirl Wave 20",
      "&Image > Whirl > Ripple 10",
      "&Image > Whirl > Ripple 20",
      "&Image > Whirl > Whirl Band 90",
      "&Image > Whirl > Whirl Band 45",
      "&Image > Whirl > Whirl Band 25",
      "&Image > Whirl > Whirl Revert",
      "&Image > Projection > &Globe",
      "&Image > Projection > Cylinder Horizontal",
      "&Image > Projection > Cylinder Vertical",
      "&Image > Projection > &Factor...",
      "&Image > Projection > &Retain Borders  [ ]",
      "&Image > Projection > &Sinus  [x]",
      "&Image > &Invert",
      "&Image > Effects > &Anti Alias",
      "&Image > Effects > &Grayscale",
      "&Image > Effects > &Spray",
      "&Image > Effects > Checkerboard",
      "&Image > Effects > Dartboard",
      "&Image > Effects > Rectangles",
      "&Image > Effects > Round Rectangles",
      "&Image > Effects > Bars > Horizontal",
      "&Image > Effects > Bars > Vertical",
      "&Image > Colors > Roll RGB",
      "&Image > Colors > Swap RG",
      "&Image > Colors > Swap GB",
      "&Image > Colors > Swap RB",
      "&Image > Shadow > Up Left",
      "&Image > Shadow > Up Right",
      "&Image > Shadow > Down Left",
      "&Image > Shadow > Down Right",
      "&Image > &Trace > &Trace",
      "&Image > &Trace > Trace 5",
      "&Image > &Trace > Trace &Range",
      "&Image > &Trace > Color Byte",
      "&Image > &Trace > Intensity",
      "&Image > Blur > Normal Blur  Shift+F4",
      "&Image > Blur > Gaussian Blur  Ctrl+F4",
      "&Image > Clip > Ellipse",
      "&Image > Clip > Diamond",
      "&Image > Frames > &Set...",
      "&Image > Frames > &Go  Ctrl+G",
      "&Image > Frames > &Hide",
      "&Image > Frames > Clip",
      "&Image > Frames > Paste Clip",
      "&Image > Frames > Save As BMP's...",
      "&Image > Zoom > Zoom In  F7",
      "&Image > Zoom > Zoom Out  F8",
      "&Image > Mask > from Image",
      "&Image > Mask > from File...",
      "&Image > Mask > Brush",
      "&Image > Quick > &Quick Background...  F2",
      "&Image > Quick > Quick Effects...  F3",
      "&Image > Quick > Quick &Filter...  F4",
      "&Image > Quick > Quick GIF...  F6",
      "&Range > &Transition > &Start Color...",
      "&Range > &Transition > &End Color...",
      "&Range > &Transition > &Bands...",
      "&Range > &Transition > Xstep...",
      "&Range > &Transition > Ystep...",
      "&Range > &Transition > &Horizontal",
      "&Range > &Transition > &Vertical",
      "&Range > &Transition > &Conical",
      "&Range > &Transition > &Elliptical",
      "&Range > &Transition > &Rounded",
      "&Range > Erase",
      "&Range > &Invert",
      "&Range > Square > to Height",
      "&Range > Square > to Width",
      "&Range > &Whirl > Whirl In",
      "&Range > &Whirl > Whirl Out",
      "&Range > &Whirl > Whirl Center",
      "&Range > &Whirl > Whirl Double",
      "&Range > Magnify",
      "&Range > &Logic > &And > &Red",
      "&Range > &Logic > &And > &Green",
      "&Range > &Logic > &And > &Blue",
      "&Range > &Logic > &And > &User",
      "&Range > &Logic > &Or > &Red",
      "&Range > &Logic > &Or > &Green",
      "&Range > &Logic > &Or > &Blue",
      "&Range > &Logic > &Or > &User",
      "&Range > &Logic > &Xor > &Red",
      "&Range > &Logic > &Xor > &Green",
      "&Range > &Logic > &Xor > &Blue",
      "&Range > &Logic > &Xor > &User",
      "&Range > &Select All  Ctrl+A",
      "&Range > &Mask > &Squares",
      "&Range > &Mask > &Oval",
      "&Range > &Mask > &Diamond",
      "&Range > &Mask > Octagon",
      "&Range > &Mask > &User Mask",
      "&Range > &Tile > &All",
      "&Range > &Tile > &Diagonal",
      "&Range > &Border > &Horizontal",
      "&Range > &Border > &Vertical",
      "&Range > &Border > &All",
      "&Range > Mirror",
      "&Range > Stretch",
      "&Range > Reduce",
      "&Range > Split > Set &Offset...",
      "&Range > Split > &Horizontal",
      "&Range > Split > &Vertical",
      "&Range > Move",
      "&Range > Smear",
      "&Range > Copy Transparent > Color...",
      "&Range > Copy Transparent > &Copy",
      "&Script > &View Editor",
      "&Script > &Open...",
      "&Script > Save &As",
      "&Script > -",
      "&Script > &Run  F9",
      "&Script > Run Item  Shift+F9",
      "&Script > -",
      "&Script > &Add",
      "&Script > &Delete",
      "&Script > &Update",
      "&Script > -",
      "&Script > &Select All  Ctrl+A",
      "&Script > Cu&t  Ctrl+X",
      "&Script > &Copy  Ctrl+C",
      "&Script > &Paste  Ctrl+V",
      "&Gadgets > Labels > GadLabel1  [ ]",
      "&Gadgets > Labels > GadLabel2  [ ]",
      "&Gadgets > Labels > GadLabel3  [ ]",
      "&Gadgets > Ruler  [ ]",
      "&Help > &Contents  F1",
      "&Help > &About",
  };
  // One comparison covers text, order and number of lines, so a new command needs its line at the
  // right place above. Separators count as lines as well, and the same path "&Script > -" occurs
  // several times.
  EXPECT_EQ(MainMenus(), want);
  // Ctrl+A is only shown beside Script > "&Select All": Range > "&Select
  // All" takes the keys.
  EXPECT_EQ(app.Commands().Find("&Script > &Select All")->scope, ShortcutScope::ShownOnly);
  // F9 is an Application shortcut, in contrast to the Ctrl+A above, which the Script menu only
  // displays.
  EXPECT_EQ(app.Commands().Find("&Script > &Run")->scope, ShortcutScope::Application);
}

TEST_F(CommandTables, RunByPathWithOrWithoutAccessKeys) {
  // The 60 becomes the height and the 90 the width, so unequal numbers are needed to notice a
  // swap.
  host.answers = {std::string("60"), std::string("90")};
  EXPECT_TRUE(app.Run("&File > &New"));
  EXPECT_EQ(app.doc.canvas.Width(), 90);
  EXPECT_EQ(app.doc.canvas.Height(), 60);
  // The same command is run here without its "&" and looked up below with it; both spellings must
  // lead to one entry.
  EXPECT_TRUE(app.Run("Image > Pixel Format > 8 bit"));
  EXPECT_EQ(app.doc.canvas.Bpp(), 8);
  // The formats exclude each other: 24 bit carries the mark at the start, and choosing 8 bit has
  // to move it, not add a second one.
  EXPECT_TRUE(app.Commands().Find("&Image > Pixel Format > 8 bit")->IsChecked());
  EXPECT_FALSE(app.Commands().Find("&Image > Pixel Format > 24 bit")->IsChecked());
  // Stretch is checked at the start, so a single run switches it off.
  EXPECT_TRUE(app.Run("Options > Icons > Stretch"));
  EXPECT_FALSE(app.shell.stretchIcons);
  EXPECT_TRUE(app.Run("Shape > 2D Shapes > Ellipse"));
  EXPECT_EQ(app.tools.DrawMode, "ellipse");
  EXPECT_TRUE(app.Run("Set Pen Mode > Not Xor"));
  // The pen mode is visible in two places, the status text and the check mark, and both have to
  // follow the command.
  EXPECT_EQ(app.doc.Status(1), "Pen=Not Xor");
  EXPECT_TRUE(app.Commands().Find("Set Pen Mode > Not Xor")->IsChecked());
  // List prints this separator because its entry does hold a command, yet Run has to answer false
  // for it, just as for the unknown path on the next line.
  EXPECT_FALSE(app.Run("&File > -"));  // a separator is no command
  EXPECT_FALSE(app.Run("&File > Nothing"));
  // A tool without branches yet is not in the menu.
  for (const ShapeMenuEntry& e : ShapeMenu()) {
    // Skips to the first tool the table does not know; the break below ends the search there. When
    // the table knows every tool, the loop checks nothing.
    if (app.tools.table.Knows(e.tool)) continue;
    std::string path = "Shape > ";
    // A submenu uses "/" between levels where a command path uses " > ". A submenu "A/B" with
    // caption "C" becomes "Shape > A > B > C".
    for (const char* c = e.submenu; *c; ++c) path += *c == '/' ? std::string(" > ") : std::string(1, *c);
    // An empty submenu puts the entry directly below Shape, and a separator here would then give a
    // path with an empty level.
    if (*e.submenu) path += " > ";
    EXPECT_FALSE(app.Run(path + e.caption)) << e.tool;
    break;
  }
}

TEST_F(CommandTables, TheShapeMenuHoldsTheToolsThatHaveBranches) {
  for (const Command& c : app.Commands().All()) {
    // rfind with position 0 can match only at the start, so this is a prefix test: commands of
    // other menus are passed over.
    if (c.path.rfind("Shape > ", 0) != 0) continue;
    ASSERT_TRUE(c.run) << c.path;
    if (c.path == "Shape > Zoom Out") continue;  // a command, no tool
    // Choosing a Shape entry stores its tool in DrawMode, which the two checks below read. The
    // icon has to carry the same name as the tool.
    c.run();
    EXPECT_TRUE(app.tools.table.Knows(app.tools.DrawMode)) << c.path;
    EXPECT_EQ(c.icon, app.tools.DrawMode) << c.path;
  }
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    List("Shape", out);
    return out;
  }();
  EXPECT_EQ(lines.front(), "Shape > Lines > Line");
  std::size_t known = 0;
  // Knows yields a bool, which adds 1 for a known tool and 0 for an unknown one.
  for (const ShapeMenuEntry& e : ShapeMenu()) known += app.tools.table.Knows(e.tool);
  // A lower bound, so that tools can be added without touching this number. The exact check
  // follows on the next line, where menu and table must agree.
  EXPECT_GE(known, 37u);
  EXPECT_EQ(lines.size(), known + 1);  // and "Zoom Out" after "Zoom In Keep"
  EXPECT_EQ(lines.back(), "Shape > Zoom Out");
}

TEST_F(CommandTables, TheToolBarShowsItsItemsInOrder) {
  std::string order;
  for (const ToolBarItem& i : app.ToolBar()) {
    if (!order.empty()) order += ' ';
    // Names are joined with single spaces and may contain spaces themselves, so the string shows
    // the order but not where one name ends.
    order += i.kind == ToolBarItem::Kind::Separator ? "|" : i.name;
  }
  // The two spaces before the last bar are not a slip: the loop puts only one between items, so
  // the other comes from the items' own names and has to stay.
  EXPECT_EQ(order, "Shape | SizeSpinUp SizeSpinDown Turn | Effects | Solid/Clear Line Width Set Pen Mode | Select Range Copy Selection | "
                   "Pick Brush Floodfill FloodFill Range  | Clear Image Undo");
  // An item may name a command, a menu, both or neither. Whatever it names must exist in the
  // registry, or the button would lead nowhere.
  for (const ToolBarItem& i : app.ToolBar()) {
    if (!i.command.empty()) {
      EXPECT_TRUE(app.Commands().Find(i.command)) << i.name;
    }
    if (!i.menu.empty()) {
      EXPECT_FALSE(app.Commands().Children(i.menu).empty()) << i.name;
    }
  }
  // The brush-style button shows the checked entry: Clear at start, Solid
  // once chosen.
  auto checked = [&](const std::string& menu) {
    std::string out;
    // Captions are appended without a separator. A menu with one group of choices yields one
    // caption; Line Width has two groups, so "1 pixel" and "Solid" run together as "1 pixelSolid".
    for (const CommandRegistry::Entry& e : app.Commands().Children(menu))
      if (e.command && e.command->IsChecked()) out += std::string(e.command->Caption());
    return out;
  };
  // The slash belongs to this menu's name and does not split levels, unlike the one in the submenu
  // strings of ShapeMenu.
  EXPECT_EQ(checked("Solid/Clear"), "Clear");
  EXPECT_EQ(checked("Line Width"), "1 pixelSolid");  // the width and the pen style
  app.Run("Solid/Clear > Solid");
  EXPECT_EQ(checked("Solid/Clear"), "Solid");
  // Clear Image also puts the brush style back to Clear, so the Solid chosen just before does not
  // survive it.
  app.Run("Clear Image");
  EXPECT_EQ(checked("Solid/Clear"), "Clear");
}

}  // namespace
}  // namespace kolvi
