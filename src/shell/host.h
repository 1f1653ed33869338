// Every question the program asks the user goes through one Host: input
// boxes, message boxes, the file dialogs, the colour and font dialogs, and
// the few desktop services (help page, web browser).  The Qt program
// implements it; tests use a fake that answers from a script.
#pragma once

#include <optional>
#include <string>

#include "gdi/logfont.h"
#include "gdi/pixel.h"

namespace kolvi {

class Host {
 public:
  virtual ~Host() = default;

  // An input box: returns the text typed, or the default text when the
  // user cancels.
  virtual std::string InputBox(const std::string& title, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // The same input box for a command that must tell Cancel apart from an
  // answer that keeps the default text: no value when the user cancels.
  virtual std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) {
    return InputBox(title, prompt, defaultText);
  }
  // A message box with an OK button telling of a fault or a refused input
  // (the warning icon).
  virtual void ShowMessage(const std::string& text) = 0;
  // A message box with an OK button that tells of no fault (Help > About).
  virtual void ShowInfo(const std::string& text) { ShowMessage(text); }
  // "Save changes to NAME?" with the buttons Save, Discard and Cancel.
  enum class SaveAnswer { Save, Discard, Cancel };
  virtual SaveAnswer AskSaveChanges(const std::string& question) = 0;
  // File dialogs; filter is "Caption|*.a;*.b|Caption|*.c" and the first
  // entry is selected.  No value when cancelled.
  virtual std::optional<std::string> OpenFileName(const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFileName(const std::string& filter) = 0;
  // The same dialogs opening with entry `selected` of the filter (counted
  // from 0) selected; a host that cannot choose selects the first.
  virtual std::optional<std::string> OpenFileNameAt(const std::string& filter, int selected) {
    (void)selected;
    return OpenFileName(filter);
  }
  virtual std::optional<std::string> SaveFileNameAt(const std::string& filter, int selected) {
    (void)selected;
    return SaveFileName(filter);
  }
  // The same dialogs opening at `start`: a folder, or a file whose folder
  // is shown with its name filled in ("" for the dialog's own choice).
  virtual std::optional<std::string> OpenFileNameFrom(const std::string& filter, const std::string& start) {
    (void)start;
    return OpenFileName(filter);
  }
  virtual std::optional<std::string> SaveFileNameFrom(const std::string& filter, const std::string& start) {
    (void)start;
    return SaveFileName(filter);
  }
  virtual std::optional<gdi::Color> PickColor(gdi::Color current) = 0;
  virtual std::optional<gdi::LogFont> PickFont(const gdi::LogFont& current) = 0;
  // The font dialog with its colour choice, for fonts that carry a colour
  // (the gadgets'); no value when cancelled.  A host without one keeps the
  // colour.
  struct FontAndColor {
    gdi::LogFont font;
    gdi::Color color = 0;
  };
  virtual std::optional<FontAndColor> PickFontAndColor(const gdi::LogFont& current, gdi::Color color) {
    std::optional<gdi::LogFont> f = PickFont(current);
    if (!f) return std::nullopt;
    return FontAndColor{*f, color};
  }
  // Shows the help page (an HTML file) and opens a web address in the
  // desktop's browser.
  virtual void ShowHelp(const std::string& htmlFile) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace kolvi
