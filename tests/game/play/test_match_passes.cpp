// The game window's passes: the picture moves only with a step, so a pass without one draws
// nothing, and the passes between steps cost no drawing.
#include <gtest/gtest.h>

#include <set>

#include "MatchRun.h"

using namespace kelvo;
using namespace kelvo::play;
using namespace kelvo::play::playtest;
namespace ps = kelvo::match::PlayerState;

// Drawing again with no step (and so no input taken) between gives the same bytes, in every
// state the viewport shows on the way: riding with the HUD, minimap and log, dying, out, the
// score board.
TEST(MatchPasses, DrawingAgainWithoutAStepGivesTheSamePicture) {
    MatchRun run;
    run.clock->autoAdvance = false;  // the time stands between the two pictures
    run.afterPass = [&](Form1&) { run.clock->ms += 17; };
    std::set<int32_t> statesCompared;
    int renders = 0, steps = 0, differing = 0;
    run.afterStep = [&](Form1& f) {
        if (++steps == 1) f.keyDown(32);  // the human's nitro starts the bots and ends each score board
        if (steps == 1500) f.requestReturnToMenu();
    };
    run.afterRender = [&](Form1& f) {
        if (++renders % 5) return;
        const QImage first = f.screen().picture().image().copy();
        f.paintCanvas(0);
        if (first != f.screen().picture().image()) ++differing;
        statesCompared.insert(f.match()->riders().MyState(1));
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 2));
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(statesCompared.count(ps::Riding));
    EXPECT_GT(statesCompared.size(), 2u) << "only the riding picture was compared";
}

// The clock moves at every read, so every other pass takes a step: only those passes (and the
// first) draw.
TEST(MatchPasses, OnlyThePassesThatStepDraw) {
    MatchRun run;
    int renders = 0, steps = 0, passes = 0;
    run.afterStep = [&](Form1& f) {
        if (++steps == 300) f.requestReturnToMenu();
    };
    run.afterRender = [&](Form1&) { ++renders; };
    run.afterPass = [&](Form1&) { ++passes; };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 5));
    EXPECT_EQ(steps, 300);
    EXPECT_EQ(renders, steps + 1);
    EXPECT_GT(passes, renders + 200);
}
