#pragma once
// The programs keep text as UTF-8; data files hold one byte per character in the
// Windows-1252 code page. These convert between the two and fit texts to fixed widths,
// always counting characters, never bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo::platform::io {

// Windows-1252 bytes of a UTF-8 text; a character the code page lacks becomes "?".
std::string ansiFromUtf8(std::string_view utf8);

// UTF-8 text of Windows-1252 bytes (one character per byte).
std::string utf8FromAnsi(std::string_view ansi);

// Number of characters of a UTF-8 text (a malformed byte counts as one character).
std::size_t characterCount(std::string_view utf8);

// The text left-aligned in exactly `width` characters: cut after `width` characters or
// padded with blanks.
std::string fitText(std::string_view utf8, std::size_t width);

// A copy in which every character outside " " to "~" (codes 32 to 126) is one blank.
std::string blankOutsidePrintable(std::string_view utf8);

// Text read from a file, fit for a message: every character outside " " to "~" becomes "?",
// and a text longer than `most` characters is cut there and ends in "...".
std::string messageExcerpt(std::string_view utf8, std::size_t most = 60);

// Blanks (and only blanks) removed from both ends.
std::string trimBlanks(std::string_view text);

}  // namespace kelvo::platform::io
