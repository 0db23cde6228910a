/*
 * Text helpers for the extrusion entries. tokenizeString sanitizes and trims the text, then calls
 * getNextToken until the remainder is empty; each call cuts one token off the front of that
 * remainder.
 */
#include "modeler/core/Tokens.h"

namespace kelvo::modeler::Tokens {

std::string trimSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

std::string getNextToken(std::string& s, const std::string& delimiter) {
    // An empty delimiter counts as not found, so the whole text becomes one token.
    const auto p = delimiter.empty() ? std::string::npos : s.find(delimiter);
    if (p == std::string::npos) {
        std::string token = trimSpaces(s);
        s.clear();
        return token;
    }
    std::string token = trimSpaces(s.substr(0, p));
    s = trimSpaces(s.substr(p + delimiter.size()));
    return token;
}

std::string withoutControlCharacters(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) out += c;
    }
    return out;
}

std::string sanitizeString(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 126) c = ' ';
    }
    return out;
}

std::string removeString(const std::string& s, const std::string& r) {
    // An empty r would match at every position without advancing pos, so the loop would never end;
    // the text is returned unchanged instead.
    if (r.empty()) return s;
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (;;) {
        const auto hit = s.find(r, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        // The search resumes after the match, so removing "aa" from "aaa" gives "a".
        pos = hit + r.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

void tokenizeString(const std::string& s, const std::string& delimiter, std::vector<std::string>& tokens) {
    tokens.clear();
    std::string t = trimSpaces(sanitizeString(s));
    while (!t.empty()) tokens.push_back(getNextToken(t, delimiter));
}

}  // namespace kelvo::modeler::Tokens
