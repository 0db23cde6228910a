#pragma once
// The upgrade mapping (which player slot each upgrade category fills) and the evaluation of a
// player's upgrades on a cycle.
#include <memory>
#include <string>

#include "platform/Collection.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"

namespace kelvo::records {

class UpgradeMapper : public Object {
public:
    // Reads the mapping file: one "category;code" line per category (a third field is
    // ignored). A missing file raises error 1 "Error loading file: <name>"; a line with other
    // than two or three fields, or a category name that is not a plain name, ends the read with
    // false; an empty line or a category mapped twice raises an error. The lines before any
    // failure stay mapped.
    bool initialize(const std::string& textFile);
    // Puts `upg` into the slot of `player` that the category `source` (any letter case) maps
    // to. False, with nothing changed, for an unknown category or code.
    bool mapFromString(const PlayerRef& player, const UpgradeRef& upg, const std::string& source) const;

private:
    Collection<std::string> mapping_;  // category name -> upgrade code
};

class UpgradeEval : public Object {
public:
    // Keeps both and returns true; false, keeping nothing, when either is empty.
    bool initialize(PlayerRef p, CycleRef c);
    // A new cycle with the player's upgrades applied to the eight statistics (names, mesh file
    // and price at their defaults); empty when nothing is held. Whole-number statistics are
    // rounded half to even; a sum beyond the 32-bit range raises error 6.
    CycleRef evaluate() const;
    // "Purchased Parts: " and a line break, then "name:amount" and a line break per filled
    // slot; "No upgrades" when nothing is held.
    std::string toString() const;
    // One "label value[ + change| - change]" line per statistic, each ended by a line break.
    // Raises error 91 when nothing is held.
    std::string toStringStats() const;

private:
    PlayerRef player_;
    CycleRef cycle_;
};

}  // namespace kelvo::records
