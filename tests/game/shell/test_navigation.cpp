// Moving through the menu's pages: page actions, back actions with and without a question
// or music, the screen loader, the exit and the player switch.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/GamePages.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/NavigationActions.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "tests/support/StubScreens.h"
#include "tests/support/Roster.h"

namespace kelvo::shell::testing {
namespace {

// Each test starts with the main page as the only stack entry, so going back from it is an error.
// run passes no submenu and the menu's own players.
class Navigation : public ShellTest {
protected:
    Navigation() {
        menu.ensureDefaults();
        mainPage = menu.createMainMenu();
        menu.addNewMenu3D(mainPage);
    }
    bool run(IAction& action) { return action.execute(menu, nullptr, menu.getPlayers()); }

    RecordingMenu menu;
    Menu3DRef mainPage;
};

// The options action pushes its page (stack 2), and back pops it (stack 1). The main page then
// becomes both displayed and current, and the draw state becomes the animated change.
TEST_F(Navigation, BackFromTheOptionsPageShowsTheSameMainPageAgain) {
    ActionOptMenu options;
    ASSERT_TRUE(run(options));
    EXPECT_EQ(menu.displayedMenu(), options.page());
    EXPECT_EQ(menu.menuStackSize(), 2);

    ActionGotoPrev back;
    EXPECT_TRUE(run(back));
    EXPECT_EQ(menu.displayedMenu(), mainPage);
    EXPECT_EQ(menu.getCurrentMenu3D(), mainPage);
    EXPECT_EQ(menu.menuStackSize(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<MenuDrawStateMnuChg>(menu.drawState()), nullptr) << "the change is animated";
}

TEST_F(Navigation, AnItemWhosePictureIsMissingRaisesItsOwnError) {
    // Both a frameless item (-1, -1) and an item with bounds 1 to 9 must raise Error 1. The
    // description holds the full on-disk path and the bounds as given.
    for (auto frames : {std::pair{-1, -1}, std::pair{1, 9}}) {
        const std::string file = MenuRelatedMod::menuTexturePath + "missing_ .dib";
        // Named as the file on disk is: whole, with the system's separators.
        const std::string shown = (platform::programFolder() / "textures" / "menu" / "missing_ .dib").string();
        try {
            MenuRelatedMod::createSubMenu(std::make_shared<ActionHoverSubMenu>(), std::make_shared<ActionGotoPrev>(),
                                          nullptr, std::make_shared<engine::Mesh>(), file, frames.first, frames.second,
                                          0, 0, 0);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_EQ(e.description(),
                      "Error creating Submenu.  Sprite3D initialization error in frmMainMenu.createSubMenu(...) with "
                      "filename: " +
                          shown + " ->Bounds: " + std::to_string(frames.first) + "," + std::to_string(frames.second));
        }
    }
}

// Two runs push the same page object twice: the action reuses one page and does not build a new
// one per run.
TEST_F(Navigation, APageActionPushesItsOnePageEveryTime) {
    ActionOptMenu options;
    run(options);
    run(options);
    EXPECT_EQ(menu.menuStackSize(), 3);
    EXPECT_EQ(menu.popLastMenu3D(), options.page());
    EXPECT_EQ(menu.popLastMenu3D(), options.page());
}

// The counts include objects that are not items: the main page has 5 objects but 4 items, and the
// exit page 3 objects but 2 items. The exit item is the fourth item, and its click action is
// ActionExitMenu.
TEST_F(Navigation, PagesHoldTheirItemsInTableOrder) {
    ActionExitMenu exitPage;
    ActionHelpMenu help;
    ActionOptMenu options;
    EXPECT_EQ(mainPage->getSubMenus().size(), 4u);
    EXPECT_EQ(mainPage->objectCount(), 5) << "four items and the small logo";
    EXPECT_EQ(exitPage.page()->getSubMenus().size(), 2u);
    EXPECT_EQ(exitPage.page()->objectCount(), 3) << "yes, no and the question";
    EXPECT_EQ(help.page()->objectCount(), 4);
    EXPECT_EQ(options.page()->objectCount(), 4);
    // The exit item's tetrahedron stands above the others.
    auto exitItem = mainPage->getSubMenus()[3];
    EXPECT_NE(std::dynamic_pointer_cast<ActionExitMenu>(exitItem->clickAction()), nullptr);
}

TEST_F(Navigation, AQuestionAnsweredNoChangesNothing) {
    ActionOptMenu options;
    run(options);
    ActionGotoPrevMsgBox ask;
    ask.initialize("Are you sure you want to go to the main menu?");
    // Answers are handed out in order by the scripted box. 7 is the Yes/No box's No and 6 its Yes,
    // the values the window tests below get from its second and first buttons.
    box->answers = {7};
    // A No makes execute report false and leaves the page and stack as they were. The box was
    // shown once, with type 4, the Yes/No style.
    EXPECT_FALSE(run(ask));
    EXPECT_EQ(menu.displayedMenu(), options.page());
    EXPECT_EQ(menu.menuStackSize(), 2);
    ASSERT_EQ(box->shown.size(), 1u);
    EXPECT_EQ(box->shown[0].message, "Are you sure you want to go to the main menu?");
    EXPECT_EQ(box->shown[0].mType, 4);

    box->answers = {6};
    EXPECT_TRUE(run(ask));
    EXPECT_EQ(menu.displayedMenu(), mainPage);
}

// With the music index left at -1 the action still pops the page. It tries to play piece -1
// (recorded in menu.music) and reports false.
TEST_F(Navigation, BackWithMusicPlaysItsPieceAndFailsWithoutOne) {
    ActionOptMenu options;
    run(options);
    ActionGotoPrevMusic back;  // index left at -1
    EXPECT_FALSE(run(back));
    EXPECT_EQ(menu.displayedMenu(), mainPage) << "it went back all the same";
    EXPECT_EQ(menu.music, std::vector<int16_t>{-1});
}

// Backing off the last page surfaces the stack's own error, number 2, through execute.
TEST_F(Navigation, BackOnTheLastPageRaisesTheStacksError) {
    ActionGotoPrev back;
    try {
        run(back);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 2);
    }
}

// Exit both calls the terminate request once and sets exitRequested, so the menu loop can end.
TEST_F(Navigation, ExitAsksToEndAndClosesTheLoop) {
    int requests = 0;
    menu.terminateAppRequest = [&] { ++requests; };
    ActionExitApp exitApp;
    EXPECT_TRUE(run(exitApp));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(menu.exitRequested);
}

// With an empty roster the switch raises Error 1 with source "ActionChngPly.execute". With three
// bots the current player cycles 0, 1, 2 and then wraps back to 0.
TEST_F(Navigation, PlayerSwitchGoesRoundTheRoster) {
    ActionChngPly next;
    try {
        run(next);
        FAIL() << "no error for an empty roster";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.source(), "ActionChngPly.execute");
    }
    std::vector<records::PlayerRef> players;
    for (const kelvo::roster::RiderSpec& rider : kelvo::roster::bots(3)) {
        players.push_back(kelvo::roster::makePlayer(rider));
        menu.addPlayer(players.back());
    }
    for (int expected : {0, 1, 2, 0, 1}) {
        run(next);
        EXPECT_EQ(menu.getCurrentPlayer(), players[size_t(expected)]);
    }
}

using kelvo::stubs::StubScreen;

TEST_F(Navigation, TheScreenLoaderShowsTheScreenBeforeRunningIt) {
    // A weak_ptr lets the test check the screen's lifetime without keeping it alive.
    std::weak_ptr<StubScreen> seen;
    // The factory makes a stub only for "frmSoundOptions" and returns null for every other name.
    MenuRelatedMod::setScreenFactory([&](const std::string& name) -> std::shared_ptr<MenuScreen> {
        if (name != "frmSoundOptions") return nullptr;
        auto probe = std::make_shared<StubScreen>();
        seen = probe;
        return probe;
    });
    ActionOptMenu options;  // its sound item opens frmSoundOptions
    EXPECT_TRUE(seen.expired()) << "a screen is made at its first use";
    auto sound = options.page()->getSubMenus()[1];
    ASSERT_TRUE(sound->executeClickAction(menu, sound, menu.getPlayers()));
    // The factory is reset before the remaining checks so that later code gets the default factory
    // again.
    MenuRelatedMod::setScreenFactory(nullptr);
    auto probe = seen.lock();
    ASSERT_NE(probe, nullptr);
    // The loader shows the screen before it executes it, and registers the screen as an opened
    // form.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"show", "execute"}));
    EXPECT_EQ(menu.openedForms().size(), 1u);

    // An item whose screen the program does not make opens nothing.
    auto keys = options.page()->getSubMenus()[0];
    EXPECT_FALSE(keys->executeClickAction(menu, keys, menu.getPlayers()));

    ActionFrmLoader loader;
    // A loader given no screen refuses it with Error.
    EXPECT_THROW(loader.initialize(nullptr), Error);
}

TEST_F(Navigation, AnOpenedScreenStaysAliveUntilTheStepAfterItCloses) {
    std::weak_ptr<StubScreen> seen;
    {
        auto probe = std::make_shared<StubScreen>();
        seen = probe;
        auto loader = std::make_shared<ActionFrmLoader>();
        loader->initialize(probe);
        menu.addQueuedAction(loader);
    }
    menu.runQueuedActions();
    menu.frameStep();
    ASSERT_FALSE(seen.expired()) << "registered screens are held by the menu";
    // Removing the screen does not destroy it straight away; it expires only at the next frame
    // step.
    menu.removeOpenedForm(*seen.lock());
    EXPECT_FALSE(menu.removeOpenedForm(*seen.lock())) << "a second removal finds nothing";
    menu.frameStep();
    EXPECT_TRUE(seen.expired());
}

}  // namespace
}  // namespace kelvo::shell::testing

