#pragma once

#include <string>

namespace gdi {

// What a font is asked for, as the platform's logical font.
struct LogFont {
  std::string face = "Arial";
  int height = -32;        // < 0: character (em) height in pixels; > 0: cell height
  int width = 0;           // average character width, 0: from the height
  int escapement = 0;      // tenths of a degree, counter-clockwise
  int orientation = 0;
  int weight = 400;        // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int charset = 1;         // DEFAULT_CHARSET
  int quality = 3;         // NONANTIALIASED_QUALITY: we draw two colours only
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace gdi
