#pragma once
// Line-oriented text input. A line ends at a carriage return, at a carriage return followed by
// a line feed, or at a line feed alone (files edited on this platform end lines that way).
// Bytes are Windows-1252 and come back as UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform::io {

// Text files larger than this are refused rather than read into memory.
inline constexpr int64_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The lines of `text`, each without its line end. The last line is kept even without a line
// end; a line end at the very end adds no empty line; an empty text gives no line.
std::vector<std::string> splitLines(std::string_view text);

// The lines of the file at `path`; nothing when the name is empty, the file is missing or
// cannot be read, or it is larger than kMaxTextFileBytes. The file is opened read-only.
std::optional<std::vector<std::string>> readLines(const std::string& path);

}  // namespace kelvo::platform::io
