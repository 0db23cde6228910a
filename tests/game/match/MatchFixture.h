#pragma once
// Shared set-up of the match tests: recording services, a roster of riders with cycles of
// chosen statistics, and the player collection built from them on an arena.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/match/GameRules.h"
#include "game/match/GameTypeCodes.h"
#include "game/match/MatchEvents.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"
#include "game/play/EventText.h"
#include "platform/Collection.h"
#include "platform/draw/Picture.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"
#include "tests/support/Fakes.h"
#include "tests/support/Roster.h"

namespace kelvo::match::testing {

using kelvo::roster::bots;
using kelvo::roster::RiderSpec;

class MatchFixture {
public:
    MatchFixture();
    // Builds riders from `riders` (each with its own cycle) and the grid of width x height, for
    // a match of that game type.
    void build(const std::vector<RiderSpec>& riders, int gameType, int32_t width = 300, int32_t height = 100);
    // Places rider i riding at (x, z) heading `direction` with `speed`, its last move ending there.
    void ride(int32_t i, int32_t x, int32_t z, uint8_t direction, int32_t speed);
    // Empties the grid of everything (blocks and walls).
    void clearGrid();
    // Runs one collision pass over every rider; its events go into the log as the window writes them.
    void checkCol();
    // Writes the announcements among a step's events into the log.
    void show(std::span<const MatchEvent> stepEvents);
    // One movement step for every rider.
    void move();
    // The log lines added so far, oldest first, as far as the log keeps them.
    std::vector<std::string> logLines() const;
    int32_t logColour(int line) const { return log.smallLog(line).colour; }
    const std::string& bigText() const { return log.bigDisplay().text; }
    // The rules of the game type built.
    const MatchRules& rules() const { return MatchRules::of(gameType); }

    platform::FakeServices fakes;
    platform::Picture screen{640, 480};

private:
    std::unique_ptr<PlayersCls> owned_;

public:
    PlayersCls& players;
    Riders& riders;
    play::Announcement log;
    play::EventText eventText;
    Stringanizer sentences;
    MatchEvents events;  // of the last collision pass
    Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
    Collection<std::shared_ptr<records::CCycleInfo>> cycles;
    int gameType = 0;
    int32_t width = 300, height = 100, increment = 10;
    std::vector<int32_t> turned;
};

}  // namespace kelvo::match::testing