namespace kelvo::shell::testing {
namespace {

TEST_F(Navigation, AFailingScreenSkipsOnlyItsOwnFrameStep) {
    // Two loaders are queued, the failing screen first, so the check shows that the screen after
    // it still steps.
    auto failing = std::make_shared<StubScreen>(), other = std::make_shared<StubScreen>();
    failing->failsToStep = true;
    for (const auto& screen : {failing, other}) {
        auto loader = std::make_shared<ActionFrmLoader>();
        loader->initialize(screen);
        menu.addQueuedAction(loader);
    }
    menu.runQueuedActions();
    menu.createMenuLights();
    ASSERT_FALSE(menu.menuLights().empty());
    std::vector<std::array<float, 3>> before;
    // Positions are copied before stepping, because the lights are updated in place.
    for (const auto& l : menu.menuLights()) before.push_back({l->X, l->Y, l->z});
    // After 20 frame steps both screens have stepped 20 times, and at least one light has moved.
    for (int i = 0; i < 20; ++i) menu.frameStep();
    EXPECT_EQ(failing->steps, 20);
    EXPECT_EQ(other->steps, 20) << "the screen after the failing one still steps";
    bool moved = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& l = menu.menuLights()[i];
        moved = moved || before[i] != std::array<float, 3>{l->X, l->Y, l->z};
    }
    EXPECT_TRUE(moved) << "the lights drift on";
}

}  // namespace
}  // namespace kelvo::shell::testing
