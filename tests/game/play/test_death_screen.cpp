// The death and score-board screens: headers, the sorted table and its layout, the footer.
#include <gtest/gtest.h>

#include "game/play/DeathScreen.h"
#include "platform/draw/Picture.h"
#include "tests/game/match/MatchFixture.h"

namespace kelvo::match::testing {
namespace {

using play::DeathScreen;
using play::ScreenText;

DeathScreen screenFor(int gameType) {
    DeathScreen screen;
    screen.setGameType(gameType);
    return screen;
}

const ScreenText* find(const std::vector<ScreenText>& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

TEST(DeathScreen, LayoutAtSixHundredFortyByFourEighty) {
    MatchFixture f;
    f.build(bots(3), game_type::Deathmatch);
    const int32_t frags[] = {2, 5, 5};
    const int32_t scores[] = {123456, 7, 99};
    for (int i = 1; i <= 3; ++i) {
        f.riders.record(i).frags = frags[i - 1];
        f.riders.record(i).score = scores[i - 1];
    }
    f.riders.record(1).killerIndex = 3;
    f.riders.record(1).killerName = "Bot3";
    const auto texts =
        screenFor(game_type::Deathmatch).deathScreenTexts(f.riders, 1, 3, PlayerState::Out, 640, 480, 12);

    const ScreenText* header = find(texts, "You were killed by Bot3.");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y, 10);
    EXPECT_EQ(header->x, 320 - 12 * 24 / 2);
    EXPECT_EQ(header->colour, f.riders.PLongColor(3));

    struct Expected {
        const char* text;
        int32_t x, y;
    } expected[] = {
        {"Name:", 160, 128}, {"Bot2", 160, 142},  {"Bot3", 160, 156},   {"Bot1", 160, 170},
        {"Score:", 320, 128}, {"7", 320, 142},    {"99", 320, 156},     {"123456", 320, 170},
        {"Frags:", 402, 128}, {"5", 402, 142},    {"2", 402, 170},
    };
    for (const Expected& e : expected) {
        const ScreenText* t = find(texts, e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->x, e.x) << e.text;
        EXPECT_EQ(t->y, e.y) << e.text;
    }
    EXPECT_EQ(find(texts, "Bot2")->colour, f.riders.PLongColor(2));
    const ScreenText* footer = find(texts, "Press Your Nitro Key To Spectate.");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->y, 458);
    EXPECT_EQ(footer->colour, 0x0000FF);
}

TEST(DeathScreen, HeadersByStateAndGameType) {
    struct Case {
        int gameType;
        int32_t state;
        std::vector<std::string> lines;
    } cases[] = {
        {game_type::Deathmatch, PlayerState::GameOver,
         {"Bot2 Won with the most Frags", "Bot1 Won with the most Points", "Press Escape to Exit Game"}},
        {game_type::Mutant, PlayerState::MatchOver, {"Bot3 Won the match", "Press Your Nitro Key To Respawn"}},
        {game_type::TeamDeathmatch, PlayerState::GameOver, {"Team 2 Won the Game"}},
        {game_type::CaptureTheFlag, PlayerState::MatchOver, {"Team 2 Won the Match"}},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(3, 2), c.gameType);
        f.riders.record(1).score = 500;
        f.riders.record(2).frags = 4;
        f.riders.SetMatchWinner(3);
        f.riders.SetWinningTeam(2);
        const auto texts = screenFor(c.gameType).deathScreenTexts(f.riders, 1, 3, c.state, 640, 480, 12);
        for (const auto& line : c.lines) EXPECT_NE(find(texts, line), nullptr) << line;
        if (c.gameType == game_type::TeamDeathmatch) {
            EXPECT_EQ(find(texts, "Team 2 Won the Game")->colour, f.riders.PLongColor(2));
            EXPECT_EQ(find(texts, "Team 2 Won the Game")->y, 0);
        }
        if (c.gameType == game_type::Deathmatch) EXPECT_EQ(find(texts, "Bot1 Won with the most Points")->y, 24);
    }
}

TEST(DeathScreen, OwnDeathAndTheFlagCarriersStars) {
    MatchFixture f;
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    f.riders.record(1).killerIndex = 1;
    auto texts = screenFor(game_type::CaptureTheFlag).deathScreenTexts(f.riders, 1, 2, PlayerState::Out, 640, 480, 12);
    ASSERT_NE(find(texts, "You Killed Yourself!"), nullptr);
    EXPECT_EQ(find(texts, "You Killed Yourself!")->colour, f.riders.PLongColor(1));
    EXPECT_EQ(find(texts, "0     ****"), nullptr);

    f.riders.setFlagCarrier(2);
    f.riders.record(2).frags = 3;
    texts = screenFor(game_type::CaptureTheFlag).deathScreenTexts(f.riders, 1, 2, PlayerState::Out, 640, 480, 12);
    EXPECT_NE(find(texts, "3     ****"), nullptr);
    EXPECT_NE(find(texts, "0"), nullptr);
}

TEST(DeathScreen, MatchOverWithoutAWinnerNamesNobodyAndShowsNoBox) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    for (int frame = 0; frame < 3; ++frame) {
        const auto texts =
            screenFor(game_type::Deathmatch).deathScreenTexts(f.riders, 1, 2, PlayerState::MatchOver, 640, 480, 12);
        for (const auto& t : texts) EXPECT_EQ(t.text.find("Won the match"), std::string::npos);
    }
    EXPECT_TRUE(f.fakes.messageBox->calls.empty());
}

TEST(DeathScreen, DrawsOnThePictureAndRestoresItsTextColour) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    platform::Picture pic(320, 240);
    pic.setForeColor(0x123456);
    screenFor(game_type::Deathmatch).DrawDeath(pic, f.riders, 1, 2, PlayerState::Out);
    EXPECT_EQ(pic.foreColor(), 0x123456u);
    int lit = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) lit += (pic.image().pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace kelvo::match::testing
