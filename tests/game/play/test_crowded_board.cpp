// Four humans and 32 bots on a 1024 x 768 screen: every board a viewport shows (the death screen,
// and the round's board when it comes) keeps its footer readable and the top of the ranking in its
// order, however many rows the table would need.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/play/DeathScreen.h"
#include "MatchRun.h"
#include "platform/Numbers.h"

using namespace kelvo;
using namespace kelvo::play;
using namespace kelvo::play::playtest;
namespace ps = kelvo::match::PlayerState;

namespace {

struct Seen {
    int boards = 0;                 // viewport pictures of a board checked
    int faults = 0;                 // of them, those with a fault (the first one reported)
    std::map<int32_t, int> states;  // boards checked by state
    std::set<int> viewports;
};

// Checks the board of every viewport that shows one in this pass, drawn as the viewport draws it
// (its size and font) on black.
void checkBoards(Form1& f, Seen& seen) {
    const match::Riders& p = f.match()->riders();
    for (std::size_t k = 0; k < f.screen().canvases().size(); ++k) {
        const auto index = static_cast<int32_t>(k + 1);
        const int32_t state = p.MyState(index);
        if (state != ps::Out && state != ps::MatchOver && state != ps::GameOver) continue;
        const int W = f.painter().picBuffer().width(), H = f.painter().picBuffer().height();
        ASSERT_EQ(W, 512);
        ASSERT_EQ(H, 384);
        const auto blank = [&] {
            platform::Picture pic(W, H);
            pic.setFontName(f.painter().picBuffer().fontName());
            pic.setFontSize(f.painter().picBuffer().fontSize());
            pic.image().fill(Qt::black);
            return pic;
        };
        platform::Picture board = blank();
        DeathScreen screen;
        screen.setGameType(1);
        screen.DrawDeath(board, p, index, p.PNumPlayers(), state);
        const QFontMetrics fm(board.font());
        const auto texts = screen.deathScreenTexts(p, index, p.PNumPlayers(), state, W, H, board.fontSize(), fm.height());
        const ScreenText& footer = texts.back();
        const QRect footerCell(footer.x, footer.y, fm.horizontalAdvance(QString::fromStdString(footer.text)), fm.height());

        platform::Picture alone = blank();
        alone.setForeColor(static_cast<uint32_t>(footer.colour));
        alone.textOut(footer.x, footer.y, footer.text);
        int foreign = 0;
        for (int y = footerCell.top(); y <= footerCell.bottom(); ++y)
            for (int x = 0; x < W; ++x) foreign += board.pixel(x, y) != alone.pixel(x, y);

        const int32_t y0 = static_cast<int32_t>(kelvo::nearest(H / 3.75));
        const int32_t nameX = static_cast<int32_t>(kelvo::nearest(W / 4.0));
        int overFooter = 0;
        std::vector<std::string> names;  // the name column, top down
        for (const ScreenText& t : texts) {
            if (t.y <= y0 || &t == &footer) continue;
            overFooter += t.y + fm.height() > footerCell.top();
            if (t.x == nameX) names.push_back(t.text);
        }
        const auto ranking = p.scoreBoardRows(p.PNumPlayers());
        bool topOfRanking = !names.empty() && names.size() <= ranking.size();
        for (std::size_t k = 0; topOfRanking && k < names.size(); ++k) topOfRanking = names[k] == ranking[k].name;
        ++seen.boards;
        ++seen.states[state];
        seen.viewports.insert(index);
        if (foreign > 0 || overFooter > 0 || !topOfRanking) {
            if (seen.faults++ == 0)
                ADD_FAILURE() << "viewport " << index << ", state " << state << ": " << foreign
                              << " foreign pixels on the footer's lines, " << overFooter
                              << " texts reaching the footer, rows " << (topOfRanking ? "" : "not ")
                              << "the top of the ranking";
        }
    }
}

}  // namespace

TEST(CrowdedBoard, FourHumansAndThirtyTwoBotsEachSeeTheirFooterAndTheTopOfTheRanking) {
    std::vector<Rider> riders = {human(1, "Ann"), human(2, "Bea"), human(3, "Cid"), human(4, "Dot")};
    for (int k = 1; k <= 32; ++k) riders.push_back(bot(k));
    MatchRun run;
    run.width = 1024;
    run.height = 768;
    Seen seen;
    int passes = 0;
    // A limit of 20 gives the death screens of a busy round, then the round's board.
    run.afterRender = [&](Form1& f) {
        checkBoards(f, seen);
        const bool enough = seen.states[ps::Out] >= 60 && seen.states[ps::MatchOver] >= 60;
        if (++passes >= 4000 || enough) f.requestReturnToMenu();
    };
    run.play(makeMenuDatum(riders, 1, 20));
    EXPECT_GE(seen.states[ps::Out], 60) << "death screens seen in " << passes << " passes";
    EXPECT_GE(seen.states[ps::MatchOver], 60) << "round boards seen in " << passes << " passes";
    EXPECT_EQ(seen.faults, 0) << "of " << seen.boards << " boards";
    EXPECT_GT(seen.viewports.size(), 1u);
}
