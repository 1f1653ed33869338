#pragma once

#include <stdexcept>
#include <string>

namespace gdi {

// Thrown by the graphics layer when it refuses a request (a size of 0 or
// one past the memory cap, an unknown format).  The text is fit to show.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gdi
