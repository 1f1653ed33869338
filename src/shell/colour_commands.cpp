// The command table of the colour list, the pattern library and the picker.
#include "shell/colours.h"
#include "shell/kolvi.h"

namespace kolvi {

std::vector<CommandRow<ColoursState>> ColourCommands() {
  using Row = CommandRow<ColoursState>;
  return {
      {"&File > Open Pattern...", "", "", OpenPattern1Click},
      {"&File > Save Pattern...", "", "", SavePattern1Click},
      // The pattern list's pop-up `patpopup`.
      {"Patterns > Update", "", "", UpdatePattern1Click},
      {"Patterns > Edit", "", "", EditPattern1Click},
      // The picker's swap button; the key X.
      Row{"Swap Colors", "X", "Swap pen and brush colours (X)",
          [](Kolvi& k, ColoursState&) { k.picker.Swap(); }},
  };
}

}  // namespace kolvi
