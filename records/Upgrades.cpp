/*
 * Maps upgrade category names to player upgrade slots and applies a player's upgrades to a cycle's
 * statistics. UpgradeMapper::initialize fills mapping_ from a semicolon-separated file read
 * through readTextLines and tokenizeString. mapFromString then uses that mapping to choose which
 * CPlayerInfo setter receives an upgrade. UpgradeEval holds one player and one cycle after
 * initialize. evaluate builds a new CCycleInfo from the cycle's values plus each slot's amount,
 * and toString and toStringStats render the filled slots and a before-and-after comparison, with
 * each line ending in a carriage return and line feed.
 */
#include "records/Upgrades.h"

#include <cmath>
#include <vector>

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/io/Ansi.h"
#include "records/DataPaths.h"
#include "records/Tokens.h"

namespace kelvo::records {
namespace {

// Every rendered line, including the header and the "No Nitro" line, ends with these two
// characters.
constexpr const char* kLineBreak = "\r\n";

// An empty slot adds zero, so a statistic without an upgrade keeps its value.
float amountOf(const UpgradeRef& u) { return u ? u->amount() : 0.0f; }

// The cycle's whole-number statistic plus the amount, held as a 32-bit real and rounded.
int32_t upgradedWhole(int32_t value, const UpgradeRef& u) {
    // The sum is formed in float, so whole values above 2^24 can lose precision before rounding.
    // For example, 7 + 2.5 gives 9.5, which nearest then rounds.
    const float sum = static_cast<float>(value) + amountOf(u);
    const double rounded = nearest(sum);
    // The negated test also catches a NaN sum, which fails both comparisons, so error 6 is raised
    // before a cast that would be undefined for that value.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) raise(6, "UpgradeEval", "Overflow");
    return static_cast<int32_t>(rounded);
}

std::string compareLine(const char* label, float before, float after) {
    // For example, before 100 and after 112 give the label, "100", then " + " and "12". Equal
    // values add no change part.
    std::string line = label + singleText(before);
    if (after > before) line += " + " + singleText(after - before);
    else if (after < before) line += " - " + singleText(before - after);
    return line + kLineBreak;
}

}  // namespace

bool UpgradeMapper::initialize(const std::string& textFile) {
    std::vector<std::string> lines;
    // A failed read raises error 1 instead of returning false.
    if (!readTextLines(textFile, lines)) raise(1, "UpgradeMapper", "Error loading file: " + platform::displayPath(textFile));
    mapping_.clear();
    std::vector<std::string> fields;
    for (const auto& line : lines) {
        Tokens::tokenizeString(line, ";", fields);
        // An empty or all-blank line yields no field. This includes the single empty line that
        // readTextLines gives for an empty file, and it raises error 9 instead of returning false.
        if (fields.empty()) raise(9, "UpgradeMapper", "Subscript out of range");
        if (fields.size() != 2 && fields.size() != 3) return false;
        if (!isPlainName(fields[0])) return false;
        // The first field, the category, is the key that mapFromString looks up, and the second
        // field, the code, is the stored item. Any third field is dropped.
        mapping_.add(fields[1], fields[0]);  // a category mapped twice raises here
    }
    return true;
}

bool UpgradeMapper::mapFromString(const PlayerRef& player, const UpgradeRef& upg, const std::string& source) const {
    // An empty source is rejected before the lookup.
    if (!player || source.empty() || !mapping_.contains(source)) return false;
    const std::string& code = mapping_.item(source);
    // Codes are compared exactly, with case. A code not in this chain returns false and leaves the
    // player unchanged.
    if (code == "SDPT") player->setSpeedDropLevel(upg);
    else if (code == "NM") player->setMaxNitroLevel(upg);
    else if (code == "ND") player->setNitroDropLevel(upg);
    else if (code == "HN") player->setNitroLevel(upg);
    else if (code == "NB") player->setNitroBoostLevel(upg);
    else if (code == "ACC") player->setAccelerationLevel(upg);
    else if (code == "MS") player->setMaxSpeedLevel(upg);
    else if (code == "FFACC") player->setFramesForAccelerationLevel(upg);
    else return false;
    return true;
}

bool UpgradeEval::initialize(PlayerRef p, CycleRef c) {
    // Both are checked before either is moved, so a false return leaves the held pair as it was.
    if (!p || !c) return false;
    player_ = std::move(p);
    cycle_ = std::move(c);
    return true;
}

CycleRef UpgradeEval::evaluate() const {
    if (!player_ || !cycle_) return nullptr;
    const CPlayerInfo& p = *player_;
    const CCycleInfo& c = *cycle_;
    // Only the eight statistics are set on the new record, and every other field keeps the
    // CCycleInfo default.
    auto e = std::make_shared<CCycleInfo>();
    e->setMaximumSpeed(upgradedWhole(c.maximumSpeed(), p.maxSpeedLevel()));
    e->setSpeedDropPerTurn(upgradedWhole(c.speedDropPerTurn(), p.speedDropLevel()));
    e->setAcceleration(upgradedWhole(c.acceleration(), p.accelerationLevel()));
    e->setFrameNumForAcceleration(upgradedWhole(c.frameNumForAcceleration(), p.framesForAccelerationLevel()));
    // Nitro is available when the cycle has it or any nitro-level upgrade is held. The amount of
    // that slot is never used.
    e->setNitroAbility(c.nitroAbility() || p.nitroLevel() != nullptr);
    // The nitro values stay float and are not rounded, unlike the four whole-number statistics.
    e->setNitroBoost(c.nitroBoost() + amountOf(p.nitroBoostLevel()));
    e->setNitroDrop(c.nitroDrop() + amountOf(p.nitroDropLevel()));
    e->setMaximumNitro(c.maximumNitro() + amountOf(p.maxNitroLevel()));
    return e;
}

std::string UpgradeEval::toString() const {
    // Only cycle_ is tested. initialize sets both members together, so player_ is held whenever
    // cycle_ is.
    if (!cycle_) return "No upgrades";
    std::string text = std::string("Purchased Parts: ") + kLineBreak;
    const CPlayerInfo& p = *player_;
    // Slots are listed in this fixed order, and empty slots are skipped.
    for (const UpgradeRef* slot : {&p.maxSpeedLevel(), &p.speedDropLevel(), &p.accelerationLevel(),
                                   &p.framesForAccelerationLevel(), &p.nitroLevel(), &p.nitroBoostLevel(),
                                   &p.nitroDropLevel(), &p.maxNitroLevel()}) {
        if (*slot)
            text += platform::io::trimBlanks((*slot)->name()) + ":" + singleText((*slot)->amount()) + kLineBreak;
    }
    return text;
}

std::string UpgradeEval::toStringStats() const {
    const CycleRef e = evaluate();
    // evaluate returns empty only when the player or the cycle is missing.
    if (!e) raise(91, "UpgradeEval", "Object variable or With block variable not set");
    const CCycleInfo& c = *cycle_;
    // Whole statistics are widened to float so compareLine formats them the same way as the nitro
    // values.
    auto whole = [](int32_t v) { return static_cast<float>(v); };
    std::string text;
    text += compareLine("Maximum Speed: ", whole(c.maximumSpeed()), whole(e->maximumSpeed()));
    text += compareLine("Speed Loss/Turn: ", whole(c.speedDropPerTurn()), whole(e->speedDropPerTurn()));
    text += compareLine("Acceleration: ", whole(c.acceleration()), whole(e->acceleration()));
    text += compareLine("Torque: ", whole(c.frameNumForAcceleration()), whole(e->frameNumForAcceleration()));
    // The three nitro lines appear only when the evaluated cycle has nitro, which an upgrade alone
    // can grant.
    if (e->nitroAbility()) {
        text += compareLine("Nitro Boost: ", c.nitroBoost(), e->nitroBoost());
        text += compareLine("Nitro Drop: ", c.nitroDrop(), e->nitroDrop());
        text += compareLine("Maximum Nitro: ", c.maximumNitro(), e->maximumNitro());
    } else {
        text += std::string("No Nitro") + kLineBreak;
    }
    return text;
}

}  // namespace kelvo::records
