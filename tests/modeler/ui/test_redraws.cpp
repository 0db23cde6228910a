// Only what changed is drawn again: a plain move over a viewport draws nothing, a drag
// draws its own viewport, a pointer-following overlay draws all that are shown, and a
// viewport the layout hides is not drawn; what is drawn is what a full redraw draws.
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;

namespace {

constexpr uint32_t kMarker = 0x123456;

}  // namespace

class RedrawTest : public PlovaneTest {
protected:
    // Puts a marker in a corner of every picture; a redraw paints it over.
    void mark() {
        for (int i = 0; i < 4; ++i) window->picOrtho(i).image().setPixel(0, 0, kMarker);
    }
    std::vector<bool> redrawn() {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back((window->picOrtho(i).image().pixel(0, 0) & 0xFFFFFF) != kMarker);
        return out;
    }
    std::vector<QImage> pictures() {
        std::vector<QImage> out;
        for (int i = 0; i < 4; ++i) out.push_back(window->picOrtho(i).image().copy());
        return out;
    }
};

TEST_F(RedrawTest, MovesDrawOnlyWhatTheyChange) {
    openSolids({cube(0, 0, 0, 1)});
    createDefaultWorkplane();
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    menu({"mnuView", "mnuViewMovement", "mnuViewMovementRotate"});
    sendMove(1, {100, 100}, Qt::NoButton);
    mark();
    sendMove(1, {120, 110}, Qt::NoButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, false})) << "a plain move";

    mark();
    sendMove(1, {150, 110}, Qt::LeftButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, true, false, false})) << "a rotating drag";
    const auto afterDrag = pictures();
    window->drawAllViewports();
    EXPECT_EQ(pictures()[1], afterDrag[1]) << "the dragged viewport as a full redraw draws it";

    // A drag that moves nothing (the pointer where it was) draws nothing.
    mark();
    sendMove(1, {150, 110}, Qt::LeftButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, false})) << "a drag that turns nothing";

    // The profile tool's readout follows the pointer in every viewport.
    clickNode("w1");
    menu({"mnuCreate", "mnuCreateProfile"});
    mark();
    sendMove(2, {200, 150}, Qt::NoButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{true, true, true, true})) << "the profile tool";
}

TEST_F(RedrawTest, AViewportTheLayoutHidesIsNotDrawn) {
    openSolids({cube(0, 0, 0, 1)});
    ASSERT_EQ(window->getViewportMode(), 1);
    mark();
    window->drawAllViewports();
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, true}));
    // Shown again, each is drawn at once.
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    for (int i = 0; i < 4; ++i) EXPECT_GT(window->picOrtho(i).width(), 1) << i;
    mark();
    window->layoutViewports();
    EXPECT_EQ(redrawn(), (std::vector<bool>{true, true, true, true}));
}
