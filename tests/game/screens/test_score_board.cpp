// The final score board on a fake clock: money counted in, the winners' bonus, the standing,
// and the menu's roster never touched.
#include "game/screens/frmFinalScoreBoard.h"
#include "tests/game/screens/FakeHost.h"
#include "tests/support/Roster.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// gameScore is the match score that is converted into money, frags are the match frags, and money
// is what the menu's roster player already holds.
struct Rider {
    const char* name;
    int32_t gameScore;
    int32_t frags;
    int32_t money;
};

class ScoreBoard : public ::testing::Test {
protected:
    // A finished match of these riders, the menu's players in the same order.
    void play(std::initializer_list<Rider> riders, int16_t fontSize = 10) {
        host.fakes.clock->advance(100000);  // a tick count of 0 would read as "not started"
        results.clear();
        for (const Rider& r : riders) {
            // Every roster player starts with 100 frags and team 0, so a copy with 103 frags shows
            // that the match's 3 were added to the copy.
            roster->add(kelvo::roster::makePlayer({.name = r.name, .team = 0, .money = r.money, .frags = 100}));
            results.push_back({.name = r.name, .colour = 0x00FF00, .score = r.gameScore, .frags = r.frags});
        }
        ASSERT_TRUE(board.initialize(1024, 768, results, roster, fontSize));
        board.showScreen();
        // The board is run with no player list of its own and reads the roster passed to
        // initialize.
        ASSERT_TRUE(board.execute(host, nullptr));
    }
    // Each timed page starts its clock at its first pass.
    void startClock() { frame(0); }
    // One menu frame after `ms` milliseconds.
    void frame(int64_t ms = 81) {
        host.fakes.clock->advance(ms);
        host.frame();
    }
    // Frames until the page changes; how many steps it took.
    int stepsOfPage(int64_t ms) {
        const int32_t page = board.boardPage();
        int steps = 0;
        // The 1000-step cap ends the loop if the page never changes; the test then fails on the
        // returned count instead of hanging.
        while (board.boardPage() == page && steps < 1000) {
            frame(ms);
            ++steps;
        }
        return steps;
    }
    std::vector<int32_t> money() const {
        std::vector<int32_t> m;
        // The money is read from the board's copies, because the roster handed in must stay
        // unchanged.
        for (const auto& c : board.copies()) m.push_back(c->score());
        return m;
    }

    ProgramFolder folder;
    FakeHost host;
    std::shared_ptr<records::PlayerList> roster = std::make_shared<records::PlayerList>();
    records::MatchResults results;
    frmFinalScoreBoard board{host.screenParent()};
};

TEST_F(ScoreBoard, GameScoresBecomeMoneyThroughTheFactorJustBelowATenThousandth) {
    // With a factor just under 1/10000, 15000 gives just under 1.5 and reads 1, while 15001 gives
    // just over 1.5 and reads 2. In the same way 25000 reads 2 and -15000 reads -1.
    play({{"a", 15000, 0, 0}, {"b", 15001, 0, 0}, {"c", 25000, 0, 0}, {"d", -15000, 0, 0}});
    std::vector<int32_t> collected;
    for (const auto& r : board.results()) collected.push_back(r->score());
    EXPECT_EQ(collected, (std::vector<int32_t>{1, 2, 2, -1}));
}

TEST_F(ScoreBoard, CollectedScoresRunDownOneAStepAndPayTheRestAtTheEnd) {
    // The amounts collected are 5, 2 and -3, on top of 10 money each.
    play({{"a", 50000, 1, 10}, {"b", 20000, 0, 10}, {"c", -30000, 0, 10}});
    startClock();
    frame(80);  // not strictly more than 80 ms: no step
    EXPECT_TRUE(board.shownRows().empty());
    // This brings the total to 81 ms, strictly over 80, so one step runs: a and b gain 1 each, and
    // c's -3 is paid at once, leaving 7.
    frame(1);
    EXPECT_EQ(money(), (std::vector<int32_t>{11, 11, 7})) << "a negative amount is paid at once";
    ASSERT_EQ(board.shownRows().size(), 4u);
    // Row 0 is the title and row 2 is b, with 11 money and 1 still to collect.
    EXPECT_EQ(board.shownRows()[2].cells, (std::vector<std::string>{"b", "11", "1"}));
    EXPECT_EQ(stepsOfPage(81), 4);  // five steps in all: the largest amount
    // a collects its remaining 4 and b its remaining 1; c was settled already.
    EXPECT_EQ(money(), (std::vector<int32_t>{15, 12, 7}));
    EXPECT_EQ(board.boardPage(), 1);
}

TEST_F(ScoreBoard, SpaceRunsAStepEveryFrame) {
    play({{"a", 50000, 0, 0}});
    startClock();
    // While Space is held, each frame runs a step even though only 1 ms passes, so the 5 collected
    // points take 5 frames.
    QTest::keyPress(&board, Qt::Key_Space);
    EXPECT_EQ(stepsOfPage(1), 5);
    QTest::keyRelease(&board, Qt::Key_Space);
    // The first pass of the new page only starts its clock, so the next 1 ms cannot reach the 1400
    // ms step.
    startClock();
    frame(1);
    EXPECT_EQ(board.shownRows()[0].cells[0], "Collected Scores") << "no Winner Bonus step within 1400 ms";
}

