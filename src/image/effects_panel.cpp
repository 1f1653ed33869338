/*
 * Runs the selected effect whenever a bar's position changes and passes the result to the preview.
 * Bar changes funnel through SetPos, which calls EBarChange; that grabs the canvas and either
 * applies the effect at once or submits it to the worker. Worker results come back through Poll,
 * which matches them with their request times in asked_ and ends in the same Show as the direct
 * path. RunInBackground must be called before any work goes to the worker, and StopBackground
 * returns to direct running.
 */
#include "image/effects_panel.h"

#include <algorithm>

#include "image/work.h"
#include "shell/kolvi.h"
#include "shell/preview.h"

namespace kolvi {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The effects that draw from the program's random generator.
bool DrawsRandom(const effects::EffectEntry& e) {
  return e.imageIndex == 5 || e.imageIndex == 6 || e.imageIndex == 48;
}

}  // namespace

EffectsPanel::EffectsPanel(Kolvi& doc, Preview& preview) : doc_(doc), preview_(preview) {}

EffectsPanel::~EffectsPanel() {
  // The hook set by RunInBackground captures this, so it must not outlive the panel.
  if (preview_.settle) preview_.settle = nullptr;
  worker_.reset();  // joins the thread before the rest goes
}

void EffectsPanel::EffectsPanel1Click() {
  // A canvas 640 wide gives a maximum of 640 and a position of 320. The maximum goes first because
  // SetPos clamps to the range in force.
  SetMax(cxbar, doc_.canvas.Width());
  SetPos(cxbar, bars_[cxbar].max / 2);
  SetMax(cybar, doc_.canvas.Height());
  SetPos(cybar, bars_[cybar].max / 2);
  Changed();
  if (window_) window_->ShowPanel();
}

// Null when nothing is selected. A node found here need not be an effect, so callers also test
// IsEffect.
const effects::EffectEntry* EffectsPanel::SelectedEntry() const {
  const auto tree = effects::EffectTree();
  if (selected_ < 0 || selected_ >= int(tree.size())) return nullptr;
  return &tree[std::size_t(selected_)];
}

void EffectsPanel::EListClick(int node) {
  const int n = int(effects::EffectTree().size());
  selected_ = node >= 0 && node < n ? node : -1;
  if (const effects::EffectEntry* e = SelectedEntry(); e && e->IsEffect()) {
    // With the bar at 80, a row with maximum 50, minimum 10 and position 20 first clamps it to 50,
    // then moves it to 20, and EBarChange runs for both moves.
    SetMax(EBar, e->sliderMax);
    SetMin(EBar, e->sliderMin);
    SetPos(EBar, e->sliderPosition);
  }
  Changed();
}

void EffectsPanel::SetPosition(Bar b, int position) {
  SetPos(b, position);
  Changed();
}

// The scroll bar keeps Min <= Max (a new Max below Min takes Min along)
// and its position inside them.
void EffectsPanel::SetMax(Bar b, int max) {
  ScrollBarState& s = bars_[b];
  s.max = max;
  // std::clamp in SetPos requires min <= max, so the other bound gives way first.
  if (s.min > max) s.min = max;
  // Passing the current position re-clamps it: at 60, a new maximum of 40 moves it to 40 and
  // raises EBarChange.
  SetPos(b, s.position);
}

void EffectsPanel::SetMin(Bar b, int min) {
  ScrollBarState& s = bars_[b];
  s.min = min;
  if (s.max < min) s.max = min;
  SetPos(b, s.position);
}

void EffectsPanel::SetPos(Bar b, int position) {
  ScrollBarState& s = bars_[b];
  position = std::clamp(position, s.min, s.max);
  // An unchanged position stops here, so a new range alone runs no effect unless clamping moves
  // the bar.
  if (position == s.position) return;
  s.position = position;
  EBarChange();
}

// The second picture is not filled in here; EBarChange supplies it just before the effect runs.
effects::EffectValues EffectsPanel::Values() const {
  effects::EffectValues v;
  v.slider = bars_[EBar].position;
  v.turb = bars_[extrabar].position;
  v.centerX = bars_[cxbar].position;
  v.centerY = bars_[cybar].position;
  return v;
}

