/*
 * Reads a colour configuration text file into two lists: colours, each a boxed whole number with
 * red in the low byte, and cut-offs, each a game type name paired with a boxed low and high bound.
 * openColorConfigurations joins the lines, splits them on ";" and walks the tokens with
 * Interpreter, which hands out one command and then its parameters one token at a time. Any token
 * it cannot read ends the walk through cannotInterpret. getColors and getCutoffs hand out the
 * lists built by the latest read, and readCutoff takes a cut-off record apart again.
 */
#include "records/ColorConfigIO.h"

#include <algorithm>
#include <array>
#include <vector>

#include <QString>

#include "platform/Error.h"
#include "platform/NumericText.h"
#include "platform/io/Ansi.h"
#include "records/Settings.h"
#include "records/Tokens.h"

namespace kelvo::records {
namespace {

// The 16-colour palette of "QBCOLOR", red in the low byte.
constexpr std::array<int32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Callers rely on this never returning: parameter dereferences the value only after this check.
[[noreturn]] void cannotInterpret(const std::string& token) {
    raise(1, "ColorConfigIO",
          "Invalid parameter list or function name in ColorConfigIO.  Attempted to interpret: " +
              platform::io::messageExcerpt(token));
}

std::shared_ptr<clong> boxed(int32_t v) {
    auto c = std::make_shared<clong>();
    c->setLong(v);
    return c;
}

bool isGameTypeName(const std::string& token) {
    // Matching is exact and case-sensitive against each name from gtDeathmatch through gtMutant
    // inclusive.
    for (uint8_t code = gtDeathmatch; code <= gtMutant; ++code)
        if (token == GameTypes::getGameTypeName(code)) return true;
    return false;
}

// Walks the tokens; every parameter is a whole number (halves to even).
class Interpreter {
public:
    explicit Interpreter(const std::vector<std::string>& tokens) : tokens_(tokens) {}

    bool done() const { return at_ >= tokens_.size(); }
    const std::string& command() { return tokens_[at_++]; }
    // A missing parameter raises with the command's name, and an unreadable one raises with the
    // token itself: "RGB;10" names RGB, while "RGB;10;x" names x.
    int32_t parameter(const std::string& command) {
        if (done()) cannotInterpret(command);
        const std::string& token = tokens_[at_++];
        const auto v = platform::readWhole(QString::fromStdString(token));
        if (!v) cannotInterpret(token);
        return *v;
    }
    // Valid only once a token has been consumed.
    const std::string& previous() const { return tokens_[at_ - 1]; }

private:
    // A reference: the token vector must outlive the interpreter, as the local one in
    // openColorConfigurations does.
    const std::vector<std::string>& tokens_;
    std::size_t at_ = 0;
};

}  // namespace

bool ColorConfigIO::openColorConfigurations(const std::string& filename) {
    std::vector<std::string> lines;
    if (!readTextLines(filename, lines)) return false;
    std::string joined;
    // Lines are joined with nothing between them, so "QBCOLOR;1" followed by "2;" reads as QBCOLOR
    // with parameter 12.
    for (const auto& line : lines) joined += line;
    std::vector<std::string> tokens;
    Tokens::tokenizeString(joined, ";", tokens);

    // The old lists are replaced before any token is read, so a failure partway leaves only what
    // preceded the bad token.
    colors_ = std::make_shared<ColorList>();
    cutoffs_ = std::make_shared<CutoffList>();
    Interpreter in(tokens);
    while (!in.done()) {
        const std::string& command = in.command();
        // These section words take no parameter and may appear anywhere.
        if (command == "colors" || command == "cutoff") continue;
        if (command == "QBCOLOR") {
            const int32_t n = in.parameter(command);
            if (n < 0 || n > 15) cannotInterpret(in.previous());
            colors_->add(boxed(kPalette[std::size_t(n)]));
        } else if (command == "RGB") {
            // Each part is clamped rather than rejected: RGB;300;-5;16 gives 255 + 0 + 65536*16 =
            // 1048831.
            const int32_t r = std::clamp(in.parameter(command), 0, 255);
            const int32_t g = std::clamp(in.parameter(command), 0, 255);
            const int32_t b = std::clamp(in.parameter(command), 0, 255);
            colors_->add(boxed(r + 256 * g + 65536 * b));
        } else if (isGameTypeName(command)) {
            // The bounds are stored as given; low above high is neither checked nor swapped.
            const int32_t low = in.parameter(command);
            const int32_t high = in.parameter(command);
            auto range = std::make_shared<ObjectEncap>();
            range->setObject1(boxed(low));
            range->setObject2(boxed(high));
            auto cutoff = std::make_shared<ObjectEncap>();
            cutoff->setObject1(std::make_shared<CString>(command));
            cutoff->setObject2(range);
            cutoffs_->add(cutoff);
        } else {
            cannotInterpret(command);
        }
    }
    return true;
}

std::shared_ptr<ColorList> ColorConfigIO::getColors() const { return colors_->empty() ? nullptr : colors_; }

std::shared_ptr<CutoffList> ColorConfigIO::getCutoffs() const { return cutoffs_->empty() ? nullptr : cutoffs_; }

bool ColorConfigIO::readCutoff(const ObjectEncap& cutoff, std::string& gameType, int32_t& low, int32_t& high) {
    // Any part of the wrong type gives false and leaves all three outputs untouched.
    const auto name = std::dynamic_pointer_cast<CString>(cutoff.object1());
    const auto range = std::dynamic_pointer_cast<ObjectEncap>(cutoff.object2());
    if (!name || !range) return false;
    const auto lo = std::dynamic_pointer_cast<clong>(range->object1());
    const auto hi = std::dynamic_pointer_cast<clong>(range->object2());
    if (!lo || !hi) return false;
    gameType = name->getString();
    low = lo->getLong();
    high = hi->getLong();
    return true;
}

}  // namespace kelvo::records
