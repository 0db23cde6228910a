#include "game/screens/Career.h"

#include "platform/Numbers.h"

#include <cmath>
#include <limits>

namespace kelvo::screens {

// Converts a double to money. NaN becomes 0, other values are rounded by nearest, and anything at
// or beyond int32's bounds is clamped to that bound.
int32_t saturatedMoney(double value) {
    if (std::isnan(value)) return 0;
    const double v = nearest(value);
    if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

int32_t moneyAfterPrice(int32_t money, float price) {
    return saturatedMoney(static_cast<double>(money) - static_cast<double>(price));
}

int32_t moneyAfterCost(int32_t money, int32_t cost) {
    // The subtraction is done in 64 bits, so INT32_MIN - 1 is not lost to overflow and saturates
    // to INT32_MIN.
    return saturatedMoney(static_cast<double>(static_cast<int64_t>(money) - static_cast<int64_t>(cost)));
}

bool forSale(double price) { return price >= 0; }

std::string trimmed(std::string_view text) {
    // Only spaces are stripped. Tabs and other blanks stay, and a text of nothing but spaces gives
    // an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string revealed(const std::string& text, int32_t reveal) {
    // When reveal equals the length, the result is the whole text plus the cursor. The cursor is
    // left off only once reveal is past the end.
    if (reveal > static_cast<int32_t>(text.size())) return text;
    // A negative reveal is treated as 0, which gives just the cursor character.
    return text.substr(0, static_cast<size_t>(std::max(reveal, 0))) + char(16);
}

}  // namespace kelvo::screens