void EffectsPanel::EBarChange() {
  const effects::EffectEntry* e = SelectedEntry();
  if (!e || !e->IsEffect()) return;
  const Clock::time_point asked = Clock::now();
  // GrabCanvas: ClipImage becomes the canvas, RangeRect covers it.
  const int w = doc_.canvas.Width(), h = doc_.canvas.Height();
  if (!image::Guarded(doc_, w, h, [&] { doc_.GrabCanvas(); })) return;
  std::shared_ptr<const gdi::Bitmap> second;
  if (e->usesSecond && secondPicture) {
    std::optional<gdi::Bitmap> clip = secondPicture();
    if (!clip) return;  // "Blend" without a picture shows nothing
    second = std::make_shared<const gdi::Bitmap>(std::move(*clip));
  }
  effects::EffectValues v = Values();
  if (!worker_ || DrawsRandom(*e)) {
    gdi::Bitmap result;
    bool shown = false;
    const Clock::time_point start = Clock::now();
    if (!image::Guarded(doc_, w, h, [&] {
          // v.second is a bare pointer; the shared_ptr second keeps the bitmap alive during the
          // call.
          v.second = second.get();
          shown = e->apply(doc_.ClipImage, v, result);
        }))
      return;
    timing_.effectMs = MsSince(start);
    if (!shown) return;
    timing_.asked = asked;
    Show(std::move(result), v);
    return;
  }
  // On the worker: its own copy of the canvas and of the second picture.
  auto canvas = std::make_shared<const gdi::Bitmap>(doc_.ClipImage);
  // The closure shares ownership of both bitmaps, so they outlive this call. It is mutable because
  // the effect may change its own copy of v.
  const std::uint64_t serial = worker_->Submit([e, v, canvas, second]() mutable {
    PreviewWorker::Result r;
    const Clock::time_point start = Clock::now();
    v.second = second.get();
    gdi::Bitmap result;
    if (e->apply(*canvas, v, result)) r.picture = std::move(result);
    // The values outlive the closure that owns the second picture, so the pointer is cleared
    // before they are copied.
    v.second = nullptr;
    r.values = v;
    r.effectMs = MsSince(start);
    return r;
  });
  // Serials only grow, so asked_ stays sorted by serial, which Poll relies on.
  asked_.emplace_back(serial, asked);
}

void EffectsPanel::RunInBackground(std::function<void()> wake) {
  if (!worker_) worker_ = std::make_unique<PreviewWorker>();
  worker_->SetOnDone(std::move(wake));
  preview_.settle = [this] { Settle(); };
}

void EffectsPanel::StopBackground() {
  // Joining the worker first means no wake call comes after this. A later worker counts from 1
  // again, so the old serials must go too.
  worker_.reset();
  asked_.clear();
  preview_.settle = nullptr;
}

bool EffectsPanel::Poll() {
  if (!worker_) return false;
  std::optional<PreviewWorker::Done> d = worker_->Take();
  if (!d) return false;
  // Times of the work taken and of the work dropped before it go.
  Clock::time_point asked{};
  // If asked_ holds 3, 4 and 5 and result 5 arrives, all three entries go and the time of 5 is
  // kept. This happens before the error check, so failed work leaves no entry behind.
  while (!asked_.empty() && asked_.front().first <= d->serial) {
    if (asked_.front().first == d->serial) asked = asked_.front().second;
    asked_.erase(asked_.begin());
  }
  if (!d->result.error.empty()) {
    doc_.host().ShowMessage(d->result.error);
    return false;
  }
  if (!d->result.picture) return false;
  timing_.asked = asked;
  timing_.effectMs = d->result.effectMs;
  Show(std::move(*d->result.picture), d->result.values);
  return true;
}

void EffectsPanel::Settle() {
  if (!worker_) return;
  // Once Wait returns, the last result is stored, so Poll can take it without the wake call; a
  // wake arriving later finds nothing to take.
  worker_->Wait();
  Poll();
}

void EffectsPanel::Show(gdi::Bitmap&& picture, const effects::EffectValues& v) {
  // "Plasma" moves turb up to 10 first.
  if (bars_[extrabar].position != v.turb && SelectedEntry() && SelectedEntry()->usesTurb) {
    // Written directly rather than through SetPos, which would raise EBarChange and run the effect
    // again.
    bars_[extrabar].position = std::clamp(v.turb, bars_[extrabar].min, bars_[extrabar].max);
    Changed();
  }
  preview_.Show(std::move(picture));
  timing_.shown = Clock::now();
}

std::vector<CommandRow<EffectsPanel>> EffectsPanelCommands() {
  std::vector<CommandRow<EffectsPanel>> rows;
  rows.push_back({"&Image > Quick > Quick Effects...", "F3", "Quick Effects",
                  [](Kolvi&, EffectsPanel& p) { p.EffectsPanel1Click(); }});
  rows.back().scope = ShortcutScope::Application;
  return rows;
}

}  // namespace kolvi
