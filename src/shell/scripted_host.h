// A Host for runs without a user: input boxes take the next of a list of
// answers (then their default text), messages are kept, every dialog is
// cancelled and no window opens.  "Save changes?" is answered Discard: such
// a run saves what it made through its own output file.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "shell/host.h"

namespace kolvi {

class ScriptedHost : public Host {
 public:
  std::deque<std::string> answers;
  std::vector<std::string> messages;

  std::string InputBox(const std::string&, const std::string&, const std::string& def) override {
    if (answers.empty()) return def;
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::Discard; }
  std::optional<std::string> OpenFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const std::string&) override { return std::nullopt; }
  std::optional<gdi::Color> PickColor(gdi::Color) override { return std::nullopt; }
  std::optional<gdi::LogFont> PickFont(const gdi::LogFont&) override { return std::nullopt; }
  void ShowHelp(const std::string&) override {}
  void OpenUrl(const std::string&) override {}
};

}  // namespace kolvi
