// Drawing profiles: the profile being drawn is cleared and the tool idles on
// every way out, it is removed by identity, gets its node only when closed, and
// no sequence of commands leaves the tree disagreeing with the document.
#include <QLabel>
#include <cmath>

#include "modeler/core/M3Ops.h"

#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
using kelvo::platform::vbYes;

namespace {

// Returns true only for a non-null tool whose dynamic type is exactly ClickHandleNothing. typeid
// on a polymorphic object yields its most derived type, so a ClickHandleProfile or any other
// subclass fails the comparison.
bool isIdle(const std::shared_ptr<modeler::ClickHandleNothing>& tool) {
    if (!tool) return false;
    // Binding to a reference first makes typeid inspect the pointed-to object instead of the
    // shared_ptr.
    const modeler::ClickHandleNothing& t = *tool;
    return typeid(t) == typeid(modeler::ClickHandleNothing);
}

}  // namespace

class ProfileDrawingTest : public PlovaneTest {
protected:
    // Every test starts with the default workplane w1 in place, so profiles can be drawn on it.
    void SetUp() override { createDefaultWorkplane(); }
    // Every document item has its node, numbered by position, and nothing else has one.
    void expectTreeMatchesDocument() {
        // Builds the expected keys in the tree's order: each solid followed by its faces, then the
        // workplanes, then the closed profiles. For example, solid 2 with two faces gives s2,
        // f1-s2, f2-s2. keys() must match exactly, so an extra, missing or misnumbered node fails.
        std::vector<std::string> expected;
        for (std::size_t i = 1; i <= window->getSolids().size(); ++i) {
            expected.push_back("s" + std::to_string(i));
            for (std::size_t f = 1; f <= window->getSolids()[i - 1]->getFaces().size(); ++f)
                expected.push_back("f" + std::to_string(f) + "-s" + std::to_string(i));
        }
        for (std::size_t i = 1; i <= window->getWorkPlanes().size(); ++i) expected.push_back("w" + std::to_string(i));
        std::size_t closed = 0;
        // The profile still being drawn is in getProfiles() but has no node, so only the other
        // profiles are counted. Each bool adds 0 or 1.
        for (const auto& p : window->getProfiles()) closed += p != window->getCurrentProfile();
        for (std::size_t i = 1; i <= closed; ++i) expected.push_back("r" + std::to_string(i));
        EXPECT_EQ(keys(), expected);
    }
};

// Each case leaves profile drawing by a different route. Afterwards the drawn profile must be
// gone, no profile may be current, the tool must be the idle one, and the tree must match the
// document. Only Redraw starts a fresh, empty profile, which the case then cancels to reach the
// same end state.
TEST_F(ProfileDrawingTest, EveryWayOutClearsTheProfileAndIdlesTheTool) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        bool drawingAgain;  // Redraw starts a fresh profile
    };
    const Case cases[] = {
        {"cancel", [&] { fakes.messageBox->answers.push_back(vbYes); menu({"mnuProfile", "mnuProfileCancelProfile"}); }, false},
        {"redraw", [&] { fakes.messageBox->answers.push_back(vbYes); menu({"mnuProfile", "mnuProfileRedrawProfile"}); }, true},
        {"new", [&] { fakes.messageBox->answers.push_back(vbYes); menu({"mnuFile", "mnuFileNew"}); }, false},
        {"dialog cancelled", [&] {
             // Cancelling the orientation dialog opened by the middle click must discard the
             // profile instead of closing it.
             whenModal("frmOrientation", [](QWidget* d) { command(d, "mnuCancel"); });
             press(3, {400, 340}, Qt::MiddleButton);
         }, false},
        {"dialog closed", [&] {
             // Closing the dialog's window, reached here through the C key in the viewport, must
             // act like Cancel.
             whenModal("frmOrientation", [](QWidget* d) { d->close(); });
             key(viewport(3), Qt::Key_C);
         }, false},
    };
    for (const Case& c : cases) {
        // The New case also removes the workplane, and drawing needs one, so a workplane is
        // recreated before the next case.
        if (window->getWorkPlanes().empty()) createDefaultWorkplane();
        // drawSquare(false) leaves the square open, so it is still the current profile.
        drawSquare(false);
        const auto drawn = window->getCurrentProfile();
        ASSERT_NE(drawn, nullptr) << c.name;
        c.leave();
        const auto& profiles = window->getProfiles();
        // Counting by shared pointer checks that this very profile was removed, not merely that
        // some profile was.
        EXPECT_EQ(std::count(profiles.begin(), profiles.end(), drawn), 0) << c.name;
        if (c.drawingAgain) {
            ASSERT_NE(window->getCurrentProfile(), nullptr) << c.name;
            EXPECT_NE(window->getCurrentProfile(), drawn);
            EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 0);
            EXPECT_NE(std::dynamic_pointer_cast<modeler::ClickHandleProfile>(window->getCurrentTool()), nullptr);
            fakes.messageBox->answers.push_back(vbYes);
            menu({"mnuProfile", "mnuProfileCancelProfile"});
        }
        EXPECT_EQ(window->getCurrentProfile(), nullptr) << c.name;
        EXPECT_TRUE(isIdle(window->getCurrentTool())) << c.name;
        expectTreeMatchesDocument();
    }
}