TEST_F(ScoreBoard, TiedWinnersAreDoubledOneAfterTheOtherInRecordOrder) {
    play({{"a", 0, 3, 10}, {"b", 0, 1, 20}, {"c", 0, 3, 30}});
    startClock();
    // All game scores are 0, so collection ends in one step and the board moves to page 1.
    frame();
    ASSERT_EQ(board.boardPage(), 1);
    startClock();
    frame(1401);
    // a and c tie on 3 frags; a comes first in record order, so only a is doubled here (10 to 20)
    // and its row is marked.
    EXPECT_EQ(money(), (std::vector<int32_t>{20, 20, 30}));
    EXPECT_TRUE(board.shownRows()[1].marked);
    EXPECT_FALSE(board.shownRows()[3].marked);
    frame(1401);
    // Then c is doubled (30 to 60) and the mark moves to c's row.
    EXPECT_EQ(money(), (std::vector<int32_t>{20, 20, 60}));
    EXPECT_FALSE(board.shownRows()[1].marked);
    EXPECT_TRUE(board.shownRows()[3].marked);
    frame(1401);
    EXPECT_EQ(board.boardPage(), 2);
    // 100 frags from the roster plus 3 from the match.
    EXPECT_EQ(board.copies()[0]->frags(), 103);
}

TEST_F(ScoreBoard, WinnersAtZeroFragsAreAllDoubledAndBelowZeroNobodyIs) {
    play({{"a", 0, 0, 10}, {"b", 0, 0, 20}});
    startClock();
    frame();
    startClock();
    // Both riders are on the top count of 0 frags, so both are doubled, each in one step, and a
    // third step leaves the page.
    EXPECT_EQ(stepsOfPage(1401), 3);
    EXPECT_EQ(money(), (std::vector<int32_t>{20, 40}));
}

TEST_F(ScoreBoard, AllNegativeFragsGiveNoBonusInTwoSteps) {
    play({{"a", 0, -2, 10}, {"b", 0, -1, 20}});
    startClock();
    frame();
    startClock();
    // The top count is below zero, so no one is doubled, and the page ends in two steps with money
    // unchanged.
    EXPECT_EQ(stepsOfPage(1401), 2);
    EXPECT_EQ(money(), (std::vector<int32_t>{10, 20}));
}

TEST_F(ScoreBoard, TheFinalStandingListsFewestFragsFirstKeepingMatchOrderForTies) {
    play({{"a", 0, 2, 0}, {"b", 0, -1, 0}, {"c", 0, 2, 0}, {"d", 0, 0, 0}});
    startClock();
    frame();
    startClock();
    stepsOfPage(1401);
    frame();
    ASSERT_EQ(board.boardPage(), 2);
    std::vector<std::string> names;
    for (size_t r = 1; r < board.shownRows().size(); ++r) names.push_back(board.shownRows()[r].cells[0]);
    // Sorted by fewest frags with ties kept in match order: b (-1), d (0), then a and c (2 each, a
    // first). Row 0 is the title and is skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST_F(ScoreBoard, EscapeClosesAtTheEndOfTheFrameOnTheFirstTwoPagesAndAFrameLaterOnTheLast) {
    for (int escapeOnPage : {0, 1, 2}) {
        SCOPED_TRACE(escapeOnPage);
        // A new roster each pass, so play() adds the rider as item 1.
        roster = std::make_shared<records::PlayerList>();
        frmFinalScoreBoard fresh(host.screenParent());
        play({{"a", 20000, 1, 10}});
        // Only play's setup of roster and results is wanted; the fixture's board is unloaded and a
        // fresh one runs instead.
        board.unloadScreen();
        ASSERT_TRUE(fresh.initialize(1024, 768, results, roster, 10));
        fresh.showScreen();
        fresh.execute(host, nullptr);
        while (fresh.boardPage() < escapeOnPage) frame(1401);  // a page's first pass only starts its clock
        QTest::keyPress(&fresh, Qt::Key_Escape);
        frame(1);
        // On the last page Escape first moves the board to page 3, and the board closes a frame
        // later.
        if (escapeOnPage == 2) {
            EXPECT_EQ(fresh.boardPage(), 3);
            EXPECT_TRUE(host.isOpen(fresh));
            frame(1);
        }
        EXPECT_FALSE(host.isOpen(fresh));
        // The board worked on copies, so the roster still holds 10 money and 100 frags.
        EXPECT_EQ(roster->item(1)->score(), 10) << "the roster is the start-up's to credit";
        EXPECT_EQ(roster->item(1)->frags(), 100);
    }
}

TEST_F(ScoreBoard, PairsOnlyUpToTheShorterListAndSizesItselfToItsRows) {
    play({{"a", 30000, 0, 0}, {"b", 30000, 0, 0}}, 2);
    // Two results but only one roster player, so one pair is shown.
    roster->remove(2);
    frmFinalScoreBoard shorter(host.screenParent());
    ASSERT_TRUE(shorter.initialize(1024, 768, results, roster, 2));
    shorter.showScreen();
    shorter.execute(host, nullptr);
    startClock();
    frame();
    EXPECT_EQ(shorter.shownRows().size(), 2u) << "the title and one rider";
    // The requested size 2 is shown at 8.
    EXPECT_EQ(shorter.shownFontSize(), 8);
    // The board is at least half again as wide as it is tall.
    EXPECT_GE(shorter.width() * 2, shorter.height() * 3);
    EXPECT_EQ(shorter.x(), (host.window.width() - shorter.width()) / 2);
    EXPECT_EQ(shorter.y(), (host.window.height() - shorter.height()) / 2);
}

TEST_F(ScoreBoard, ABoardWithoutRidersRefusesToOpen) {
    EXPECT_FALSE(board.initialize(1024, 768, {{.name = "a"}}, nullptr, 10)) << "no menu roster";
    // An empty result list passes initialize, and the error comes only when the board is shown.
    ASSERT_TRUE(board.initialize(1024, 768, {}, roster, 10));
    try {
        board.showScreen();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), "Cannot show final score board because no players have been passed");
    }
}

}  // namespace
