/*
 * Reads an integer from typed text, taking the whole trimmed text or nothing, so "12px" gives the
 * fallback and not 12.
 */
#include "shell/prompt.h"

#include <charconv>

namespace kolvi {

bool ParseInt(const std::string& text, int* value) {
  const std::size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  const std::size_t z = text.find_last_not_of(" \t\r\n");
  const char* b = text.data() + a;
  const char* e = text.data() + z + 1;
  // from_chars accepts a leading minus but no plus, so the plus is skipped here.
  if (*b == '+') ++b;
  if (b == e) return false;
  int v = 0;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e) return false;
  *value = v;
  return true;
}

int AskInt(Host& host, const std::string& prompt, int shown, int fallback, const std::string& title) {
  int v = 0;
  return ParseInt(host.InputBox(title, prompt, std::to_string(shown)), &v) ? v : fallback;
}

}  // namespace kolvi