// One closed square is already in the document. Cancelling the dialog for a second, open square
// must remove that square by identity, not whichever profile is last. The first square keeps its
// five points, the fifth repeating the first.
TEST_F(ProfileDrawingTest, CancelRemovesTheDrawnProfileNotTheLastClosedOne) {
    drawSquare();
    const auto first = window->getProfiles().front();
    drawSquare(false);
    whenModal("frmOrientation", [](QWidget* d) { command(d, "mnuCancel"); });
    press(3, {400, 340}, Qt::MiddleButton);
    ASSERT_EQ(window->getProfiles().size(), 1u);
    EXPECT_EQ(window->getProfiles().front(), first);
    EXPECT_EQ(first->getPointCount(), 5);
    expectTreeMatchesDocument();
}

// Tree keys, opening a file and switching tools while a profile is open must never give the open
// profile a node or leave the tree out of step with the document.
TEST_F(ProfileDrawingTest, TreeKeysOpenAndToolChangesWhileDrawingKeepTheTreeInLine) {
    openSolids({cube(0, 0, 0, 1)});
    drawSquare(false);
    // X on the tree triggers a rebuild, and the rebuild must still give the open profile no r1
    // node.
    key(window->tree(), Qt::Key_X);  // a rebuild gives the drawn profile no node
    expectTreeMatchesDocument();
    EXPECT_EQ(node("r1"), nullptr);
    fakes.messageBox->answers.push_back(vbYes);
    openSolids({cube(0, 0, 0, 1), cube(3, 0, 0, 1)}, "two.xqm");
    expectTreeMatchesDocument();
    // Opening another file replaces the solids, yet the open profile must still be the current
    // one.
    ASSERT_NE(window->getCurrentProfile(), nullptr);

    // The user turns the view while drawing, then closes with C: no guess, one close only.
    menu({"mnuView", "mnuViewMovement", "mnuViewMovementRotate"});
    std::string guess;
    whenModal("frmOrientation", [&](QWidget* d) {
        guess = child<QLabel>(d, "lblGuessOrientation")->text().toStdString();
        QTest::keyClick(child<QWidget>(d, "optCCW"), Qt::Key_Space);
        command(d, "mnuConfirm");
    });
    const auto drawn = window->getCurrentProfile();
    // The first click is saved so the test can check that the reversed counter-clockwise outline
    // keeps that point at both ends.
    const auto firstClick = drawn->getCPoint(1);
    key(window->tree(), Qt::Key_C);
    EXPECT_EQ(guess, "Unknown");
    EXPECT_EQ(drawn->getPointCount(), 5);
    EXPECT_EQ(drawn->getCPoint(1), firstClick) << "a counter-clockwise outline is stored reversed, ending where it began";
    EXPECT_EQ(drawn->getCPoint(5), firstClick);
    // Clearing earlier calls leaves messages() with only what the second C produces.
    fakes.messageBox->calls.clear();
    // A second C finds nothing open, so it must only warn and leave the closed profile's five
    // points untouched.
    key(window->tree(), Qt::Key_C);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("No profiles have been created that can be closed.", 0), 0u);
    EXPECT_EQ(drawn->getPointCount(), 5);
    expectTreeMatchesDocument();

    // Deleting the closed profile from the tree, then starting again.
    clickNode("r1");
    // Delete removes the selected r1 and must also drop it from the selection.
    key(window->tree(), Qt::Key_Delete);
    EXPECT_TRUE(window->getProfiles().empty());
    EXPECT_TRUE(window->getSelectedProfiles().empty()) << "a deleted profile cannot be extruded";
    // Drawing and closing again afterwards must produce a fresh r1 that agrees with the tree.
    drawSquare();
    expectTreeMatchesDocument();
}

// A middle click with only one point must not close anything: the profile keeps its point and the
// profile tool stays active.
TEST_F(ProfileDrawingTest, AMiddleClickWithOnePointAndASingularViewChangeNothing) {
    clickNode("w1");
    menu({"mnuCreate", "mnuCreateProfile"});
    press(3, {300, 300});
    press(3, {400, 340}, Qt::MiddleButton);
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<modeler::ClickHandleProfile>(window->getCurrentTool()), nullptr);

    // A zoom of 0 cannot be inverted: clicks add nothing and the read-out is skipped.
    window->view(4).zoom = 0;
    move(3, {350, 350});
    press(3, {350, 350});
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 1);
    // Restoring a non-zero zoom makes the identical click at (350, 350) add a point, which shows
    // that the zero zoom alone blocked it.
    window->view(4).zoom = 200;
    press(3, {350, 350});
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 2);
}

