#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kelvo {
namespace {

// Removes trailing zeros of a fraction, and the point when nothing follows it.
void trimFraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

// printf-style text of v that never consults the C locale: the point is always a period.
std::string formatted(double v, std::chars_format format, int precision) {
    char buf[64];  // ample: at most 15 significant digits, and fixed form only below 1E+15
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string realText(double v, int significant) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return "0";  // also for -0

    // Round to the significant digits first: the exponent of the rounded value decides the form.
    const std::string text = formatted(v, std::chars_format::scientific, significant - 1);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);

    if (exponent >= significant || exponent < -4) {
        trimFraction(mantissa);
        std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2) digits.insert(0, 1, '0');
        return mantissa + (exponent < 0 ? "E-" : "E+") + digits;
    }
    std::string fixed = formatted(v, std::chars_format::fixed, std::max(0, significant - 1 - exponent));
    trimFraction(fixed);
    return fixed;
}

}  // namespace

std::string singleText(float v) { return realText(v, 7); }
std::string doubleText(double v) { return realText(v, 15); }

}  // namespace kelvo
