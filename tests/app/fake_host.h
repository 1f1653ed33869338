// A Host that answers from a script and records every question.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/host.h"

namespace kolvi::test {

class FakeHost : public Host {
 public:
  struct Asked {
    std::string title, prompt, defaultText;
  };
  // Answers for the next input boxes; std::nullopt answers "Cancel".
  std::deque<std::optional<std::string>> answers;
  std::deque<std::optional<std::string>> fileNames;
  std::vector<Asked> asked;
  std::vector<std::string> messages, infos, filters, helpPages, urls;
  // "Save changes?": the questions asked and the answers to give (Discard
  // when none is left); where each file dialog started.
  std::vector<std::string> saveQuestions;
  std::deque<SaveAnswer> saveAnswers;
  std::vector<std::string> dialogStarts;
  std::vector<int> selectedFilters;  // of the dialogs that chose one
  // Answers of the colour dialog (none left, or std::nullopt: Cancel) and
  // the colours it opened with.
  std::deque<std::optional<gdi::Color>> colors;
  std::vector<gdi::Color> colorsAsked;
  // Answers of the font dialog (none left, or std::nullopt: Cancel), the
  // fonts it opened with, and the colours its colour choice gives (none
  // left: the colour it opened with).
  std::deque<std::optional<gdi::LogFont>> fonts;
  std::vector<gdi::LogFont> fontsAsked;
  std::deque<gdi::Color> fontColors;

  std::string InputBox(const std::string& title, const std::string& prompt, const std::string& def) override {
    return InputQuery(title, prompt, def).value_or(def);
  }
  std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                        const std::string& def) override {
    asked.push_back({title, prompt, def});
    if (answers.empty()) return def;
    std::optional<std::string> a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowInfo(const std::string& text) override { infos.push_back(text); }
  SaveAnswer AskSaveChanges(const std::string& question) override {
    saveQuestions.push_back(question);
    if (saveAnswers.empty()) return SaveAnswer::Discard;
    SaveAnswer a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  std::optional<std::string> OpenFileName(const std::string& filter) override { return OpenFileNameFrom(filter, ""); }
  std::optional<std::string> SaveFileName(const std::string& filter) override { return SaveFileNameFrom(filter, ""); }
  std::optional<std::string> OpenFileNameFrom(const std::string& filter, const std::string& start) override {
    dialogStarts.push_back(start);
    return NextFile(filter);
  }
  std::optional<std::string> SaveFileNameFrom(const std::string& filter, const std::string& start) override {
    dialogStarts.push_back(start);
    return NextFile(filter);
  }
  std::optional<std::string> OpenFileNameAt(const std::string& filter, int selected) override {
    selectedFilters.push_back(selected);
    return NextFile(filter);
  }
  std::optional<std::string> SaveFileNameAt(const std::string& filter, int selected) override {
    selectedFilters.push_back(selected);
    return NextFile(filter);
  }
  std::optional<gdi::Color> PickColor(gdi::Color current) override {
    colorsAsked.push_back(current);
    if (colors.empty()) return std::nullopt;
    std::optional<gdi::Color> c = colors.front();
    colors.pop_front();
    return c;
  }
  std::optional<gdi::LogFont> PickFont(const gdi::LogFont& current) override {
    fontsAsked.push_back(current);
    if (fonts.empty()) return std::nullopt;
    std::optional<gdi::LogFont> f = fonts.front();
    fonts.pop_front();
    return f;
  }
  std::optional<FontAndColor> PickFontAndColor(const gdi::LogFont& current, gdi::Color color) override {
    std::optional<gdi::LogFont> f = PickFont(current);
    if (!f) return std::nullopt;
    if (!fontColors.empty()) {
      color = fontColors.front();
      fontColors.pop_front();
    }
    return FontAndColor{*f, color};
  }
  void ShowHelp(const std::string& file) override { helpPages.push_back(file); }
  void OpenUrl(const std::string& url) override { urls.push_back(url); }

 private:
  std::optional<std::string> NextFile(const std::string& filter) {
    filters.push_back(filter);
    if (fileNames.empty()) return std::nullopt;
    auto f = fileNames.front();
    fileNames.pop_front();
    return f;
  }
};

}  // namespace kolvi::test