// A parametric workplane built from the dialog fields Text2, Text3 and Text5 becomes w2. In each
// of the four viewports, clicks at the projected centre of its square, and 30% of the way toward
// its first corner, must each add one point. Each point must lie on the plane and reproject under
// the pointer.
TEST_F(ProfileDrawingTest, EveryClickLandsOnTheWorkplaneInEveryViewport) {
    // A turned workplane away from the origin, drawn on in all four viewports.
    whenModal("frmWorkPlaneParametric", [](QWidget* d) {
        retype(child<QWidget>(d, "Text2"), "0.3");
        retype(child<QWidget>(d, "Text3"), "0.5");
        retype(child<QWidget>(d, "Text5"), "0.5");
        command(d, "mnuAccept");
    });
    menu({"mnuCreate", "mnuCreateWorkPlane", "mnuCreateWorkPlaneParameterCreation"});
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    clickNode("w2");
    menu({"mnuCreate", "mnuCreateProfile"});
    ASSERT_NE(window->getCurrentProfile(), nullptr);

    // The plane of the square as drawn: corners 1 to 4 of its solid.
    const auto& square = *window->getWorkPlanes()[1]->getSolid();
    double corner[4][3], centre[3] = {0, 0, 0};
    // The assignment inside the sum stores each corner and adds a quarter of it, so centre ends as
    // the mean of the four corners.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i) centre[i] += (corner[k][i] = square.pointAt(k + 1).Coord[i]) / 4;
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) a[i] = corner[1][i] - corner[0][i], b[i] = corner[2][i] - corner[1][i];
    // The cross product of two consecutive edges, normalised below, gives the square's unit
    // normal. heightAbovePlane is then a point's signed distance from the plane through the
    // centre.
    double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& v : n) v /= length;
    auto heightAbovePlane = [&](const float* p) {
        return (p[0] - centre[0]) * n[0] + (p[1] - centre[1]) * n[1] + (p[2] - centre[2]) * n[2];
    };

    int placed = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(viewport(i)->isVisible());
        const kelvo::platform::Picture& pic = window->picOrtho(i);
        // Because the widget and picture sizes are equal, pointer pixels and projected picture
        // coordinates share the same units.
        ASSERT_EQ(viewport(i)->size(), QSize(pic.width(), pic.height())) << "clicks in picture pixels";
        // Viewport i is drawn with view record i + 1.
        const auto M = modeler::PlovaneOpsConsts::getViewMatrix(pic, window->view(i + 1));
        // Where the square's centre and a point towards its first corner show in this viewport.
        for (double toward : {0.0, 0.3}) {
            float target[4] = {0, 0, 0, 1}, shown[4];
            for (int k = 0; k < 3; ++k) target[k] = static_cast<float>(centre[k] + toward * (corner[0][k] - centre[k]));
            modeler::M3Ops::transformPoint(target, M, shown);
            // Rounding picks the nearest pixel. The checks below then require the stored point to
            // reproject within 0.05 of that clicked pixel, not of the unrounded target.
            const QPoint at(static_cast<int>(std::lround(shown[0])), static_cast<int>(std::lround(shown[1])));
            press(i, at);
            // placed counts presses across all viewports, so any click that adds no point fails
            // here.
            ASSERT_EQ(window->getCurrentProfile()->getPointCount(), ++placed) << "viewport " << i;
            ASSERT_TRUE(QRect(0, 0, pic.width(), pic.height()).contains(at)) << "viewport " << i;
            const auto record = window->getCurrentProfile()->getPoints().back()->getRecord();
            EXPECT_NEAR(heightAbovePlane(record.Coord), 0.0, 1e-4) << "viewport " << i << ", on the workplane";
            float back[4];
            modeler::M3Ops::transformPoint(record.Coord, M, back);
            EXPECT_NEAR(back[0], at.x(), 0.05) << "viewport " << i << ", under the pointer";
            EXPECT_NEAR(back[1], at.y(), 0.05) << "viewport " << i << ", under the pointer";
        }
    }

    // The plane z = 0 seen edge-on from the top: off its edge the view ray meets it only at the
    // eye, so a click there places nothing.
    clickNode("w1");
    menu({"mnuCreate", "mnuCreateProfile"});
    press(0, {100, 60});
    press(0, {300, 250});
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 0);
}
