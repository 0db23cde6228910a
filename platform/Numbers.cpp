#include "platform/Numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kelvo {
namespace {

// Removes trailing zeros of a fraction, and the point when nothing follows it.
void trimFraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

std::string realText(double v, int significant) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return "0";  // also for -0

    // Round to the significant digits first: the exponent of the rounded value decides the form.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    std::string text(buf);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);

    if (exponent >= significant || exponent < -4) {
        trimFraction(mantissa);
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + buf;
    }
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, significant - 1 - exponent), v);
    text = buf;
    trimFraction(text);
    return text;
}

}  // namespace

std::string singleText(float v) { return realText(v, 7); }
std::string doubleText(double v) { return realText(v, 15); }

}  // namespace kelvo
