// The main menu's state without its window: the camera, picking and dispatch, the roster and
// screen lists, music and sounds, and what a match hands back.
#include <cmath>

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine3d/MeshIO.h"
#include "game/shell/MenuRelatedMod.h"
#include "platform/Error.h"

namespace kelvo::shell::testing {
namespace {

// Counts its executions and always reports success, so a test can tell which item's action ran.
class CountingAction : public IAction {
public:
    bool execute(MenuHost&, const SubMenuRef&, const PlayersRef&) override {
        ++runs;
        return true;
    }
    int runs = 0;
};

class MenuStateTest : public ShellTest {
protected:
    MenuStateTest() {
        // A 320 by 240 picture puts the page's centre at (160, 120), which is where the picking
        // tests aim the mouse.
        menu.ensureDefaults();
        menu.getRenderPicturebox().resize(320, 240);
    }
    // A cube of half-size 0.5 centred at depth z, tinted with the colour 150, 0, 0. With no hover
    // action given, the item gets an ActionHoverSubMenu.
    SubMenuRef itemAt(float z, std::shared_ptr<IAction> click, std::shared_ptr<IAction> hover = nullptr) {
        auto mesh = MenuRelatedMod::createColoredMesh(engine::PrimitiveMaker::makeCube(0, 0, z, 0.5f), 150, 0, 0);
        return MenuRelatedMod::createSubMenu(hover ? hover : std::make_shared<ActionHoverSubMenu>(), std::move(click),
                                             nullptr, mesh, MenuRelatedMod::menuTexturePath + "help.dib", -1, -1, 0, 0, z);
    }
    // A page seen along -z from (0, 0, 6), drawn once so that its items have screen regions.
    void show(const std::vector<ObjectRef>& items) {
        auto page = std::make_shared<Menu3D>();
        ASSERT_TRUE(page->initialize(&items, nullptr));
        menu.addNewMenu3D(page);
        // The draw state is reset after the page is added and before the paint, so that the single
        // paint gives the page's items their screen regions.
        menu.resetDrawState();
        // acos(-1)/2 is π/2.
        menu.cameraAzimuth = float(std::acos(-1.0) / 2);
        ASSERT_TRUE(menu.paintRenderPicture());
    }

