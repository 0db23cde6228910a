// The death and score-board screens: headers, the sorted table and its layout, the footer.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <tuple>

#include "game/play/DeathScreen.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "tests/game/match/MatchFixture.h"

namespace kelvo::match::testing {
namespace {

using play::DeathScreen;
using play::ScreenText;

// A line of text in the 640 x 480 cases below: three rows fit whatever a line's height is.
constexpr int32_t kLine = 19;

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
        screenFor(game_type::Deathmatch).deathScreenTexts(f.riders, 1, 3, PlayerState::Out, 640, 480, 12, kLine);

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
        const auto texts = screenFor(c.gameType).deathScreenTexts(f.riders, 1, 3, c.state, 640, 480, 12, kLine);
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
    auto texts = screenFor(game_type::CaptureTheFlag).deathScreenTexts(f.riders, 1, 2, PlayerState::Out, 640, 480, 12, kLine);
    ASSERT_NE(find(texts, "You Killed Yourself!"), nullptr);
    EXPECT_EQ(find(texts, "You Killed Yourself!")->colour, f.riders.PLongColor(1));
    EXPECT_EQ(find(texts, "0     ****"), nullptr);

    f.riders.setFlagCarrier(2);
    f.riders.record(2).frags = 3;
    texts = screenFor(game_type::CaptureTheFlag).deathScreenTexts(f.riders, 1, 2, PlayerState::Out, 640, 480, 12, kLine);
    EXPECT_NE(find(texts, "3     ****"), nullptr);
    EXPECT_NE(find(texts, "0"), nullptr);
}

TEST(DeathScreen, MatchOverWithoutAWinnerNamesNobodyAndShowsNoBox) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    for (int frame = 0; frame < 3; ++frame) {
        const auto texts =
            screenFor(game_type::Deathmatch).deathScreenTexts(f.riders, 1, 2, PlayerState::MatchOver, 640, 480, 12, kLine);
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


// Board pictures as the game's viewports have them: the font at 12 points.
platform::Picture boardPicture(int w, int h, const QColor& fill) {
    platform::Picture pic(w, h);
    pic.setFontSize(12);
    pic.image().fill(fill);
    return pic;
}

int32_t lineHeightOf(const platform::Picture& pic) { return QFontMetrics(pic.font()).height(); }

// The table with every row, laid out as the board always was: the column heads at nearest(H / 3.75),
// each row F + 2 lower, the frags column past the widest score.
std::vector<ScreenText> everyRow(const Riders& riders, int32_t n, int32_t W, int32_t H, double F) {
    const auto rows = riders.scoreBoardRows(n);
    const auto near = [](double v) { return static_cast<int32_t>(kelvo::nearest(v)); };
    const int32_t y0 = near(H / 3.75), nameX = near(W / 4.0), scoreX = near(W / 2.0);
    std::size_t widest = 6;
    for (const auto& r : rows) widest = std::max(widest, std::to_string(r.score).size());
    const int32_t fragsX = near(F * static_cast<double>(widest) + scoreX + 10);
    std::vector<ScreenText> out{{nameX, y0, "Name:", 0xFFFFFF}, {scoreX, y0, "Score:", 0xFFFFFF},
                                {fragsX, y0, "Frags:", 0xFFFFFF}};
    int32_t y = y0;
    for (const auto& r : rows) {
        y = near(F + y + 2);
        out.push_back({nameX, y, r.name, r.colour});
        out.push_back({scoreX, y, std::to_string(r.score), r.colour});
        out.push_back({fragsX, y, std::to_string(r.frags), r.colour});
    }
    return out;
}

// The texts of the table: those from the column heads down to above the footer.
std::vector<ScreenText> tableOf(const std::vector<ScreenText>& texts, int32_t H, double F) {
    const auto y0 = static_cast<int32_t>(kelvo::nearest(H / 3.75));
    const auto footerY = static_cast<int32_t>(kelvo::nearest(H - F - 10));
    std::vector<ScreenText> out;
    for (const auto& t : texts)
        if (t.y >= y0 && t.y < footerY) out.push_back(t);
    return out;
}

bool sameTexts(std::vector<ScreenText> a, std::vector<ScreenText> b) {
    const auto key = [](const ScreenText& t) { return std::tie(t.y, t.x, t.text, t.colour); };
    const auto less = [&](const ScreenText& l, const ScreenText& r) { return key(l) < key(r); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const ScreenText& l, const ScreenText& r) { return key(l) == key(r); });
}

void spreadResults(MatchFixture& f, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        f.riders.record(i).frags = (i * 7) % 17;
        f.riders.record(i).score = 1000 * ((i * 11) % 29) + i;
    }
}

