#pragma once
// Splitting texts into tokens at a delimiter, and reading a text file into lines.
#include <string>
#include <string_view>
#include <vector>


namespace kelvo::records {
namespace Tokens {

// The part of `text` before the first `delimiter`, trimmed of blanks; `text` becomes the part
// after it, trimmed. Without a delimiter the whole trimmed text is returned and `text` becomes
// empty (also for an empty delimiter).
std::string getNextToken(std::string& text, std::string_view delimiter);

// A copy with every character outside " " to "~" replaced by one blank.
std::string sanitizeString(std::string_view text);

// Empties `tokens`, then cleans and trims `text` and splits it at `delimiter`: an empty field
// between two delimiters is an empty token, a delimiter at the very end adds none, and an
// empty or all-blank text gives no token. Runs in time linear in the text.
void tokenizeString(std::string_view text, std::string_view delimiter, std::vector<std::string>& tokens);

}  // namespace Tokens

// Reads the lines of a text file (without their line ends) into `lines`. `lines` is first set
// to one empty line; false when the name is empty or the file cannot be read.
bool readTextLines(const std::string& filename, std::vector<std::string>& lines);

}  // namespace kelvo::records
