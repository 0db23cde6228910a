// The tumbling logo stays behind the score boards: in every frame of a board, single and split
// screen, the cell of each name and number shows that text alone, in its own colour on black.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>
#include <set>

#include "game/play/DeathScreen.h"
#include "MatchRun.h"

using namespace kelvo;
using namespace kelvo::play;
using namespace kelvo::play::playtest;
namespace ps = kelvo::match::PlayerState;

namespace {

struct BoardFrames {
    int frames = 0;           // viewport pictures of a board checked
    int crossed = 0;          // of them, those where something else showed inside a text's cell
    int logoAlongside = 0;    // of them, those where the logo reached the rows of the board's texts
    std::set<int> viewports;  // that showed a board
};

// Checks every viewport showing a board in this pass against the same board drawn on black.
void checkBoards(Form1& f, int gameType, BoardFrames& seen) {
    const match::Riders& p = f.match()->riders();
    const platform::Picture& screen = f.screen().picture();
    const auto& canvases = f.screen().canvases();
    for (std::size_t k = 0; k < canvases.size(); ++k) {
        const auto index = static_cast<int32_t>(k + 1);
        const int32_t state = p.MyState(index);
        if (state != ps::MatchOver && state != ps::GameOver) continue;
        const int left = static_cast<int>(canvases[k].left), top = static_cast<int>(canvases[k].top);
        platform::Picture alone(f.painter().picBuffer().width(), f.painter().picBuffer().height());
        alone.setFontName(f.painter().picBuffer().fontName());
        alone.setFontSize(f.painter().picBuffer().fontSize());
        alone.image().fill(Qt::black);
        DeathScreen board;
        board.setGameType(gameType);
        board.DrawDeath(alone, p, index, p.PNumPlayers(), state);
        const QFontMetrics fm(alone.font());
        const auto texts = board.deathScreenTexts(p, index, p.PNumPlayers(), state, alone.width(), alone.height(),
                                                  alone.fontSize(), fm.height());
        ASSERT_FALSE(texts.empty());

        // A text's cell: from its position, its advance wide and a line high.
        std::vector<QRect> cells;
        for (const ScreenText& t : texts)
            cells.push_back(QRect(t.x, t.y, fm.horizontalAdvance(QString::fromStdString(t.text)), fm.height())
                                .intersected(QRect(0, 0, alone.width(), alone.height())));
        const auto inCell = [&](int x, int y) {
            return std::any_of(cells.begin(), cells.end(), [&](const QRect& c) { return c.contains(x, y); });
        };
        int crossed = 0, rowsTop = alone.height(), rowsBottom = -1;
        for (const QRect& c : cells) {
            rowsTop = std::min(rowsTop, c.top());
            rowsBottom = std::max(rowsBottom, c.bottom());
            for (int y = c.top(); y <= c.bottom(); ++y)
                for (int x = c.left(); x <= c.right(); ++x)
                    if (screen.pixel(left + x, top + y) != alone.pixel(x, y)) ++crossed;
        }
        bool logo = false;
        for (int y = rowsTop; y <= rowsBottom && !logo; ++y)
            for (int x = 0; x < alone.width() && !logo; ++x)
                logo = !inCell(x, y) && screen.pixel(left + x, top + y) != 0;
        ++seen.frames;
        seen.crossed += crossed > 0 ? 1 : 0;
        seen.logoAlongside += logo ? 1 : 0;
        seen.viewports.insert(index);
    }
}

}  // namespace

TEST(ScoreBoardLogo, EveryNameAndNumberIsWholeInEveryFrameSingleAndSplitScreen) {
    struct Case {
        const char* what;
        std::vector<Rider> riders;
        int humans;
    };
    const std::vector<Case> cases = {
        {"one human", {human(1, "Ann"), bot(1), bot(2)}, 1},
        {"four humans", {human(1, "Ann"), human(2, "Bea"), human(3, "Cid"), human(4, "Dot")}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchRun run;
        run.width = 640;
        run.height = 480;
        BoardFrames seen;
        run.afterRender = [&](Form1& f) {
            checkBoards(f, 1, seen);
            // Long enough for the logo to turn through many angles behind each board.
            if (seen.frames >= 120 * c.humans) f.requestReturnToMenu();
        };
        run.play(makeMenuDatum(c.riders, 1, 3));
        ASSERT_GE(seen.frames, 60) << "too few board pictures were seen";
        // The logo did turn behind the texts, so the frames below test something.
        EXPECT_GT(seen.logoAlongside, seen.frames / 4);
        EXPECT_EQ(seen.crossed, 0) << "of " << seen.frames << " board pictures";
        if (c.humans > 1) EXPECT_GT(seen.viewports.size(), 1u);
    }
}
