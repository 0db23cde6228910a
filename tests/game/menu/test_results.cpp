// What a match credits to the roster, and the bots leaving it.
#include <limits>

#include <gtest/gtest.h>

#include "game/menu/Driver.h"
#include "tests/support/Roster.h"

namespace kelvo::shell {
namespace {

// Builds a roster entry on team 0 with colour 0; the money given here is what score() reads back
// in the checks below.
records::PlayerRef profile(const char* name, bool human, int32_t money, int32_t frags = 0) {
    return kelvo::roster::makePlayer({.name = name, .human = human, .team = 0, .color = 0, .money = money, .frags = frags});
}

// Each case gives A's money, match score, frags and end state, then A's expected money and frags:
// 100 plus 1 from 15000 points gives 101, state 9 doubles 101 to 202, and the last row expects the
// credited money to stop at the int32 maximum rather than go past it.
TEST(GameResults, EachProfileGetsItsOwnRidersResult) {
    struct Case {
        int32_t money, score, frags, state, moneyAfter, fragsAfter;
    } cases[] = {
        {100, 15000, 2, 1, 101, 2},   // 15000 points give 1, not 2
        {100, 25000, 0, 1, 102, 0},   // 2.5 rounds to even
        {100, 15000, 1, 9, 202, 1},   // match over doubles the whole money
        {100, 0, 0, 10, 200, 0},      // game over too
        {std::numeric_limits<int32_t>::max() - 1, 150000, 0, 9, std::numeric_limits<int32_t>::max(), 0},
    };
    for (const Case& c : cases) {
        records::PlayerList roster;
        roster.add(profile("A", true, c.money));
        roster.add(profile("B", true, 7, 3));
        // B's rider adds 3 to B's money of 7, giving the 10 checked below, and B's frags stay 3
        // while its rider's frags are 0.
        const records::MatchResults riders = {{"A", 0, c.score, c.frags, c.state}, {"B", 0, 30000, 0, 1}};
        applyGameResults(roster, riders);
        EXPECT_EQ(roster.item(1)->score(), c.moneyAfter) << c.money << " " << c.score;
        EXPECT_EQ(roster.item(1)->frags(), c.fragsAfter);
        EXPECT_EQ(roster.item(2)->score(), 10) << "the second profile gets the second rider's";
        EXPECT_EQ(roster.item(2)->frags(), 3);
    }
}

TEST(GameResults, BotsLeaveTheRosterAndHumansKeepTheirOrder) {
    records::PlayerList roster;
    // Bots sit before, between and after the humans, so removal is checked at every position.
    for (auto [name, human] : {std::pair{"bot1", false}, {"Ann", true}, {"bot2", false}, {"bot3", false}, {"Bob", true}})
        roster.add(profile(name, human, 0));
    removeBots(roster);
    ASSERT_EQ(roster.count(), 2);
    EXPECT_EQ(roster.item(1)->name(), "Ann");
    EXPECT_EQ(roster.item(2)->name(), "Bob");
}

}  // namespace
}  // namespace kelvo::shell
