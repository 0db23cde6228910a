// Turning, panning and zooming with the mouse, the pop-up's view presets, the
// sensitivity dialog, and picking solids and faces in the viewports.
#include <QLabel>
#include <QScrollBar>
#include <cmath>

#include "modeler/core/M3Ops.h"

#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
using modeler::ViewRecord;

// Each case picks a movement tool from the View menu, drags in viewport 3 from (200, 200), and
// checks how far one float of view record 4 moved. The expected deltas work out to 0.0025 per
// pixel for turning (100 px gives 0.25, 40 px gives 0.1) and 1.25 per pixel for panning (100 px
// gives 125). Zooming moves 25 for 30 px, and the sign follows the drag's direction.
TEST_F(PlovaneTest, DragsTurnPanAndZoomTheViewAtTheDefaultSensitivity) {
    struct Case {
        const char* tool;
        QPoint to;  // the drag starts at (200, 200)
        // Pointer to the ViewRecord member this case checks. Reading it on both records with .*
        // lets one loop cover theta, phi, pan and zoom.
        float ViewRecord::*field;
        float delta;
    };
    const Case cases[] = {
        {"mnuViewMovementRotate", {300, 200}, &ViewRecord::eyeTheta, 0.25f},
        {"mnuViewMovementRotate", {200, 240}, &ViewRecord::eyePhi, 0.1f},
        {"mnuViewMovementScoll", {300, 200}, &ViewRecord::panX, 125.0f},
        {"mnuViewMovementZoom", {200, 230}, &ViewRecord::zoom, 25.0f},
        {"mnuViewMovementZoom", {200, 170}, &ViewRecord::zoom, -25.0f},
    };
    for (const Case& c : cases) {
        menu({"mnuView", "mnuViewMovement", c.tool});
        // The copy is taken just before the drag, so the difference measures this drag alone even
        // though every case runs on the same record.
        const ViewRecord before = window->view(4);
        drag(3, {200, 200}, c.to);
        EXPECT_NEAR(window->view(4).*c.field - before.*c.field, c.delta, 1e-4) << c.tool;
        // The record keeps the pointer's last x, which must equal the x where the drag ended.
        EXPECT_EQ(window->view(4).lastMouseX, c.to.x());
    }
    // Two buttons held: no drag handler runs.
    const ViewRecord before = window->view(4);
    // The zoom tool from the last case is still active. An unchanged zoom after a move with left
    // and right both held therefore shows that the two-button move was ignored.
    sendMove(3, {250, 250}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(window->view(4).zoom, before.zoom);
}

// Four-window mode is needed so that viewport 2 is visible. A right-click there opens the pop-up,
// whose presets must land on view record 3, one above the zero-based viewport index, and leave
// record 1 untouched.
TEST_F(PlovaneTest, PopupPresetsActOnTheClickedViewport) {
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    ASSERT_TRUE(viewport(2)->isVisible());
    struct Case {
        const char* entry;
        float theta, phi;
    };
    const float pi = 3.14159265358979f;
    const Case cases[] = {{"mnuViewPopUpSetViewTop", 0, pi / 2},
                          {"mnuViewPopUpSetViewSide", 0, 0},
                          {"mnuViewPopUpSetViewIsometric", pi / 5, pi / 20},
                          {"mnuViewPopUpSetViewFront", pi / 2, 0}};
    for (const Case& c : cases) {
        const ViewRecord other = window->view(1);
        // The handler is registered before the press because the pop-up opens while the
        // right-click is being handled, and the callback picks the submenu entry at that moment.
        whenPopup([&](QMenu* m) { choose(m, {"mnuViewPopUpSetView", c.entry}); });
        press(2, {50, 50}, Qt::RightButton);
        EXPECT_FLOAT_EQ(window->view(3).eyeTheta, c.theta) << c.entry;
        EXPECT_FLOAT_EQ(window->view(3).eyePhi, c.phi) << c.entry;
        EXPECT_EQ(window->view(1).eyePhi, other.eyePhi) << "only the clicked viewport changes";
    }
    // The pop-up's projection entry changes that record alone.
    whenPopup([&](QMenu* m) { choose(m, {"mnuViewPopUpProjectionType", "mnuViewPopUpProjectionTypeParallel"}); });
    press(2, {50, 50}, Qt::RightButton);
    EXPECT_EQ(window->view(3).projectionType, 0);
    // No pop-up entry ever targeted record 4, so its unchanged value shows that the parallel
    // choice stayed in the clicked viewport.
    EXPECT_EQ(window->view(4).projectionType, 1);
}

// The scroll bar shows the reciprocal of the sensitivity. Accepting 7 gives 1/7, the next opening
// shows 7 again, and a value of 1 gives a sensitivity of 1.0.
TEST_F(PlovaneTest, SensitivityDialogShowsAndSetsTheReciprocal) {
    int shown = 0;
    std::string before, after;
    whenModal("frmMouseSensivity", [&](QWidget* d) {
        auto* bar = child<QScrollBar>(d, "HScroll1");
        shown = bar->value();
        before = child<QLabel>(d, "lblSens")->text().toStdString();
        // Page clicks near the right end move the thumb to the nervous end.
        for (int i = 0; i < 20 && bar->value() != 1; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 3, bar->height() / 2));
        after = child<QLabel>(d, "lblSens")->text().toStdString();
        command(d, "mnuAccept");
    });
    menu({"mnuOptions", "mnuMouseSensivity"});
    EXPECT_EQ(shown, 400);
    EXPECT_EQ(before, "Sensivity: 60%");
    EXPECT_EQ(after, "Sensivity: 99.9%");
    EXPECT_FLOAT_EQ(window->getMouseSensivity(), 1.0f);

    whenModal("frmMouseSensivity", [&](QWidget* d) {
        auto* bar = child<QScrollBar>(d, "HScroll1");
        shown = bar->value();
        bar->setValue(7);
        command(d, "mnuAccept");
    });
    menu({"mnuOptions", "mnuMouseSensivity"});
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(window->getMouseSensivity(), 1.0f / 7);

    // Cancel keeps the value.
    whenModal("frmMouseSensivity", [&](QWidget* d) {
        // Reading 7 here proves that the previously accepted value survived. The 1000 set next is
        // thrown away by Cancel.
        shown = child<QScrollBar>(d, "HScroll1")->value();
        child<QScrollBar>(d, "HScroll1")->setValue(1000);
        command(d, "mnuCancel");
    });
    menu({"mnuOptions", "mnuMouseSensivity"});
    EXPECT_EQ(shown, 7);
    EXPECT_FLOAT_EQ(window->getMouseSensivity(), 1.0f / 7);
}

