// The one-value prompts of the commands: an input box titled "Kolvi" (or
// "Kolvi" and a topic) that shows the current value and reads an integer.
#pragma once

#include <string>

#include "shell/host.h"

namespace kolvi {

// Asks with `shown` in the box.  A cancelled box answers its default text;
// an answer that is no integer gives `fallback`.
int AskInt(Host& host, const std::string& prompt, int shown, int fallback, const std::string& title = "Kolvi");
inline int AskInt(Host& host, const std::string& prompt, int def) { return AskInt(host, prompt, def, def); }

// Parses a whole text (blanks around it allowed) as a decimal integer in
// the C locale; false if it is not one or does not fit in 32 bits.
bool ParseInt(const std::string& text, int* value);

}  // namespace kolvi
