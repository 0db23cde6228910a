// Drawing profiles: the profile being drawn is cleared and the tool idles on
// every way out, it is removed by identity, gets its node only when closed, and
// no sequence of commands leaves the tree disagreeing with the document.
#include <QLabel>

#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
using kelvo::platform::vbYes;

namespace {

bool isIdle(const std::shared_ptr<modeler::ClickHandleNothing>& tool) {
    if (!tool) return false;
    const modeler::ClickHandleNothing& t = *tool;
    return typeid(t) == typeid(modeler::ClickHandleNothing);
}

}  // namespace

class ProfileDrawingTest : public PlovaneTest {
protected:
    void SetUp() override { createDefaultWorkplane(); }
    // Every document item has its node, numbered by position, and nothing else has one.
    void expectTreeMatchesDocument() {
        std::vector<std::string> expected;
        for (std::size_t i = 1; i <= window->getSolids().size(); ++i) {
            expected.push_back("s" + std::to_string(i));
            for (std::size_t f = 1; f <= window->getSolids()[i - 1]->getFaces().size(); ++f)
                expected.push_back("f" + std::to_string(f) + "-s" + std::to_string(i));
        }
        for (std::size_t i = 1; i <= window->getWorkPlanes().size(); ++i) expected.push_back("w" + std::to_string(i));
        std::size_t closed = 0;
        for (const auto& p : window->getProfiles()) closed += p != window->getCurrentProfile();
        for (std::size_t i = 1; i <= closed; ++i) expected.push_back("r" + std::to_string(i));
        EXPECT_EQ(keys(), expected);
    }
};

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
             whenModal("frmOrientation", [](QWidget* d) { command(d, "mnuCancel"); });
             press(3, {400, 340}, Qt::MiddleButton);
         }, false},
        {"dialog closed", [&] {
             whenModal("frmOrientation", [](QWidget* d) { d->close(); });
             key(viewport(3), Qt::Key_C);
         }, false},
    };
    for (const Case& c : cases) {
        if (window->getWorkPlanes().empty()) createDefaultWorkplane();
        drawSquare(false);
        const auto drawn = window->getCurrentProfile();
        ASSERT_NE(drawn, nullptr) << c.name;
        c.leave();
        const auto& profiles = window->getProfiles();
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

TEST_F(ProfileDrawingTest, TreeKeysOpenAndToolChangesWhileDrawingKeepTheTreeInLine) {
    openSolids({cube(0, 0, 0, 1)});
    drawSquare(false);
    key(window->tree(), Qt::Key_X);  // a rebuild gives the drawn profile no node
    expectTreeMatchesDocument();
    EXPECT_EQ(node("r1"), nullptr);
    fakes.messageBox->answers.push_back(vbYes);
    openSolids({cube(0, 0, 0, 1), cube(3, 0, 0, 1)}, "two.xqm");
    expectTreeMatchesDocument();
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
    const auto firstClick = drawn->getCPoint(1);
    key(window->tree(), Qt::Key_C);
    EXPECT_EQ(guess, "Unknown");
    EXPECT_EQ(drawn->getPointCount(), 5);
    EXPECT_EQ(drawn->getCPoint(1), firstClick) << "a counter-clockwise outline is stored reversed, ending where it began";
    EXPECT_EQ(drawn->getCPoint(5), firstClick);
    fakes.messageBox->calls.clear();
    key(window->tree(), Qt::Key_C);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("No profiles have been created that can be closed.", 0), 0u);
    EXPECT_EQ(drawn->getPointCount(), 5);
    expectTreeMatchesDocument();

    // Deleting the closed profile from the tree, then starting again.
    clickNode("r1");
    key(window->tree(), Qt::Key_Delete);
    EXPECT_TRUE(window->getProfiles().empty());
    EXPECT_TRUE(window->getSelectedProfiles().empty()) << "a deleted profile cannot be extruded";
    drawSquare();
    expectTreeMatchesDocument();
}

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
    window->view(4).zoom = 200;
    press(3, {350, 350});
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 2);
}

TEST_F(ProfileDrawingTest, WorkplaneOffsetMovesEveryPointAwayFromTheEye) {
    // A plane with offset 5 and no rotation: every point lies 5 further down -z
    // than the same click on a plane at offset 0.
    whenModal("frmWorkPlaneParametric", [](QWidget* d) {
        retype(child<QWidget>(d, "Text5"), "5");
        command(d, "mnuAccept");
    });
    menu({"mnuCreate", "mnuCreateWorkPlane", "mnuCreateWorkPlaneParameterCreation"});
    clickNode("w1");
    menu({"mnuCreate", "mnuCreateProfile"});
    press(3, {320, 300});
    press(3, {420, 300});
    whenModal("frmOrientation", [](QWidget* d) {
        QTest::keyClick(child<QWidget>(d, "optCW"), Qt::Key_Space);
        command(d, "mnuConfirm");
    });
    press(3, {400, 340}, Qt::MiddleButton);
    clickNode("w2");
    menu({"mnuCreate", "mnuCreateProfile"});
    press(3, {320, 300});
    press(3, {420, 300});
    ASSERT_EQ(window->getCurrentProfile()->getPointCount(), 2);
    const auto atZero = window->getProfiles()[0]->getPointRecord(1);
    const auto atFive = window->getCurrentProfile()->getPointRecord(1);
    EXPECT_NEAR(atFive.Coord[2] - atZero.Coord[2], -5.0f, 1e-4f);
    EXPECT_NEAR(atFive.Coord[0], atZero.Coord[0], 1e-5f);
}
