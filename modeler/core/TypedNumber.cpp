/*
 * Trims spaces and tabs from both ends, drops one leading plus sign and passes the rest to
 * std::from_chars in general format. A value is returned only when the parse uses every remaining
 * character and the result is finite.
 */
#include "modeler/core/TypedNumber.h"

#include <charconv>
#include <cmath>

namespace kelvo::modeler {

std::optional<double> parseTypedNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;  // from_chars does not take a plus sign
    if (begin == end) return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // Out-of-range input sets ec, and inf or nan parse but fail the isfinite test.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace kelvo::modeler
