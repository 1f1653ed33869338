// Integer and colour literals of the script language.
#pragma once

#include <cstdint>
#include <string_view>

namespace kolvi::script {

// The platform's integer syntax: an optional sign, then decimal digits or
// "$" and at most eight significant hexadecimal digits (hexadecimal values
// wrap into the signed range).  Decimal values outside 32 bits fail.
bool ParseInteger(std::string_view s, std::int32_t& value);

// The platform's colour identifiers ("clRed", "clBtnFace", ...), matched
// without regard to case.
bool ColorIdentifier(std::string_view s, std::int32_t& value);

}  // namespace kolvi::script
