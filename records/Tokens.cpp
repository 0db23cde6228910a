/*
 * Splits texts into trimmed tokens at a delimiter and reads a data file into lines. getNextToken
 * takes one token at a time and shortens the caller's string in place. tokenizeString first
 * replaces unprintable characters with blanks through sanitizeString, then walks the cleaned text
 * by position and puts all tokens into a vector. readTextLines resolves the name through
 * dataFilePath and turns any exception from the reader into false.
 */
#include "records/Tokens.h"

#include "platform/io/Ansi.h"
#include "platform/io/TextLines.h"
#include "records/DataPaths.h"

namespace kelvo::records {
namespace Tokens {

using platform::io::trimBlanks;

std::string getNextToken(std::string& text, std::string_view delimiter) {
    // find of an empty delimiter would return 0 and give an empty token each time, so an empty
    // delimiter is treated as absent.
    const auto at = delimiter.empty() ? std::string::npos : text.find(delimiter);
    if (at == std::string::npos) {
        std::string token = trimBlanks(text);
        text.clear();
        return token;
    }
    std::string token = trimBlanks(std::string_view(text).substr(0, at));
    // For example, text "a ; b;c" with ";" gives the token "a" and leaves text as "b;c".
    text = trimBlanks(std::string_view(text).substr(at + delimiter.size()));
    return token;
}

std::string sanitizeString(std::string_view text) { return platform::io::blankOutsidePrintable(text); }

void tokenizeString(std::string_view text, std::string_view delimiter, std::vector<std::string>& tokens) {
    tokens.clear();
    const std::string rest = trimBlanks(sanitizeString(text));
    // Walk the rest by position instead of copying it at every token.
    std::size_t pos = 0;
    while (pos < rest.size()) {
        // For the same reason as in getNextToken, an empty delimiter means the rest is one token.
        const auto at = delimiter.empty() ? std::string::npos : rest.find(delimiter, pos);
        if (at == std::string::npos) {
            tokens.push_back(trimBlanks(std::string_view(rest).substr(pos)));
            break;
        }
        tokens.push_back(trimBlanks(std::string_view(rest).substr(pos, at - pos)));
        // Only spaces are skipped after the delimiter. Tracing "a;;b" gives "a", then "" at
        // position 2, then "b". An npos here means only spaces follow, so in "a;" the trailing
        // delimiter adds no empty token.
        pos = rest.find_first_not_of(' ', at + delimiter.size());
        if (pos == std::string::npos) break;
    }
}

}  // namespace Tokens

bool readTextLines(const std::string& filename, std::vector<std::string>& lines) {
    // The caller sees one empty line after every false return, and also after a file that reads
    // with no lines, because an empty result does not replace it.
    lines.assign(1, std::string());
    if (filename.empty()) return false;
    std::optional<std::vector<std::string>> read;
    try {
        read = platform::io::readLines(dataFilePath(filename).string());
    } catch (...) {
        return false;
    }
    if (!read) return false;
    if (!read->empty()) lines = std::move(*read);
    return true;
}

}  // namespace kelvo::records
