#pragma once
// Small rules the career screens share: money, names and the revealed texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::screens {

// Money is a 32-bit whole number; every sum is worked out wider and saturated to that range.
int32_t saturatedMoney(double value);
// Money less a price with a fraction, to the nearest whole number (halves to even).
int32_t moneyAfterPrice(int32_t money, float price);
// Money less a whole cost.
int32_t moneyAfterCost(int32_t money, int32_t cost);
// A price or cost below 0 (or not a number) marks an item that is not for sale.
bool forSale(double price);

// Blanks removed from both ends.
std::string trimmed(std::string_view text);
// The first `reveal` characters followed by the cursor character (code 16) while the text is
// still being typed; the whole text once `reveal` exceeds its length.
std::string revealed(const std::string& text, int32_t reveal);

inline constexpr const char* kCrLf = "\r\n";

// A text rectangle in pixels: left, top, right, bottom (right and bottom excluded).
struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace kelvo::screens
