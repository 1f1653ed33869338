/*
 * Keeps one set of backdrop settings, changes it from the formula list, the bars or a preset line,
 * and sends a backdrop made from it to the shared preview. A change is stored first, then
 * announced through Changed, then drawn by QuickBack, so the window already has the new values
 * when the preview appears. FormCreate fills the preset list once and comes before anything that
 * looks a preset up. Adding, deleting and updating edit the list in memory and then write the
 * whole file through Save.
 */
#include "quick/quick_background.h"

#include <algorithm>
#include <new>

#include "gdi/error.h"
#include "shell/kolvi.h"
#include "shell/preview.h"

namespace kolvi {
namespace {

// At most this many damaged lines are named in the message.
constexpr std::size_t kNamedLines = 10;

// With 12 damaged lines the first 10 are named and the text ends in "and 2 more". The subtraction
// is unsigned, so it has to stay behind the size check.
std::string DamagedMessage(const std::string& path, const std::vector<std::string>& damaged) {
  std::string m = std::string(QuickBackground::kPresetError) + ": " +
                  (damaged.size() == 1 ? "a line" : std::to_string(damaged.size()) + " lines") + " of \"" + path +
                  "\" " + (damaged.size() == 1 ? "is" : "are") +
                  " left out of the list (and kept in the file as " + (damaged.size() == 1 ? "it is" : "they are") +
                  "):";
  for (std::size_t i = 0; i < damaged.size() && i < kNamedLines; ++i) m += "\n" + damaged[i];
  if (damaged.size() > kNamedLines) m += "\nand " + std::to_string(damaged.size() - kNamedLines) + " more";
  return m;
}

}  // namespace

QuickBackground::QuickBackground(Kolvi& doc, Preview& preview, const DataPaths& paths)
    : doc_(doc), preview_(preview), paths_(paths) {}

void QuickBackground::FormCreate() {
  if (loaded_) return;
  // Set before the read, so a file that fails to load is reported once and not tried again at the
  // next opening.
  loaded_ = true;
  std::optional<std::string> text = file_.Read(paths_, doc_.host());
  if (!text) return;  // said; the list starts empty and the file is kept
  if (text->find('\0') != std::string::npos) {
    file_.Damaged(doc_.host(), "it is not a text file");
    return;
  }
  BackdropFile f = ParseBackdropFile(*text);
  // Only presets and kept are moved out of f; f.damaged is still needed for the message below.
  presets_ = std::move(f.presets);
  kept_ = std::move(f.kept);
  if (!f.damaged.empty()) {
    const std::string read = paths_.ReadPath(kBackdropPresetFile);
    doc_.host().ShowMessage(DamagedMessage(read, f.damaged));
  }
  Changed();
}

void QuickBackground::SetUser1Click() {
  FormCreate();
  if (window_) {
    // Called even when FormCreate returned at once, so a window opened again is refreshed before
    // it comes to the front.
    window_->BackgroundChanged();  // FormShow: setlabels
    window_->ShowBackground();
  }
}

std::string_view QuickBackground::FormulaName(int index) {
  if (index < 0 || index >= effects::kBackdropFormulas) return {};
  return effects::kBackdropFormulaNames[std::size_t(index)];
}

std::string QuickBackground::RadioCaption(int slot) const { return std::string(FormulaName(Formula(slot))); }

// Unlike the bars, a click on the formula already set is not skipped: it generates the backdrop
// again.
void QuickBackground::QBListClick(int index) {
  if (index < 0 || index >= effects::kBackdropFormulas) return;
  listIndex_ = index;
  settings_.formula[std::size_t(checked_)] = index;
  Changed();
  QuickBack();
}

void QuickBackground::RadioClick(int slot) {
  if (slot < 0 || slot > 2) return;
  checked_ = slot;
  // The list follows the newly checked slot; no setting changes, so there is nothing to generate.
  listIndex_ = Formula(slot);
  Changed();
}

void QuickBackground::SetLevel(int slot, int position) {
  if (slot < 0 || slot > 2) return;
  const auto v = std::uint8_t(std::clamp(position, 0, 255));
  // Compared after clamping, so dragging from 255 to 300 changes nothing and costs no new
  // backdrop.
  if (settings_.level[std::size_t(slot)] == v) return;
  settings_.level[std::size_t(slot)] = v;
  Changed();
  QuickBack();
}

void QuickBackground::SetFactor(int position) {
  const auto v = std::uint8_t(std::clamp(position, kFactorMin, kFactorMax));
  if (settings_.factor == v) return;
  settings_.factor = v;
  Changed();
  QuickBack();
}

std::string QuickBackground::PresetName(int i) const { return BackdropPresetName(PresetLine(i)); }

void QuickBackground::qbpresetsClick(int item) {
  if (item < 0 || item >= PresetCount()) return;
  // Selected before it is applied, so a preset that turns out to be bad can still be updated or
  // deleted.
  selected_ = item;
  Changed();
  ApplyPreset(presets_[std::size_t(item)]);
}

// Values go straight into settings_ as they are read, with no rollback. For "A=1,2,x" the first
// two slots take formulas 1 and 2, then the loop stops at the third item with the error. In
// "Waves=0,2,38,0,128,64,255" items 0 to 2 are formulas, 3 to 5 levels and 6 the factor.
bool QuickBackground::ApplyPreset(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  const std::vector<std::string> items = BackdropItems(line.substr(eq + 1));
  bool badIndex = false;
  for (int i = 0; i < kBackdropValues; ++i) {
    // A missing item and an unreadable one both become nullopt, so a short line ends in the same
    // error as a bad number.
    const std::optional<std::int32_t> v =
        std::size_t(i) < items.size() ? ParseBackdropNumber(items[std::size_t(i)]) : std::nullopt;
    if (!v) {
      // What was read stays, as in the original.
      listIndex_ = Formula(checked_);
      Changed();
      doc_.host().ShowMessage(kPresetError);
      return false;
    }
    if (i < 3) {
      if (*v >= 0 && *v < effects::kBackdropFormulas)
        settings_.formula[std::size_t(i)] = *v;
      else
        badIndex = true;  // the slot keeps its formula
    } else if (i < 6) {
      // Going through uint32 wraps the value modulo 256: 300 is stored as 44 and -1 as 255.
      settings_.level[std::size_t(i - 3)] = std::uint8_t(std::uint32_t(*v));
    } else {
      // The low 8 bits are taken first and the minimum applied after: 260 becomes 4, then 16. The
      // other order would let 4 through.
      settings_.factor = std::uint8_t(std::max<int>(kFactorMin, std::uint8_t(std::uint32_t(*v))));
    }
  }
  listIndex_ = Formula(checked_);  // the list shows the checked slot's formula
  Changed();
  // Tested after the loop, so the levels and the factor of such a line are already stored, though
  // no backdrop is made.
  if (badIndex) {
    doc_.host().ShowMessage(kPresetError);
    return false;
  }
  QuickBack();
  return true;
}

// The answer says whether the name was found, not whether the line applied; ApplyPreset shows its
// own error. The combo's selection stays as it was.
bool QuickBackground::RequestBackground(std::string_view name) {
  FormCreate();
  const int i = FindBackdropPreset(presets_, name);
  if (i < 0) return false;
  ApplyPreset(presets_[std::size_t(i)]);
  return true;
}

void QuickBackground::AddBackdrop1Click() {
  const std::string name = BackdropName(doc_.host().InputBox(kAskTitle, kAskPrompt, ""));
  // The name is tested first, so MayWrite is not asked when there is nothing to add.
  if (name.empty() || !file_.MayWrite(doc_.host())) return;
  const std::string line = MakeBackdropLine(name, settings_);
  auto at = std::upper_bound(presets_.begin(), presets_.end(), line,
                             [](const std::string& a, const std::string& b) { return BackdropBefore(a, b); });
  // Worked out before the insert, which invalidates the iterator.
  const int place = int(at - presets_.begin());
  presets_.insert(at, line);
  // With item 3 selected, a line inserted at 2 moves it to 4. With no selection, -1 is below every
  // place and stays.
  if (selected_ >= place) ++selected_;  // the selection stays on its line
  Changed();
  Save();
}

void QuickBackground::DeleteBackdrop1Click() {
  if (selected_ < 0 || selected_ >= PresetCount() || !file_.MayWrite(doc_.host())) return;
  presets_.erase(presets_.begin() + selected_);
  // Cleared because the old index would now point at the following preset, or past the end.
  selected_ = -1;
  Changed();
  Save();
}

void QuickBackground::UpdateBackdrop1Click() {
  if (selected_ < 0 || selected_ >= PresetCount()) {
    doc_.host().ShowMessage(kNoSelection);
    return;
  }
  // A cancelled box answers the old name: the settings are still stored.
  const std::string name =
      BackdropName(doc_.host().InputBox(kAskTitle, kAskPrompt, PresetName(selected_)));
  if (name.empty() || !file_.MayWrite(doc_.host())) return;
  presets_[std::size_t(selected_)] = MakeBackdropLine(name, settings_);  // in place, as the combo box does
  Changed();
  Save();
}

bool QuickBackground::Save() { return file_.Write(paths_, doc_.host(), BackdropFileText(presets_, kept_)); }

void QuickBackground::QuickBack() {
  // Read outside the try block so the out-of-memory report can name the size that failed.
  const int w = doc_.canvas.Width(), h = doc_.canvas.Height();
  try {
    preview_.Show(effects::MakeBackdrop(w, h, settings_));
  } catch (const std::bad_alloc&) {
    doc_.ReportNoMemory(w, h);
  } catch (const gdi::Error& e) {
    doc_.host().ShowMessage(e.what());
  }
}

// The window is optional: a script can apply a preset with none set.
void QuickBackground::Changed() {
  if (window_) window_->BackgroundChanged();
}

std::vector<CommandRow<QuickBackground>> QuickBackgroundCommands() {
  std::vector<CommandRow<QuickBackground>> rows;
  rows.push_back({"&Image > Quick > &Quick Background...", "F2", "Quick Background",
                  [](Kolvi&, QuickBackground& q) { q.SetUser1Click(); }});
  rows.back().scope = ShortcutScope::Application;
  return rows;
}

}  // namespace kolvi
