// The named-colour list `colorlist`: its items, their colours, the hover
// name and the click that gives the brush or the pen a colour.
#include <array>

#include "shell/colours.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

// An entry's position is the item number the mouse handlers receive, so moving an entry changes
// what a list row gives. Two names may share a colour (aqua and cyan are both 00FFFF), so a colour
// cannot be turned back into one name.
constexpr std::array<std::string_view, 139> kItems = {
    "azure=F0FFFF", "aliceblue=F0F8FF", "lavender=E6E6FA", "lighcyan=E0FFFF", "powderblue=B0E0E6",
    "lightsteelblue=B0C4DE", "paleturquoise=AFEEEE", "lightblue=ADD8E6", "blueviolet=8A2BE2", "lightskyblue=87CEFA",
    "skyblue=87CEEB", "mediumslateblue=7B68EE", "slateblue=6A5ACD", "cornflowerblue=6495ED", "cadetblue=5F9EA0",
    "indigo=4B0082", "mediumturquoise=48D1CC", "darkslateblue=483DB8", "steelblue=4682B4", "royalblue=4169E1",
    "turquoise=40E0D0", "dodgerblue=1E90FF", "midnightblue=191970", "aqua=00FFFF", "cyan=00FFFF",
    "darkturquoise=00CED1", "deepskyblue=00BFFF", "darkcyan=008B8B", "blue=0000FF", "mediumblue=0000CD",
    "darkblue=00008B", "navy=000080", "mintcream=F5FFFA", "honeydew=F0FFF0", "greenyellow=ADFF2F",
    "yellowgreen=9ACD32", "palegreen=98FB98", "lightgreen=90EE90", "darkseagreen=8FBC8F", "olive=808000",
    "aquamarine=7FFFD4", "chartreuse=7FFF00", "lawngree=7CFC00", "olivedrab=6B8E23", "mediumaquamarine=66CDAA",
    "darkolivegreen=556B2F", "mediumseagreen=3CB371", "limegreen=32CD32", "seagreen=2E8B57", "forestgreen=228B22",
    "lightseagreen=20B2AA", "springgreen=00FF7F", "lime=00FF00", "mediumspringgreen=00FA9A", "teal=008080",
    "green=008000", "darkgreen=006400", "lavenderblush=FFF0F5", "mistyrose=FFE4E1", "pink=FFC0CB",
    "lightpink=FFB6C1", "orange=FFA500", "lightsalmon=FFA07A", "darkorange=FF8C00", "coral=FF7F50",
    "hotpink=FF69B4", "tomato=FF6347", "orangered=FF4500", "deeppink=FF1493", "fuchsia=FF00FF",
    "magenta=FF00FF", "red=FF0000", "salmon=FA8072", "lightcoral=F08080", "violet=EE82EE",
    "darksalmon=E9967A", "plum=DDA0DD", "crimson=DC143C", "palevioletred=DB7093", "orchid=DA70D6",
    "thistle=D8BFD8", "indianred=CD5C5C", "mediumvioletred=C71585", "mediumorchid=BA55D3", "firebrick=B22222",
    "darkorchid=9932CC", "darkviolet=9400D3", "mediumpurple=9370DB", "darkmagenta=8B008B", "darkred=8B0000",
    "purple=800080", "maroon=800000", "ivory=FFFFF0", "lightyellow=FFFFE0", "yellow=FFFF00",
    "floralwhite=FFFAF0", "lemonchiffon=FFFACD", "cornsilk=FFF8DC", "gold=FFD700", "khaki=F0E68C",
    "darkkhaki=BDB76B", "snow=FFFAFA", "seashell=FFF5EE", "papayawhite=FFEFD5", "blanchedalmond=FFEBCD",
    "bisque=FFE4C4", "moccasin=FFE4B5", "navajowhite=FFDEAD", "peachpuff=FFDAB9", "oldlace=FDF5E6",
    "linen=FAF0E6", "antiquewhite=FAEBD7", "beige=F5F5DC", "wheat=F5DEB3", "sandybrown=F4A460",
    "palegoldenrod=EEE8AA", "burlywood=DEB887", "goldenrod=DAA520", "tan=D2B48C", "chocolate=D2691E",
    "peru=CD853F", "rosybrown=BC8F8F", "darkgoldenrod=B8860B", "brown=A52A2A", "sienna=A0522D",
    "saddlebrown=8B4513", "white=FFFFFF", "ghostwhite=F8F8FF", "whitesmoke=F5F5F5", "gainsboro=DCDCDC",
    "lightgray=D3D3D3", "silver=C0C0C0", "darkgray=A9A9A9", "gray=808080", "lightslategray=778899",
    "slategray=708090", "dimgray=696969", "darkslategray=2F4F4F", "black=000000",
};

// Takes both letter cases; -1 marks any other character, which ColorItemColor must test for before
// it shifts the digit in.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Guards every index the mouse handlers use on kItems. The sign is tested before the cast to an
// unsigned type, so -1, for no item, is refused as a negative number.
bool IsItem(int item) { return item >= 0 && std::size_t(item) < kItems.size(); }

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const std::string_view> ColorListItems() { return kItems; }

// Without a "=", find gives npos and substr returns the whole text. The result is a view into the
// caller's characters and lives only as long as they do.
std::string_view ColorItemName(std::string_view item) { return item.substr(0, item.find('=')); }

// Malformed text gives 0, the same value as a real black, so a caller cannot tell the two apart.
gdi::Color ColorItemColor(std::string_view item) {
  const std::size_t eq = item.find('=');
  if (eq == std::string_view::npos) return 0;
  const std::string_view rgb = item.substr(eq + 1);
  // Exactly six digits are required, because the reordering below reads rgb[0] to rgb[5] without
  // further tests.
  if (rgb.size() != 6) return 0;
  // "$" + BB + GG + RR read as one hexadecimal number.
  const char text[6] = {rgb[4], rgb[5], rgb[2], rgb[3], rgb[0], rgb[1]};
  gdi::Color c = 0;
  // Each digit moves the earlier ones up four bits. "orange=FFA500" is reordered to "00A5FF" and
  // ends as 0x00A5FF: red FF in the low byte, green A5 in the middle, blue 00 on top.
  for (char ch : text) {
    const int d = HexDigit(ch);
    if (d < 0) return 0;
    c = c << 4 | gdi::Color(d);
  }
  return c;
}

// Off the items nothing is written, so the panel keeps the name last shown.
void colorlistMouseMove(Kolvi& k, int item) {
  if (IsItem(item)) k.SetStatus(3, std::string(ColorItemName(kItems[std::size_t(item)])));
}

void colorlistMouseUp(Kolvi& k, int selected, bool shift) {
  if (!IsItem(selected)) return;
  const std::string_view item = kItems[std::size_t(selected)];
  const gdi::Color c = ColorItemColor(item);
  // Either setter runs gammaChange, which writes both pen and brush from the picker. A click with
  // Shift therefore also puts the second colour back on the brush, and one without Shift puts the
  // first back on the pen. The chosen colour is then assigned once more, after onChange has run.
  if (shift) {
    k.picker.SetFirstColor(c);
    k.dc.pen.color = k.picker.FirstColor();
  } else {
    k.picker.SetSecondColor(c);
    k.SetBrushColor(k.picker.SecondColor());
  }
  k.SetStatus(3, std::string(ColorItemName(item)));
}

}  // namespace kolvi
