/*
 * Finds and runs commands by path and derives the menu tree from one flat list in registration
 * order, so no separate tree has to be kept in step. Roots gives the starting paths, and passing a
 * submenu's path back to Children goes one level deeper. Each query scans the list afresh, so a
 * command added later shows in the next call.
 */
#include "shell/command.h"

#include <algorithm>

namespace kolvi {
namespace {

std::string WithoutAmpersands(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A single "&" is dropped, also at the end of the text: "&A && B" becomes "A & B".
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') out += s[++i];  // "&&" is a plain "&"
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string_view RootOf(std::string_view path) {
  const std::size_t at = path.find(kPathStep);
  return at == std::string_view::npos ? path : path.substr(0, at);
}

}  // namespace

// Caption and Parent cut at the last step and return views into path, valid only while that string
// is unchanged.
std::string_view Command::Caption() const {
  const std::string_view p = path;
  const std::size_t at = p.rfind(kPathStep);
  return at == std::string_view::npos ? p : p.substr(at + kPathStep.size());
}

std::string_view Command::Parent() const {
  const std::string_view p = path;
  const std::size_t at = p.rfind(kPathStep);
  return at == std::string_view::npos ? std::string_view() : p.substr(0, at);
}

void CommandRegistry::Add(Command c) { commands_.push_back(std::move(c)); }

// The exact pass goes first, so a path spelled with its "&" wins over one that differs only in
// ampersands. Among equal paths the first registered is found.
const Command* CommandRegistry::Find(std::string_view path) const {
  for (const Command& c : commands_)
    if (!c.Separator() && c.path == path) return &c;
  const std::string plain = WithoutAmpersands(path);
  for (const Command& c : commands_)
    if (!c.Separator() && WithoutAmpersands(c.path) == plain) return &c;
  return nullptr;
}

bool CommandRegistry::Run(std::string_view path) const {
  const Command* c = Find(path);
  if (!c || !c->run || !c->IsEnabled()) return false;
  c->run();
  return true;
}

std::vector<CommandRegistry::Entry> CommandRegistry::Children(std::string_view menu) const {
  std::vector<Entry> out;
  const std::string prefix = std::string(menu) + std::string(kPathStep);
  for (const Command& c : commands_) {
    const std::string_view p = c.path;
    // Menu paths must match with their "&" here, unlike in Find.
    if (p.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = p.substr(prefix.size());
    const std::size_t step = rest.find(kPathStep);
    if (step == std::string_view::npos) {
      out.push_back({c.path, &c});
      continue;
    }
    // For the menu "&Image", the path "&Image > Resize > Canvas..." leaves "Resize > Canvas...",
    // so the submenu's path is "&Image > Resize".
    const std::string sub = prefix + std::string(rest.substr(0, step));
    // Only submenu entries count as duplicates; a command with the same path stays a separate
    // entry.
    if (std::none_of(out.begin(), out.end(), [&](const Entry& e) { return !e.command && e.path == sub; }))
      out.push_back({sub, nullptr});
  }
  return out;
}

bool CommandRegistry::IsMainMenu(std::string_view root) {
  return std::find(std::begin(kMainMenus), std::end(kMainMenus), root) != std::end(kMainMenus);
}

std::vector<std::string> CommandRegistry::Roots() const {
  std::vector<std::string> out;
  for (std::string_view m : kMainMenus)
    if (std::any_of(commands_.begin(), commands_.end(), [&](const Command& c) { return RootOf(c.path) == m; }))
      out.emplace_back(m);
  for (const Command& c : commands_) {
    const std::string_view root = RootOf(c.path);
    if (IsMainMenu(root) || std::find(out.begin(), out.end(), root) != out.end()) continue;
    out.emplace_back(root);
  }
  return out;
}

}  // namespace kolvi
