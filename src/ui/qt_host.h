// The Host of the real program: Qt dialogs and desktop services.  Every
// dialog belongs to the window that is active when it opens (a tool window
// that stays on top, or the main window), stays above the program's
// stay-on-top tool windows, and takes the keyboard focus.
#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/host.h"

namespace kolvi::ui {

class QtHost : public Host {
 public:
  explicit QtHost(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::string InputBox(const std::string& title, const std::string& prompt, const std::string& def) override;
  std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                        const std::string& def) override;
  void ShowMessage(const std::string& text) override;
  void ShowInfo(const std::string& text) override;
  SaveAnswer AskSaveChanges(const std::string& question) override;
  std::optional<std::string> OpenFileName(const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& filter) override;
  std::optional<std::string> OpenFileNameAt(const std::string& filter, int selected) override;
  std::optional<std::string> SaveFileNameAt(const std::string& filter, int selected) override;
  std::optional<std::string> OpenFileNameFrom(const std::string& filter, const std::string& start) override;
  std::optional<std::string> SaveFileNameFrom(const std::string& filter, const std::string& start) override;
  std::optional<gdi::Color> PickColor(gdi::Color current) override;
  std::optional<gdi::LogFont> PickFont(const gdi::LogFont& current) override;
  std::optional<FontAndColor> PickFontAndColor(const gdi::LogFont& current, gdi::Color color) override;
  void ShowHelp(const std::string& htmlFile) override;
  void OpenUrl(const std::string& url) override;

  // The window a dialog opening now belongs to.
  QWidget* DialogParent() const;

 private:
  QPointer<QWidget> parent_;
  QPointer<QWidget> help_;
};

// "Caption|*.a;*.b|Caption|*.c" as a Qt filter "Caption (*.a *.b);;Caption (*.c)".
QString QtFilter(const std::string& filter);

}  // namespace kolvi::ui
