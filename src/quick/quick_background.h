// The Quick Background `TKolviQBF` ("QuickBack", Image > Quick > "&Quick
// Background..." F2) without its window: the list of the 41 formulas
// `QBList`, the three radio buttons that say which slot a list click sets
// (`redradio`, `greenradio`, `blueradio`), the three level bars and the
// factor bar, and the presets combo `qbpresets` with its pop-up "&Add
// Backdrop", "&Delete Backdrop", "&Update Backdrop".  Every change
// generates a backdrop of the canvas's size (effects/backdrop.h) and shows
// it in the shared preview; only the preview's "Use" changes the canvas.
//
// The slots are labelled red, green and blue in the window, but fill the
// bytes of a pixel in storage order: the first (red) slot fills byte 0,
// the blue byte.  Presets depend on this pairing.
//
// The presets live in "KolviQB.txt" (backdrop_presets.h): the user's copy
// is read (else the shipped one) when the window is made, and the user's
// copy is written whole after every add, delete and update; a file that
// exists but cannot be read is never written (shell/user_file.h).  Lines
// that are no good presets are left out of the list with one message and
// written back as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/backdrop.h"
#include "quick/backdrop_presets.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/user_file.h"

namespace kolvi {

class Kolvi;
class Preview;

class QuickBackground {
 public:
  // What the model needs of its window.
  class Window {
   public:
    virtual ~Window() = default;
    // "&Quick Background...": show the window in front.
    virtual void ShowBackground() = 0;
    // The settings, the list's selection, the radio captions or the
    // presets changed from here.
    virtual void BackgroundChanged() = 0;
  };

  // The window's texts.
  static constexpr const char* kCaption = "QuickBack";
  static constexpr const char* kAskTitle = "Kolvi Quick Backdrops";
  static constexpr const char* kAskPrompt = "Enter Name:";
  static constexpr const char* kPresetError = "Error in Presets";
  static constexpr const char* kNoSelection = "No item selected!";

  // `paths` says where the presets file is.
  QuickBackground(Kolvi& doc, Preview& preview, const DataPaths& paths);
  QuickBackground(const QuickBackground&) = delete;
  QuickBackground& operator=(const QuickBackground&) = delete;

  void SetWindow(Window* w) { window_ = w; }

  // The window is made (FormCreate): the presets file is read, once; later
  // calls do nothing.  A script's "background" word reads it too when no
  // window was made.
  void FormCreate();
  bool Loaded() const { return loaded_; }
  // "&Quick Background..." (SetUser1Click): the window shows.
  void SetUser1Click();

  // --- The settings ---------------------------------------------------------
  const effects::BackdropSettings& Settings() const { return settings_; }
  int Formula(int slot) const { return settings_.formula[std::size_t(slot)]; }
  int Level(int slot) const { return settings_.level[std::size_t(slot)]; }
  int Factor() const { return settings_.factor; }

  // --- The list and the slots -----------------------------------------------
  static std::string_view FormulaName(int index);
  // The list's selected item (the checked slot's formula at first).
  int ListIndex() const { return listIndex_; }
  // 0 redradio, 1 greenradio, 2 blueradio.
  int CheckedRadio() const { return checked_; }
  // A radio button's caption (setlabels): its slot's formula's name.
  std::string RadioCaption(int slot) const;
  // QBListClick: the checked slot takes formula `index`; generate.
  void QBListClick(int index);
  // A click on a radio button: it is checked, and the list selects its
  // slot's formula (nothing is generated).
  void RadioClick(int slot);

  // --- The bars -------------------------------------------------------------
  // The user moves a level bar (0 .. 255) or the factor bar (16 .. 255);
  // the position is kept inside the bar's range, and a change generates.
  void SetLevel(int slot, int position);
  void SetFactor(int position);

  // --- The presets ----------------------------------------------------------
  int PresetCount() const { return int(presets_.size()); }
  const std::string& PresetLine(int i) const { return presets_[std::size_t(i)]; }
  // What the combo shows (qbpresetsDrawItem): the text before the "=".
  std::string PresetName(int i) const;
  int SelectedPreset() const { return selected_; }
  // The lines of the file that are no presets, written back as they were.
  const std::vector<std::string>& KeptLines() const { return kept_; }
  // qbpresetsClick: preset `item` is selected and applied.
  void qbpresetsClick(int item);
  void AddBackdrop1Click();
  void DeleteBackdrop1Click();
  void UpdateBackdrop1Click();

  // ApplyPreset: one preset line into the settings, then generate.  False
  // for a line without "=" (silently) and for a line that cannot be
  // applied ("Error in Presets"): a missing or wrong value stops the
  // reading there, the settings read before it staying; a formula index
  // outside 0 .. 40 leaves that slot's formula as it was, the others being
  // read, and nothing is generated.  The levels and the factor take the
  // low 8 bits of their values; a factor below 16 becomes 16.  The list
  // then shows the checked slot's formula.
  bool ApplyPreset(std::string_view line);
  // The script's "background" word (OnRequestBackGround): the first preset
  // with that name, compared without regard to case, is applied; the
  // backdrop waits in the preview.  An unknown name does nothing.  True
  // when a preset was found.
  bool RequestBackground(std::string_view name);

  // QuickBack: a backdrop of the canvas's size into the preview.
  void QuickBack();

 private:
  void Changed();
  bool Save();

  Kolvi& doc_;
  Preview& preview_;
  const DataPaths& paths_;
  Window* window_ = nullptr;
  bool loaded_ = false;

  effects::BackdropSettings settings_;  // formulas 0, levels 0, factor 255
  int checked_ = 0;
  int listIndex_ = 0;
  std::vector<std::string> presets_;
  std::vector<std::string> kept_;
  int selected_ = -1;
  UserFile file_{"Quick Background presets", kBackdropPresetFile};
};

// Image > Quick > "&Quick Background..." (F2).
std::vector<CommandRow<QuickBackground>> QuickBackgroundCommands();

}  // namespace kolvi
