/*
 * Checks and reads typed numbers by one rule and also reads the leading number of any text. scan
 * checks that the trimmed text is a whole number and rewrites it into plain ASCII that from_chars
 * accepts. read then parses that text as T: either as a hex or octal whole number, or as a decimal
 * read straight into T. readNumber and readSingle are read for double and float, and readWhole
 * rounds readNumber's result. leadingNumber does not use scan: it collects a decimal prefix itself
 * and ignores whatever follows.
 */
#include "platform/NumericText.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kelvo::platform {

namespace {

enum class Radix { Decimal, Hex, Octal };

struct Scanned {
    Radix radix = Radix::Decimal;
    std::string digits;  // ASCII, ready for from_chars (no leading '+', no "&H" prefix)
};

bool isDigit(char c, Radix radix) {
    switch (radix) {
    case Radix::Hex: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    case Radix::Octal: return c >= '0' && c <= '7';
    case Radix::Decimal: break;
    }
    return c >= '0' && c <= '9';
}

// Checks that the whole trimmed text is one number and returns it in a form from_chars reads.
std::optional<Scanned> scan(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    std::string s;
    s.reserve(trimmed.size());
    for (QChar ch : trimmed) {
        // Any non-ASCII character refuses the text, so the narrowing cast below never changes a
        // character.
        if (ch.unicode() > 0x7f) return std::nullopt;
        s.push_back(static_cast<char>(ch.unicode()));
    }

    Scanned out;
    size_t i = 0;
    // The size test needs at least one digit after the prefix, so "&H" alone is refused. It also
    // means no sign is allowed before the prefix.
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'h' || s[1] == 'H' || s[1] == 'o' || s[1] == 'O')) {
        out.radix = (s[1] == 'h' || s[1] == 'H') ? Radix::Hex : Radix::Octal;
        for (i = 2; i < s.size(); ++i)
            if (!isDigit(s[i], out.radix)) return std::nullopt;
        out.digits = s.substr(2);
        return out;
    }

    if (s[i] == '+' || s[i] == '-') ++i;
    const size_t mantissaStart = i;
    size_t digitCount = 0;
    while (i < s.size() && isDigit(s[i], Radix::Decimal)) ++i, ++digitCount;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i], Radix::Decimal)) ++i, ++digitCount;
    }
    // This refuses a mantissa with no digits, such as "." or "-".
    if (digitCount == 0 || i == mantissaStart) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i], Radix::Decimal)) ++i, ++exponentDigits;
        // An 'e' must be followed by digits: "1e" and "1e+" are refused.
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // from_chars does not accept a leading '+', so it is dropped here. A '-' is kept.
    out.digits = (s[0] == '+') ? s.substr(1) : s;
    return out;
}

template <typename T>
std::optional<T> parseDecimal(const std::string& digits) {
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseRadix(const Scanned& n) {
    uint64_t value = 0;
    const int base = n.radix == Radix::Hex ? 16 : 8;
    const auto [end, ec] = std::from_chars(n.digits.data(), n.digits.data() + n.digits.size(), value, base);
    // A hex or octal text too large for 64 bits fails here as out of range.
    if (ec != std::errc() || end != n.digits.data() + n.digits.size()) return std::nullopt;
    return value;
}

// The value of a numeric text as T, read straight from the decimal text so that a float is the
// real nearest the text, not the nearest to a double first.
template <typename T>
std::optional<T> read(QStringView text) {
    const auto n = scan(text);
    if (!n) return std::nullopt;
    if (n->radix != Radix::Decimal) {
        const auto v = parseRadix(*n);
        if (!v) return std::nullopt;
        // An octal or hex value is read unsigned and then converted to T. For example, "&HFF"
        // gives 255.
        return static_cast<T>(*v);
    }
    const auto v = parseDecimal<T>(n->digits);
    // A decimal text beyond T's range makes from_chars fail, so "1e999" gives nothing for a double
    // and "1e39" gives nothing for a float.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> readNumber(QStringView text) { return read<double>(text); }

bool isNumericText(QStringView text) { return scan(text).has_value(); }

double leadingNumber(QStringView text) {
    std::string s;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QChar(' ') || text[i] == QChar('\t'))) ++i;
    // A read past the end yields 0, which matches none of the tests, so the scanning below needs
    // no bounds checks.
    auto at = [&](qsizetype k) { return k < text.size() ? text[k].unicode() : char16_t(0); };
    auto digit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };
    if (at(i) == u'+' || at(i) == u'-') s.push_back(char(at(i++)));
    size_t digits = 0;
    while (digit(i)) s.push_back(char(at(i++))), ++digits;
    if (at(i) == u'.') {
        s.push_back('.');
        ++i;
        while (digit(i)) s.push_back(char(at(i++))), ++digits;
    }
    // Only a sign, a lone period or no digits at all gives 0, as in "abc" or "-.".
    if (digits == 0) return 0;
    const qsizetype e = i;
    if (at(e) == u'e' || at(e) == u'E') {
        qsizetype k = e + 1;
        std::string exponent = "e";
        if (at(k) == u'+' || at(k) == u'-') exponent.push_back(char(at(k++)));
        // The exponent is added only when a digit follows it. So "3e" and "3e+x" give 3, with the
        // 'e' treated as trailing text.
        if (digit(k)) {
            while (digit(k)) exponent.push_back(char(at(k++)));
            s += exponent;
        }
    }
    if (s[0] == '+') s.erase(0, 1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A text outside double's range gives an infinity with the text's sign. For example, "1e999"
    // gives HUGE_VAL.
    if (ec == std::errc::result_out_of_range) return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (ec != std::errc()) return 0;
    return value;
}

std::optional<int32_t> readWhole(QStringView text) {
    const auto v = readNumber(text);
    if (!v) return std::nullopt;
    // The value is rounded before the range test, so "2147483647.4" is accepted. "2147483647.5"
    // rounds to 2147483648 and is refused.
    const double rounded = nearest(*v);
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

std::optional<float> readSingle(QStringView text) { return read<float>(text); }

}  // namespace kelvo::platform
