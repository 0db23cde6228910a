// The screens inside the real program, opened through the menu's pages as a player opens them
// and driven by real mouse presses: every list picks the entry pressed, a click on the 3D menu
// closes only the screen that had the keyboard, and the sound screen shows the shipped switches.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"
#include "MenuScript.h"
#include "game/menu/Driver.h"
#include "game/screens/Career.h"
#include "game/screens/frmDMPlayer.h"
#include "game/screens/frmDisplayOptions.h"
#include "game/screens/frmDisplayOptionsMore.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmSoundOptions.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "records/DataFiles.h"

namespace kelvo::shell::testing {
namespace {

// A press of the left button on entry `row` of a list, where the person sees it.
void pressRow(QListWidget& list, int row) {
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Closes the first-run prompt the way a player does, leaving the flag file alone.
void closePrompt(frmMainMenu& menu) {
    if (auto* prompt = menu.findChild<QWidget*>("frmInstPrompt"); prompt && prompt->isVisible())
        QTest::mouseClick(prompt->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
}

// Leaves the menu when the step ends, however it ends (a failed assertion returns early).
struct LeaveMenu {
    frmMainMenu& menu;
    ~LeaveMenu() {
        menu.requestApplicationTermination();
        menu.exitRequested = true;
    }
};

class MenuScreens : public ShellTest {
protected:
    MenuScreens() { frmMainMenu::waitForSplashKey = false; }
    void run(MenuScript& script, size_t steps) {
        EXPECT_EQ(Main([](int32_t, int32_t, const play::MenuDatum&) { return GameOutcome{}; }, 0), 0);
        EXPECT_EQ(script.done(), steps);
    }
};

TEST_F(MenuScreens, EveryListShowsTheEntryThePlayerPressed) {
    MenuScript script({[&](frmMainMenu& menu) {
        LeaveMenu leave{menu};
        closePrompt(menu);
        click(menu, 0);  // play
        click(menu, 0);  // deathmatch: the pre-game page
        records::PlayerRef player1 = menu.getPlayers()->item(1);
        player1->setMeshIndex(1);

        // The shop: every category, then every upgrade of each.
        auto* shop = opened<screens::frmShop>(menu, 2);
        ASSERT_NE(shop, nullptr);
        auto* categories = shop->findChild<platform::ListBox*>("listUpgrades");
        auto* upgrades = shop->findChild<platform::ListBox*>("listSubUpgrades");
        const auto info = menu.getUpgradeInfo();
        ASSERT_GE(categories->listCount(), 2);
        for (int c = categories->listCount() - 1; c >= 0; --c) {
            pressRow(*categories, c);
            ASSERT_TRUE(shop->isOpen()) << "category " << c << " closed the shop";
            EXPECT_EQ(categories->listIndex(), c);
            const auto category = info->item(c + 1);
            ASSERT_EQ(upgrades->listCount(), category->count()) << "category " << c;
            for (int u = upgrades->listCount() - 1; u >= 0; --u) {
                pressRow(*upgrades, u);
                EXPECT_EQ(upgrades->listIndex(), u);
                for (int f = 0; f < 150; ++f) shop->frameMove(menu);  // the text types itself out
                const std::string name = screens::trimmed(category->item(u + 1)->name());
                EXPECT_EQ(shop->upgradeText().find("Name: " + name + "\r\n"), 0u) << shop->upgradeText();
            }
        }
        QTest::mouseClick(shop->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);

        // The roster: two players, each pressed in turn.
        auto* roster = opened<screens::frmDMPlayer>(menu, 0);
        ASSERT_NE(roster, nullptr);
        QTest::mouseClick(roster->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
        auto* players = roster->findChild<platform::ListBox*>("playerList");
        for (int row : {0, 1, 0}) {
            pressRow(*players, row);
            EXPECT_EQ(menu.getCurrentPlayer(), menu.getPlayers()->item(row + 1));
            EXPECT_EQ(roster->findChild<platform::TextBox*>("txtName")->text().toStdString(),
                      menu.getPlayers()->item(row + 1)->name());
        }
        QTest::mouseClick(roster->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);

        // The display options' two lists; Cancel saves nothing.
        click(menu, 5);  // the options page
        auto* display = opened<screens::frmDisplayOptions>(menu, 2);
        ASSERT_NE(display, nullptr);
        for (const char* name : {"listScreen", "ListDrawMode"}) {
            auto* list = display->findChild<platform::ListBox*>(name);
            for (int row = list->listCount() - 1; row >= 0; --row) {
                pressRow(*list, row);
                EXPECT_EQ(list->listIndex(), row) << name;
            }
        }
        QTest::mouseClick(display->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }});
    run(script, 1);
}

TEST_F(MenuScreens, AClickOnTheMenuWhileMoreIsOpenClosesMoreOnly) {
    MenuScript script({[&](frmMainMenu& menu) {
        LeaveMenu leave{menu};
        closePrompt(menu);
        click(menu, 1);  // options
        auto* display = opened<screens::frmDisplayOptions>(menu, 2);
        ASSERT_NE(display, nullptr);
        QTest::mouseClick(display->findChild<QPushButton*>("cmdMore"), Qt::LeftButton);
        screens::frmDisplayOptionsMore* more = nullptr;
        for (auto* m : menu.findChildren<screens::frmDisplayOptionsMore*>())
            if (m->isOpen()) more = m;
        ASSERT_NE(more, nullptr);
        QApplication::processEvents();

        QTest::mouseClick(&menu.visiblePicture(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        EXPECT_FALSE(more->isOpen());
        EXPECT_TRUE(display->isOpen()) << "the display options stay, with their unsaved values";
        EXPECT_FALSE(display->isBusy());

        // Back to the display options, then to the menu: now they close.
        QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseClick(&menu.visiblePicture(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        EXPECT_FALSE(display->isOpen());
    }});
    run(script, 1);
}

TEST_F(MenuScreens, EveryPageOpensTheProgramsOneWindowOfAScreen) {
    MenuScript script({[&](frmMainMenu& menu) {
        LeaveMenu leave{menu};
        closePrompt(menu);
        EXPECT_TRUE(menu.findChildren<screens::frmSoundOptions*>().isEmpty()) << "made at its first use";
        click(menu, 1);  // the main page's options
        auto* first = opened<screens::frmSoundOptions>(menu, 1);
        ASSERT_NE(first, nullptr);
        first->unloadScreen();
        click(menu, 3);  // back
        click(menu, 0);  // play
        click(menu, 0);  // deathmatch
        click(menu, 5);  // the pre-game page's options
        auto* second = opened<screens::frmSoundOptions>(menu, 1);
        EXPECT_EQ(second, first);
        EXPECT_EQ(menu.findChildren<screens::frmSoundOptions*>().size(), 1);
    }});
    run(script, 1);
}

TEST_F(MenuScreens, TheSoundScreenShowsTheShippedSwitchesAndLeavesTheFileAlone) {
    std::string name = platform::programFolder().string() + "\\ss";
    const auto shipped = records::SoundSettingsIO::openSoundSettings(name);
    ASSERT_NE(shipped, nullptr);
    MenuScript script({[&](frmMainMenu& menu) {
        LeaveMenu leave{menu};
        closePrompt(menu);
        click(menu, 1);  // options
        auto* sound = opened<screens::frmSoundOptions>(menu, 1);
        ASSERT_NE(sound, nullptr);
        const bool expected[] = {shipped->gameMusic(), shipped->gameBackgroundNoise(), shipped->menuMusic(),
                                 shipped->menuBackgroundNoise()};
        const char* const boxes[] = {"chkGamePlayMusic", "chkGamePlayBackground", "chkMenuPlayMusic",
                                     "chkMenuPlayBackground"};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(sound->findChild<platform::CheckBox*>(boxes[k])->value(), expected[k] ? 1 : 0) << boxes[k];
        QTest::mouseClick(&menu.visiblePicture(), Qt::LeftButton, {}, QPoint(3, 3));  // leave without saving
        EXPECT_FALSE(sound->isOpen());
    }});
    run(script, 1);
    std::string again = platform::programFolder().string() + "\\ss";
    const auto after = records::SoundSettingsIO::openSoundSettings(again);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameMusic(), shipped->gameMusic());
    EXPECT_EQ(after->menuBackgroundNoise(), shipped->menuBackgroundNoise());
}

}  // namespace
}  // namespace kelvo::shell::testing
