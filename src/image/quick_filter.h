// The "Filters" window `TKolviFLF` (Image > Quick > "Quick &Filter..." F4)
// without its widgets: the list of the 26 kernels `QFList`, the value bar
// `trkred`, the three radio buttons that say which channel a list click
// sets, the 5 x 5 grid `matrix` with "Show", and the presets combo
// `FilterPresets` with its pop-up "&Add", "&Delete", "&Update".  Every change
// applies the current choice to a fresh copy of the whole canvas
// (GrabCanvas) and shows the result in the shared preview; only the
// preview's "Use" changes the canvas.
//
// The presets live in "KolviFL.txt": one per line, the name, "=" and the
// grid's 25 cell texts in row order separated by ",".  The user's copy is
// read (else the shipped one) when the window is made, and the user's copy
// is written whole after every change of the list; a file that exists but
// cannot be read is never written (shell/user_file.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "effects/quick_filter.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/user_file.h"

namespace kolvi {

class Kolvi;
class Preview;
struct ImageState;

inline constexpr const char* kFilterPresetFile = "KolviFL.txt";

class QuickFilter {
 public:
  // What the model needs of its window.
  class Window {
   public:
    virtual ~Window() = default;
    // "Quick &Filter...": show the window in front.
    virtual void ShowFilters() = 0;
    // The list's selection, the radio captions, the grid or the presets
    // changed from here.
    virtual void FiltersChanged() = 0;
  };

  static constexpr int kTrackMin = 16, kTrackMax = 255;
  static constexpr int kCells = 25;

  // `image` gives TraceValue; `paths` where the presets file is.
  QuickFilter(Kolvi& doc, Preview& preview, const ImageState& image, const DataPaths& paths);
  QuickFilter(const QuickFilter&) = delete;
  QuickFilter& operator=(const QuickFilter&) = delete;

  void SetWindow(Window* w) { window_ = w; }

  // The window is made: the grid all "1", the three channels "Reduce",
  // the list on "Reduce", the presets file read (a missing file leaves the
  // list empty).
  void FormCreate();
  // "Quick &Filter...": the window shows.
  void QuickFilterClick();
  bool Shown() const { return shown_; }
  void Hidden() { shown_ = false; }

  // --- The list and the channels -----------------------------------------
  int ListIndex() const { return listIndex_; }
  // The kernel chosen with each radio button: 0 redradio, 1 greenradio,
  // 2 blueradio (acting on the first, second and third byte of a pixel:
  // blue, green and red).
  int ChannelFilter(int radio) const { return filters_[std::size_t(radio)]; }
  int CheckedRadio() const { return checked_; }
  // A radio button's caption: the name of its filter.
  std::string RadioCaption(int radio) const;
  // A click on list item `index`: the checked channel takes it; apply.
  void QFListClick(int index);
  // A click on a radio button: the list shows that channel's filter
  // (nothing is applied).
  void RadioClick(int radio);

  // --- The value bar -------------------------------------------------------
  int TrackPosition() const { return track_; }
  // The user moves the bar (kept inside 16 .. 255): a change applies.
  void trkredChange(int position);

  // --- The grid -----------------------------------------------------------
  // Cell (col, row), 0 .. 4 each.
  const std::string& Cell(int col, int row) const { return cells_[std::size_t(5 * row + col)]; }
  // The user types into a cell (nothing is applied until "Show").
  void SetCell(int col, int row, std::string text);
  // "Show": the list selects "UserMatrix"; apply.
  void btnshowClick();

  // --- The presets --------------------------------------------------------
  int PresetCount() const { return int(presets_.size()); }
  const std::string& PresetLine(int i) const { return presets_[std::size_t(i)]; }
  // What the combo shows: the text before the first "=".
  std::string PresetName(int i) const;
  int SelectedPreset() const { return selected_; }
  // A click on preset `item`: its values fill the grid, the list selects
  // "UserMatrix"; apply.  A line with fewer than 25 values is refused with
  // a message naming it, and the grid stays.
  void FilterPresetsClick(int item);
  void AddClick();
  void DeleteClick();
  void UpdateClick();

  // "Apply" (goFilterClick): the grid into UserMatrix, the bar's value,
  // ApplyQuickFilter with the list's index.  False when a cell is no
  // integer ("invalid integer in UserMatrix"; nothing applied).
  bool goFilterClick();
  const effects::Matrix5& UserMatrix() const { return userMatrix_; }
  int FilterValue() const { return filterValue_; }

  // The preset line made of a typed name and the grid: the name cleaned of
  // "=" and line breaks (as the script library cleans its names), then
  // "=" and the 25 cells joined by ",".
  std::string MakeLine(std::string_view answer) const;
  static std::string CleanName(std::string_view answer);
  // A cell's text as the grid reads it: decimal, or hexadecimal after "$"
  // or "0x", with a sign and blanks around; false if it is no 32-bit
  // integer.
  static bool ParseCell(const std::string& text, int* value);

 private:
  void Apply();
  void ApplyQuickFilter(int index);
  void Changed();
  void Save();
  // Inserts a line at its sorted place (without regard to case) and
  // returns the place.
  int Insert(std::string line);

  Kolvi& doc_;
  Preview& preview_;
  const ImageState& image_;
  const DataPaths& paths_;
  Window* window_ = nullptr;
  bool shown_ = false;

  std::array<int, 3> filters_{effects::kReduceKernel, effects::kReduceKernel, effects::kReduceKernel};
  int checked_ = 0;
  int listIndex_ = effects::kReduceKernel;
  int track_ = kTrackMin;
  std::array<std::string, kCells> cells_;
  effects::Matrix5 userMatrix_ = effects::BoxMatrix();
  int filterValue_ = kTrackMin;

  std::vector<std::string> presets_;
  int selected_ = -1;
  UserFile file_{"filter presets", kFilterPresetFile};
};

// Image > Quick > "Quick &Filter..." (F4).
std::vector<CommandRow<QuickFilter>> QuickFilterCommands();

}  // namespace kolvi
