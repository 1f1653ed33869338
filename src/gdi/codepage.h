// The two single-byte code pages the program's byte-coded text uses
// (Western and Central European), to and from Unicode, and UTF-8 helpers.
#pragma once

#include <string>
#include <string_view>

namespace gdi {

enum class CodePage { Windows1252 = 1252, Windows1250 = 1250 };

// One byte to its code point.  Bytes the code page leaves undefined map to
// the C1 control of the same value, as the platform's converter does.
char32_t ByteToUnicode(unsigned char b, CodePage cp = CodePage::Windows1252);
// A code point to its byte; '?' when the code page has no such character.
unsigned char UnicodeToByte(char32_t c, CodePage cp = CodePage::Windows1252);
// True when the code page holds the character.
bool HasByteFor(char32_t c, CodePage cp = CodePage::Windows1252);

std::u32string BytesToUnicode(std::string_view bytes, CodePage cp = CodePage::Windows1252);
std::string UnicodeToBytes(std::u32string_view text, CodePage cp = CodePage::Windows1252);

// UTF-8 decoding: every malformed sequence becomes U+FFFD, never a fault.
std::u32string Utf8ToUnicode(std::string_view utf8);
std::string UnicodeToUtf8(std::u32string_view text);

}  // namespace gdi
