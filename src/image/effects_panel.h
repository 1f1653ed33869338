// The Quick Effects panel `TKolviEffectsF` ("Kolvi Effects", Image > Quick
// > "Quick Effects..." F3) without its window: the tree of effects
// (effects::EffectTree()), the slider EBar beside it and the bars "turb",
// "rot cx" and "rot cy", and the two handlers every control calls,
// EListClick and EBarChange.  Each change applies the selected effect to a
// fresh copy of the whole canvas (GrabCanvas) and shows the result in the
// shared preview; only the preview's "Use" changes the canvas.
//
// Fluid previews: with RunInBackground on, effects run on a worker thread
// on their own copy of the canvas; a slider moved again while one runs
// replaces the work waiting behind it, and the preview shows the newest
// finished result (Poll, on the window's thread).  What the preview holds
// after the last move is what the synchronous handler gives.  The effects
// that draw from the program's one random generator ("Noise", "Ripple >
// Random") always run at once, so the generator advances exactly as each
// handler call draws.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "effects/effect_table.h"
#include "image/preview_worker.h"
#include "shell/command.h"

namespace kolvi {

class Kolvi;
class Preview;

// A scroll bar's range and position (page size 0).
struct ScrollBarState {
  int min = 0, max = 100, position = 0;
};

class EffectsPanel {
 public:
  // What the panel needs of its window.
  class Window {
   public:
    virtual ~Window() = default;
    // "Quick Effects...": show the window in front.
    virtual void ShowPanel() = 0;
    // A bar's range or position, or the selection, changed from here.
    virtual void PanelChanged() = 0;
  };

  enum Bar { EBar, extrabar, cxbar, cybar };

  EffectsPanel(Kolvi& doc, Preview& preview);
  ~EffectsPanel();
  EffectsPanel(const EffectsPanel&) = delete;
  EffectsPanel& operator=(const EffectsPanel&) = delete;

  void SetWindow(Window* w) { window_ = w; }

  // "Quick Effects..." (EffectsPanel1Click): cxbar's Max := canvas width,
  // cybar's Max := canvas height, each position := its Max div 2; the
  // window shows.
  void EffectsPanel1Click();

  // The selected node: its place in effects::EffectTree(), -1 for none.
  int Selected() const { return selected_; }
  const effects::EffectEntry* SelectedEntry() const;
  // A click on the tree selects `node` (-1: none); an effect node sets the
  // slider's Max, Min and Position from its row, in that order, each
  // change of the position raising EBarChange.
  void EListClick(int node);

  const ScrollBarState& BarState(Bar b) const { return bars_[b]; }
  // The user moves a bar: its position, kept inside its range; a change
  // raises EBarChange.
  void SetPosition(Bar b, int position);
  // Any bar changed: with an effect node selected, its handler runs.
  void EBarChange();

  // The values the handlers read.
  effects::EffectValues Values() const;

  // "Blend"'s second picture: the clipboard's bitmap, if it holds one.
  // The window supplies it (the clipboard is the desktop's).
  std::function<std::optional<gdi::Bitmap>()> secondPicture;

  // Fluid previews.  `wake` is called on the worker's thread when a result
  // is ready: the window then calls Poll on its own thread.
  void RunInBackground(std::function<void()> wake);
  // Back to running every effect at once (the window goes).
  void StopBackground();
  bool InBackground() const { return worker_ != nullptr; }
  // Shows the newest finished result in the preview.  True when it showed
  // one.
  bool Poll();
  // Waits for the work still to be done and shows its result: the preview
  // then holds what the last change gives.
  void Settle();
  // Nothing waits or runs.
  bool Idle() const { return !worker_ || worker_->Idle(); }

  // When the last result shown was asked for and when it was shown (the
  // latency of a slider move), and how long its effect took.
  struct Timing {
    std::chrono::steady_clock::time_point asked, shown;
    double effectMs = 0;
  };
  const Timing& LastTiming() const { return timing_; }

 private:
  // Sets a bar's range or position as the scroll bar does: the position
  // stays inside the range, and a change of it raises EBarChange.
  void SetMax(Bar b, int max);
  void SetMin(Bar b, int min);
  void SetPos(Bar b, int position);
  void Changed() {
    if (window_) window_->PanelChanged();
  }
  void Show(gdi::Bitmap&& picture, const effects::EffectValues& v);

  Kolvi& doc_;
  Preview& preview_;
  Window* window_ = nullptr;
  int selected_ = -1;
  ScrollBarState bars_[4] = {
      {0, 100, 0},
      {effects::kTurbMin, effects::kTurbMax, effects::kTurbStart},
      {0, 100, 0},
      {0, 100, 0},
  };
  std::unique_ptr<PreviewWorker> worker_;
  // Asked-for times by the worker's serial numbers still outstanding.
  std::vector<std::pair<std::uint64_t, std::chrono::steady_clock::time_point>> asked_;
  Timing timing_;
};

// Image > Quick > "Quick Effects..." (F3).
std::vector<CommandRow<EffectsPanel>> EffectsPanelCommands();

}  // namespace kolvi
