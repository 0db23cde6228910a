/*
 * Converts between UTF-8 and Windows-1252 one character at a time, and fits, trims and cleans
 * texts by character count. nextCodePoint is the one UTF-8 decoder that every public function
 * walks with, so a malformed byte is counted and replaced the same way everywhere. codePointOfByte
 * and byteOfCodePoint are the two directions of the code-page map, and appendUtf8 does the
 * encoding.
 */
#include "platform/io/Ansi.h"

#include <array>
#include <cstdint>

namespace kelvo::platform::io {
namespace {

// Code points of bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 control of the same value, as the system's conversion does.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only bytes 0x80..0x9F need the table; every other byte's code point equals its value.
char32_t codePointOfByte(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t(b);
}

int byteOfCodePoint(char32_t c) {
    // ASCII and 0xA0..0xFF keep their value, and anything else is searched for in the table;
    // U+4E2D, for example, is not found and becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    return '?';
}

// Decodes one character at `pos` and advances past it. A malformed sequence yields its
// first byte as one character (U+FFFD) so that every byte is consumed.
char32_t nextCodePoint(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) { ++pos; return b0; }
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; }
    else { ++pos; return 0xFFFD; }
    // The whole sequence must fit in the text: the lead byte of a three-byte sequence at the last
    // or second-last position gives U+FFFD.
    if (pos + extra >= s.size()) { ++pos; return 0xFFFD; }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh as
        // the next character.
        if ((b & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts at 0x03, then (0x03 << 6) | 0x29
        // = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return c;
}

// The inverse of the decoder: 0xE9 is below 0x800, so it becomes 0xC3 then 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ansiFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out += char(byteOfCodePoint(nextCodePoint(utf8, pos)));
    return out;
}

std::string utf8FromAnsi(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (unsigned char b : ansi) appendUtf8(out, codePointOfByte(b));
    return out;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++n) nextCodePoint(utf8, pos);
    return n;
}

std::string fitText(std::string_view utf8, std::size_t width) {
    std::size_t pos = 0, n = 0;
    while (pos < utf8.size() && n < width) {
        nextCodePoint(utf8, pos);
        ++n;
    }
    std::string out(utf8.substr(0, pos));
    // n never exceeds width, so the padding is width - n blanks; a 3-character text at width 5
    // gets two.
    out.append(width - n, ' ');
    return out;
}

std::string blankOutsidePrintable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        out += (c >= 32 && c <= 126) ? char(c) : ' ';
    }
    return out;
}

std::string messageExcerpt(std::string_view utf8, std::size_t most) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        // The check comes before the character is added, so a text of exactly `most` characters
        // gets no dots: with most 3, "abc" stays as it is and "abcd" gives "abc...".
        if (count == most) return out + "...";
        out += (c >= 32 && c <= 126) ? char(c) : '?';
        ++count;
    }
    return out;
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // An empty or all-blank text gives an empty string.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace kelvo::platform::io
