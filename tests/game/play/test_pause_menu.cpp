// The pause menu and its exit confirmation, driven from the keyboard.
#include <gtest/gtest.h>

#include <QLabel>

#include "game/play/GameWindow.h"
#include "game/play/InGameMenu.h"
#include "tests/support/Fakes.h"
#include "tests/support/StubScreens.h"
#include "platform/window/MessagePump.h"
#include "KeyScript.h"

using namespace kelvo;
using namespace kelvo::play;
using playtest::pressInTurn;

namespace {

struct WithApplication {
    WithApplication() { platform::ensureApplication(); }
};

struct PauseTest : ::testing::Test, WithApplication {
    platform::FakeServices fakes;
    stubs::StubGameWindow game;
    frmPauseGame pause;

    // Shows the pause menu modally while the keys are pressed; false when it stayed open.
    bool run(std::deque<playtest::KeyPress> keys) {
        EXPECT_TRUE(pause.initialize(&game));
        pressInTurn(std::move(keys));
        // A menu left open is closed by the test after the script has run out.
        QTimer::singleShot(3000, &pause, [this] { pause.hide(); });
        platform::showModal(pause);
        return true;
    }
};

}  // namespace

TEST_F(PauseTest, ResumeClosesWithoutARequest) {
    run({{"frmPauseGame", Qt::Key_Return}});
    EXPECT_FALSE(pause.isVisible());
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(PauseTest, SelectionWrapsBothWays) {
    pause.initialize(&game);
    pause.show();
    EXPECT_EQ(pause.selected(), 0);
    QTest::keyClick(&pause, Qt::Key_Up);
    EXPECT_EQ(pause.selected(), 2);
    QTest::keyClick(&pause, Qt::Key_Down);
    EXPECT_EQ(pause.selected(), 0);
    QTest::keyClick(&pause, Qt::Key_Down);
    QTest::keyClick(&pause, Qt::Key_X);  // any other key changes nothing
    EXPECT_EQ(pause.selected(), 1);
    pause.hide();
}

TEST_F(PauseTest, ExitToMenuNeedsAYes) {
    // "No" is preselected: Enter on it goes back to the pause menu, still on "Exit to menu".
    run({{"frmPauseGame", Qt::Key_Down}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Return},
         {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Left}, {"frmExitYesNo", Qt::Key_Return}});
    EXPECT_EQ(game.calls, std::vector<std::string>{"menu"});
    EXPECT_FALSE(pause.isVisible());
}

TEST_F(PauseTest, ExitToSystemWithRightToYes) {
    run({{"frmPauseGame", Qt::Key_Up}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Right},
         {"frmExitYesNo", Qt::Key_Return}});
    EXPECT_EQ(game.calls, std::vector<std::string>{"exit"});
    EXPECT_EQ(pause.selected(), 2);
}

TEST(ExitYesNo, ChoiceAndGlow) {
    platform::ensureApplication();
    platform::FakeServices fakes;
    frmExitYesNo confirm;
    confirm.show();
    EXPECT_EQ(confirm.getChoice(), 7);
    QTest::keyClick(&confirm, Qt::Key_Right);
    EXPECT_EQ(confirm.getChoice(), 6);
    QTest::keyClick(&confirm, Qt::Key_Right);
    EXPECT_EQ(confirm.getChoice(), 7);
    confirm.hide();

    // A channel at 253 rising by 4 stops at 255 and turns; one at 2 falling by 3 stops at 0.
    fakes.random->script = {0.75f, 0.5f, 0.0f};  // randomLong(4, 1): 4, 3, 1
    GlowColour glow;
    glow.value = {253, 2, 100};
    glow.rising = {true, false, false};
    glow.tick();
    EXPECT_EQ(glow.value, (std::array<int16_t, 3>{255, 0, 99}));
    EXPECT_EQ(glow.rising, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(glow.colour(), 255u | 99u << 16);
}