// Two cubes one behind the other on the isometric view's line of sight, and one
// cube far to the side.
class PickingTest : public PlovaneTest {
protected:
    // near_ is the unit vector toward view 4's eye scaled to length 2. The cube placed there and
    // the cube at the origin both lie on the line from the origin to the eye, while the cube at x
    // = 30 lies well off it. The three cubes become s1, s2 and s3 in that order.
    void SetUp() override {
        float ex, ey, ez;
        modeler::PlovaneOpsConsts::eyePosition(window->view(4), ex, ey, ez);
        const float len = std::sqrt(ex * ex + ey * ey + ez * ez);
        near_ = {ex / len * 2, ey / len * 2, ez / len * 2};
        openSolids({cube(near_[0], near_[1], near_[2], 0.5f), cube(0, 0, 0, 0.5f), cube(30, 0, 0, 0.5f)});
        ASSERT_EQ(window->getSolids().size(), 3u);
    }
    // The picking clicks aim at the middle of viewport 3, which view record 4 drives.
    QPoint centre() const { return {viewport(3)->width() / 2, viewport(3)->height() / 2}; }
    std::array<float, 3> near_{};
};

// One click over both cubes on the line of sight selects both, in document order. The queued vbYes
// answers the warning that more than one solid was picked.
TEST_F(PickingTest, SolidSelectorPicksEverySolidUnderThePointer) {
    menu({"mnuSelectors", "mnuSelectorsSolidSelector"});
    fakes.messageBox->answers.push_back(kelvo::platform::vbYes);
    press(3, centre());
    ASSERT_EQ(window->getSelectedSolids().size(), 2u);
    EXPECT_EQ(window->getSelectedSolids()[0], window->getSolids()[0]);
    EXPECT_EQ(window->getSelectedSolids()[1], window->getSolids()[1]);
    // rfind with position 0 returns 0 only when the message starts with the text, so any detail
    // after it is ignored.
    EXPECT_EQ(messages().back().rfind("The solid selector has selected more than one solid.", 0), 0u);
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("s1")), 255);
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("s2")), 255);
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("s3")), 0xFFFFFF);
    EXPECT_TRUE(window->findChild<QAction*>("mnuSelectorsProperty")->isEnabled());

    // Empty space clears everything, highlights included.
    press(3, {5, 5});
    EXPECT_TRUE(window->getSelectedSolids().empty());
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("s1")), 0xFFFFFF);
    EXPECT_FALSE(window->getSolids()[0]->isSelected());
}

