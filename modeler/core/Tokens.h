#pragma once
// Splitting of texts at delimiters, as used for the extrusion's transformation
// entries ("Rotate(0,1.5,0)"). Only the space character is trimmed.
#include <string>
#include <vector>

namespace kelvo::modeler::Tokens {

// The text before the first `delimiter` (trimmed); `s` keeps what follows it
// (trimmed). Without a delimiter the whole trimmed text is the token and `s`
// becomes empty.
std::string getNextToken(std::string& s, const std::string& delimiter);

// A copy with every character outside ' '..'~' replaced by a space.
std::string sanitizeString(const std::string& s);

// `s` without its control characters (codes below 32 and 127); every other byte stays, so
// names of folders and files in any script survive. File names are cleaned this way.
std::string withoutControlCharacters(const std::string& s);
// `s` without any occurrence of `r` (left to right, not overlapping).
std::string removeString(const std::string& s, const std::string& r);

// Splits the sanitized, trimmed text at `delimiter`: adjacent delimiters give an
// empty token, a final delimiter adds nothing, a blank text gives no tokens.
// Element 0 of `tokens` is token 1.
void tokenizeString(const std::string& s, const std::string& delimiter, std::vector<std::string>& tokens);

// Trims spaces (and only spaces) at both ends.
std::string trimSpaces(const std::string& s);

}  // namespace kelvo::modeler::Tokens
