// The view zoom: how many screen pixels one pixel of the image control
// takes, from 1/8 to 32, kept as a ratio so that the screen and the canvas
// map onto each other exactly.  It only changes what the window shows: the
// tools keep receiving the image control's own coordinates (canvas pixels
// unless the control shows the canvas stretched).  It is not the zoom
// brushes of Image > Zoom.
#pragma once

#include <optional>
#include <string>

namespace kolvi {

struct ViewZoom {
  int num = 1, den = 1;  // screen pixels : control pixels, in lowest terms

  static const ViewZoom kMin, kMax;
  // A zoom of num / den, reduced and held within kMin .. kMax.
  static ViewZoom Of(long long num, long long den);
  // "250%", "250", "12.5 %" (a percentage, up to one decimal); nothing for
  // other text.  Held within the range.
  static std::optional<ViewZoom> Parse(const std::string& text);

  double Factor() const { return double(num) / double(den); }
  // "100%", "12.5%", "33.3%", "3200%".
  std::string Text() const;
  // The next step of the zoom levels up or down (the same at the ends).
  ViewZoom In() const;
  ViewZoom Out() const;

  // The control pixel a screen pixel shows: floor(w * den / num), also for
  // negative w.
  int ToControl(int w) const;
  // The first screen pixel that shows control pixel c: ceil(c * num / den).
  int ToScreen(int c) const;
  // The screen size of a control of `size` pixels (at least 1).
  int ScreenSize(int size) const;

  friend bool operator==(const ViewZoom&, const ViewZoom&) = default;
};

}  // namespace kolvi
