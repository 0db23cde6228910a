#pragma once
// Numbers typed into text boxes: one rule for checking and reading them, and the texts the
// boxes show. The rule is the C locale's: the whole trimmed text must be a number, written
// with a period ("2.5", "-3", "1e3", "&H10", "&O17"); "0,5", "12abc" and "" are refused.
// Reading never depends on the user's locale, so what a box shows (kelvo::singleText) it
// can read back.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace kelvo::platform {

// The value of a numeric text, or nothing when the text is not numeric or does not fit a double.
std::optional<double> readNumber(QStringView text);

// A 32-bit whole number: the value to the nearest whole number, halves to even (2.5 gives 2).
// Nothing when the text is not numeric or its value lies outside the 32-bit signed range.
std::optional<int32_t> readWhole(QStringView text);

// The nearest 32-bit real; nothing when the text is not numeric or lies beyond the 32-bit range.
std::optional<float> readSingle(QStringView text);

// True when the whole trimmed text is written as a number, however large: a text that is
// numeric but that readNumber, readWhole or readSingle refuses lies outside their range.
bool isNumericText(QStringView text);

// The leading number of a text, read from the left as far as it forms a decimal number
// (blanks skipped, an optional sign, digits, a period and fraction, an exponent): "12abc" gives
// 12, " -3.5e2x" gives -350, "abc" and "" give 0. Unlike the typed-number rule above, trailing
// characters are ignored rather than refused.
double leadingNumber(QStringView text);

}  // namespace kelvo::platform