// Every board that has room for all its rows keeps them where they always were, up to the most rows
// a 512 x 384 viewport holds; one rider more and the table is cut.
TEST(DeathScreen, ATableThatFitsKeepsEveryRowWhereItWas) {
    platform::ensureApplication();
    const platform::Picture probe = boardPicture(8, 8, Qt::black);
    const int32_t line = lineHeightOf(probe);
    // The most rows whose text ends above the footer of a 512 x 384 viewport: heads at 102, rows 14
    // apart, footer at 362.
    const int32_t most = (362 - line - 102) / 14;
    ASSERT_GT(most, 4);
    struct Case {
        int32_t W, H, riders, state;
    } cases[] = {
        {512, 384, 4, PlayerState::Out},       {512, 384, 4, PlayerState::MatchOver},
        {512, 384, 4, PlayerState::GameOver},  {512, 384, most, PlayerState::Out},
        {1024, 768, 36, PlayerState::GameOver}, {640, 480, 3, PlayerState::MatchOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H) + ", " + std::to_string(c.riders) +
                     " riders, state " + std::to_string(c.state));
        MatchFixture f;
        f.build(bots(c.riders), game_type::Deathmatch);
        spreadResults(f, c.riders);
        f.riders.SetMatchWinner(2);
        const auto texts = screenFor(game_type::Deathmatch)
                               .deathScreenTexts(f.riders, 1, c.riders, c.state, c.W, c.H, 12, line);
        EXPECT_TRUE(sameTexts(tableOf(texts, c.H, 12), everyRow(f.riders, c.riders, c.W, c.H, 12)));
    }

    MatchFixture f;
    f.build(bots(most + 1), game_type::Deathmatch);
    spreadResults(f, most + 1);
    const auto texts =
        screenFor(game_type::Deathmatch).deathScreenTexts(f.riders, 1, most + 1, PlayerState::Out, 512, 384, 12, line);
    EXPECT_LT(tableOf(texts, 384, 12).size(), everyRow(f.riders, most + 1, 512, 384, 12).size());
}

// Four humans and 32 bots in split screen: each viewport's board keeps its footer whole and the
// top of the table above it, each row where the whole table has it: no row stands in a place it
// does not hold, and the frags column stands past the widest score, shown or not.
TEST(DeathScreen, ACrowdedBoardKeepsItsFooterAndTheTopOfTheTable) {
    constexpr int32_t n = 36;
    struct Case {
        int32_t state;
        int32_t viewerFrags;  // 0: far down the table, 99: at its top
    } cases[] = {
        {PlayerState::Out, 0}, {PlayerState::Out, 99}, {PlayerState::MatchOver, 0}, {PlayerState::GameOver, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", viewer's frags " + std::to_string(c.viewerFrags));
        MatchFixture f;
        f.build(bots(n), game_type::Deathmatch);
        spreadResults(f, n);
        f.riders.record(1).frags = c.viewerFrags;
        // Far down the table, the widest score of all.
        ASSERT_EQ(f.riders.record(34).frags, 0);
        f.riders.record(34).score = 123456789;
        f.riders.SetMatchWinner(2);
        DeathScreen screen = screenFor(game_type::Deathmatch);
        // On white, so that the black cells behind a score board's texts show.
        platform::Picture pic = boardPicture(512, 384, Qt::white);
        screen.DrawDeath(pic, f.riders, 1, n, c.state);
        const int32_t line = lineHeightOf(pic);
        const QFontMetrics fm(pic.font());
        const auto texts = screen.deathScreenTexts(f.riders, 1, n, c.state, 512, 384, 12, line);
        const ScreenText& footer = texts.back();
        ASSERT_EQ(footer.colour, 0x0000FF);
        ASSERT_EQ(footer.y, 362);
        const QRect footerCell(footer.x, footer.y, fm.horizontalAdvance(QString::fromStdString(footer.text)), line);

        // The footer reads as if drawn alone.
        platform::Picture alone = boardPicture(512, 384, Qt::white);
        if (c.state != PlayerState::Out) QPainter(&alone.image()).fillRect(footerCell, Qt::black);
        alone.setForeColor(0x0000FF);
        alone.textOut(footer.x, footer.y, footer.text);
        int differ = 0;
        for (int y = footerCell.top(); y <= footerCell.bottom(); ++y)
            for (int x = 0; x < 512; ++x) differ += pic.pixel(x, y) != alone.pixel(x, y);
        EXPECT_EQ(differ, 0) << "pixels of the footer's lines that are not the footer's";

        // The whole table's rows down to the last one shown, each where the whole table has it;
        // every row's text ends above the footer's cell.
        const auto table = tableOf(texts, 384, 12);
        int32_t lastBottom = 0, lastRow = 0;
        for (const ScreenText& t : table) {
            EXPECT_LT(t.y + line, footerCell.top()) << t.text;
            lastBottom = std::max(lastBottom, t.y + line);
            lastRow = std::max(lastRow, t.y);
        }
        std::vector<ScreenText> top;
        for (const ScreenText& t : everyRow(f.riders, n, 512, 384, 12))
            if (t.y <= lastRow) top.push_back(t);
        EXPECT_GT(top.size(), 3u * 5u);
        EXPECT_LT(top.size(), 3u * (n + 1u));
        EXPECT_TRUE(sameTexts(table, top));
        // Ranked low, the viewer's row is cut like any other.
        EXPECT_EQ(find(texts, "Bot1") != nullptr, c.viewerFrags == 99);

        // Between the last row and the footer nothing is drawn, not even a black cell.
        int drawn = 0;
        for (int y = lastBottom; y < footerCell.top(); ++y)
            for (int x = 0; x < 512; ++x) drawn += pic.pixel(x, y) != 0xFFFFFFu;
        EXPECT_EQ(drawn, 0);
    }
}

}  // namespace
}  // namespace kelvo::match::testing