    RecordingMenu menu;
};

TEST_F(MenuStateTest, ARightDragSpinsTheCameraAndTheSpinDies) {
    menu.cameraAzimuth = 1;
    menu.mouseMoved(2, 100, 50);  // no last position yet: no spin
    EXPECT_EQ(menu.azimuthVelocity, 0);
    // A 30-pixel right-button move gives a velocity of 0.1, so a pixel is worth 1/300.
    menu.mouseMoved(2, 130, 50);
    EXPECT_FLOAT_EQ(menu.azimuthVelocity, 0.1f);
    const float start = menu.cameraAzimuth;
    // Each frame step first subtracts the velocity from the azimuth and then divides the velocity
    // by 1.03. So the first step moves 0.1, the second 0.1/1.03, and after two steps the velocity
    // is 0.1/1.03².
    menu.frameStep();
    EXPECT_NEAR(start - menu.cameraAzimuth, 0.1f, 1e-6);
    const float second = menu.cameraAzimuth;
    menu.frameStep();
    EXPECT_NEAR(second - menu.cameraAzimuth, 0.1f / 1.03f, 1e-6);

    menu.mouseMoved(3, 200, 50);  // both buttons held: no spin, the position is kept
    EXPECT_NEAR(menu.azimuthVelocity, 0.1f / 1.03f / 1.03f, 1e-6);
    EXPECT_EQ(menu.lastMouseX, 200);
}

// Velocities are zeroed so the frame step only applies the range rules. An azimuth above 2π or
// below 0 is moved back by one full turn, and the elevation is clamped to π/2 minus 0.0001 on
// either side.
TEST_F(MenuStateTest, TheCameraStaysInItsRange) {
    const float twoPi = 6.2831855f;
    struct Case {
        float azimuth, elevation, azimuthAfter, elevationAfter;
    } cases[] = {
        {twoPi, 0, twoPi, 0},                                 // exactly a turn stays
        {twoPi + 0.5f, 0, float(twoPi + 0.5 - 6.28318530717958), 0},
        {-0.5f, 0, float(-0.5 + 6.28318530717958), 0},
        {1, 2.0f, 1, float(1.570796326794895 - 0.0001)},
        {1, -2.0f, 1, float(-1.570796326794895 + 0.0001)},
    };
    for (const Case& c : cases) {
        menu.cameraAzimuth = c.azimuth;
        menu.cameraElevation = c.elevation;
        menu.azimuthVelocity = menu.elevationVelocity = 0;
        menu.frameStep();
        EXPECT_FLOAT_EQ(menu.cameraAzimuth, c.azimuthAfter) << c.azimuth;
        EXPECT_FLOAT_EQ(menu.cameraElevation, c.elevationAfter) << c.elevation;
    }
}

// The camera looks along -z from z = 6, so the cube at z = 1 is nearer than the one at z = 0. A
// left click at (160, 120) lies over both, yet only the nearer one runs.
TEST_F(MenuStateTest, OnlyTheNearestItemUnderTheMouseIsClicked) {
    auto farClick = std::make_shared<CountingAction>(), nearClick = std::make_shared<CountingAction>();
    show({itemAt(0, farClick), itemAt(1, nearClick)});

    menu.mousePressed(1, 0);  // no move yet: the mouse is nowhere
    EXPECT_EQ(farClick->runs + nearClick->runs, 0);

    menu.mouseMoved(0, 160, 120);
    menu.mousePressed(1, 0);
    EXPECT_EQ(nearClick->runs, 1);
    EXPECT_EQ(farClick->runs, 0);

    menu.mousePressed(2, 0);  // only the left button clicks
    EXPECT_EQ(nearClick->runs, 1);

    menu.mouseMoved(0, 5, 5);  // beside both
    menu.mousePressed(1, 0);
    EXPECT_EQ(nearClick->runs + farClick->runs, 1);
}

// Each dispatch with the mouse over the item runs its hover action once. After
// enableClickHandler(false), neither a dispatch nor a left press runs it.
TEST_F(MenuStateTest, HoverRunsEveryFrameStepUnlessTheHandlerIsOff) {
    auto hover = std::make_shared<CountingAction>();
    show({itemAt(0, std::make_shared<CountingAction>(), hover)});
    menu.mouseMoved(0, 160, 120);
    menu.dispatchMouseToSubMenus(0, 0);
    menu.dispatchMouseToSubMenus(0, 0);
    EXPECT_EQ(hover->runs, 2);
    menu.enableClickHandler(false);
    menu.dispatchMouseToSubMenus(0, 0);
    menu.mousePressed(1, 0);
    EXPECT_EQ(hover->runs, 2);
}

// The hover puts one transformer on the item and leaves the mesh's list empty. The next paint uses
// and removes it, so exactly one picture comes out highlighted, and later pictures match each
// other.
TEST_F(MenuStateTest, AHoveredItemDrawsHighlightedOnce) {
    auto item = itemAt(0, std::make_shared<CountingAction>());
    show({item});
    EXPECT_EQ(item->getMesh()->visualTransformers().size(), 1u) << "its own tint, added at the first draw";
    menu.mouseMoved(0, 160, 120);
    menu.dispatchMouseToSubMenus(0, 0);
    EXPECT_EQ(item->visualTransformers().size(), 1u);
    EXPECT_TRUE(item->getMesh()->visualTransformers().empty());
    menu.paintRenderPicture();
    const QImage highlighted = menu.getRenderPicturebox().image().copy();
    EXPECT_TRUE(item->visualTransformers().empty());
    menu.paintRenderPicture();
    const QImage plain = menu.getRenderPicturebox().image().copy();
    EXPECT_NE(plain, highlighted) << "plain again on the draw after";
    menu.paintRenderPicture();
    EXPECT_EQ(menu.getRenderPicturebox().image(), plain);
}

// Removal compares identity: b was never added, so removing it fails even though it is a default
// record like a. A null player and an empty roster's current player both raise Error, and a null
// page is refused without creating a stack entry.
TEST_F(MenuStateTest, RosterAndScreenListsFindByIdentity) {
    auto a = std::make_shared<records::CPlayerInfo>(), b = std::make_shared<records::CPlayerInfo>();
    menu.addPlayer(a);
    EXPECT_FALSE(menu.removePlayer(b));
    EXPECT_TRUE(menu.removePlayer(a));
    EXPECT_EQ(menu.getNumPlayers(), 0);
    EXPECT_THROW(menu.addPlayer(nullptr), Error);
    EXPECT_THROW(menu.getCurrentPlayer(), Error);
    EXPECT_FALSE(menu.addNewMenu3D(nullptr));
    EXPECT_FALSE(menu.hasMenuStack() && menu.menuStackSize() > 0);
}

TEST_F(MenuStateTest, SoundsAndMusicAnswerFalseForWhatTheyDoNotHave) {
    // Paths are set first so the interface sounds can be loaded. After that, only names among the
    // loaded sounds play.
    menu.setPaths();
    menu.loadInterfaceSounds();
    EXPECT_TRUE(menu.playSound("click"));
    EXPECT_FALSE(menu.playSound("bang"));
    EXPECT_FALSE(menu.playMusic(1)) << "no music loaded";
}

// The empty roster raises Error number 1 only after players and settings have been stored, so both
// getters still return them. Once the roster holds p, the same call succeeds and p becomes the
// current player.
TEST_F(MenuStateTest, WhatAMatchHandsBackIsKept) {
    auto players = std::make_shared<records::PlayerList>();
    auto settings = std::make_shared<records::GameSettings>();
    try {
        menu.receiveInformationFromGame({.players = players, .gameInfo = settings});
        FAIL() << "an empty roster is an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 1);
    }
    EXPECT_EQ(menu.getPlayers(), players);
    EXPECT_EQ(menu.getGameInfo(), settings) << "no human left: the rest is kept all the same";
    EXPECT_THROW(menu.getCurrentPlayer(), Error);

    auto p = std::make_shared<records::CPlayerInfo>();
    players->add(p);
    menu.receiveInformationFromGame({.players = players, .gameInfo = settings});
    EXPECT_EQ(menu.getGameInfo(), settings);
    EXPECT_EQ(menu.getCurrentPlayer(), p);
}

TEST_F(MenuStateTest, LightsDriftFurtherDownTheList) {
    menu.createMenuLights();
    // The expected X values rest on the positions that createMenuLights sets up.
    services.random->script = {0.0f, 0.99f};  // axis 1 (x up), step 4, every light
    menu.jitterMenuLights();
    const float expected[] = {104, 108, 112, -84, -80};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(menu.menuLights()[i]->X, expected[i]);
}

}  // namespace
}  // namespace kelvo::shell::testing