// Answering No to the several-faces warning undoes that click's pick, leaving no face selected
// anywhere. Answering Yes keeps every face under the pointer.
TEST_F(PickingTest, FaceSelectorAsksAboutSeveralFacesAndNoUndoesTheNewPick) {
    menu({"mnuSelectors", "mnuSelectorsFaceSelector"});
    fakes.messageBox->answers.push_back(kelvo::platform::vbNo);
    press(3, centre());
    EXPECT_TRUE(window->getSelectedFaces().empty());
    for (const auto& s : window->getSolids())
        for (const auto& f : s->getFaces()) EXPECT_FALSE(f->isSelected());
    EXPECT_EQ(messages().back().rfind("The face selector has selected more than one face.", 0), 0u);

    fakes.messageBox->answers.push_back(kelvo::platform::vbYes);
    press(3, centre());
    const auto picked = window->getSelectedFaces();
    ASSERT_GE(picked.size(), 2u);
    // Only faces turned to the eye, of the two cubes on the line of sight, and their nodes are cyan.
    float ex, ey, ez;
    modeler::PlovaneOpsConsts::eyePosition(window->view(4), ex, ey, ez);
    // A face is turned to the eye when its normal points toward the eye, so the dot product of the
    // normal with the vector from its first vertex to the eye must be positive. solids[2] is the
    // far cube at x = 30, and none of its faces may appear.
    for (const auto& f : picked) {
        float nx, ny, nz;
        f->NormalVector(nx, ny, nz);
        const auto& p = f->getSolidContainer()->pointAt(f->pointIndex[0]).Coord;
        EXPECT_GT(nx * (ex - p[0]) + ny * (ey - p[1]) + nz * (ez - p[2]), 0) << "a back face was picked";
        EXPECT_NE(f->getSolidContainer(), window->getSolids()[2]->getSolid());
    }
    int cyan = 0;
    // The comparison adds 1 for each selected node coloured 16776960, so the count must equal the
    // number of picked faces.
    for (QTreeWidgetItem* n : window->getSelectedNodes()) cyan += modeler::ModelTree::nodeColor(n) == 16776960;
    EXPECT_EQ(cyan, static_cast<int>(picked.size()));
}

// Viewport 0 uses view record 1. Projecting the origin with that viewport's matrix gives the pixel
// over the origin cube's centre. There, exactly one face with an upward normal (ny > 0) must be
// picked, and it must belong to solids[1], the origin cube.
TEST_F(PickingTest, TopViewPicksTheTopFaceOnlyAndTheTreeClickSelectsAFace) {
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    menu({"mnuSelectors", "mnuSelectorsFaceSelector"});
    // The cube at the origin, seen from the top: the pointer over its centre
    // holds the top face and the bottom face; the bottom one faces away.
    const auto& M = modeler::PlovaneOpsConsts::getViewMatrix(window->picOrtho(0), window->view(1));
    // Setting w to 1 makes the point a position, so the matrix's translation applies to it.
    float p[4] = {0, 0, 0, 1}, q[4];
    modeler::M3Ops::transformPoint(p, M, q);
    // int() truncates the projected coordinates toward zero.
    press(0, {int(q[0]), int(q[1])});
    ASSERT_EQ(window->getSelectedFaces().size(), 1u);
    float nx, ny, nz;
    window->getSelectedFaces()[0]->NormalVector(nx, ny, nz);
    EXPECT_GT(ny, 0);
    EXPECT_EQ(window->getSelectedFaces()[0]->getSolidContainer(), window->getSolids()[1]->getSolid());

    // Node names are 1-based, so f3-s2 is index 2 of the second solid's faces.
    clickNode("f3-s2");
    ASSERT_EQ(window->getSelectedFaces().size(), 1u);
    EXPECT_EQ(window->getSelectedFaces()[0], window->getSolids()[1]->getFaces()[2]);
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("f3-s2")), 16776960);
}
