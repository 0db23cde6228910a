// The roster and the colour choice, against a fake menu window.
#include "game/screens/frmColorSelect.h"
#include "game/screens/frmDMPlayer.h"
#include "platform/forms/Controls.h"
#include "tests/game/screens/FakeHost.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Copies the string byte for byte into the byte vector that folder.write takes.
std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

// Palette position k has the colour k + 1, so colours tell positions apart.
std::string palette(int count) {
    std::string s = "colors;\r\n";
    // For count 3 this writes RGB;1;0;0;, RGB;2;0;0; and RGB;3;0;0;, so a swatch colour of 5 can
    // only be palette position 4.
    for (int k = 0; k < count; ++k) s += "RGB;" + std::to_string(k + 1) + ";0;0;\r\n";
    return s + "cutoff;\r\n";
}

class Roster : public ::testing::Test {
protected:
    // Saves four key maps with left keys 100 to 103 under the folder's "pkm" game name, so a
    // player added at place n can be checked for key 100 + n - 1. The roster then starts with one
    // default player and game type 1, which the colour tests' deathmatch ranges apply to.
    void SetUp() override {
        auto maps = std::make_shared<records::PlayerList>();
        for (int i = 0; i < 4; ++i) {
            auto m = std::make_shared<records::CPlayerInfo>();
            m->setLeftKey(int16_t(100 + i));
            maps->add(m);
        }
        std::string name = folder.gameName("pkm");
        // An ASSERT here ends only SetUp, and the test is reported as failed instead of running on
        // a roster without key maps.
        ASSERT_TRUE(records::KeyMapsIO::savePlayerKeyMaps(maps, name));
        host.players->add(host.createDefaultPlayer("Player 1", 0));
        host.gameInfo->setGType(1);
    }
    // Every test opens the screen this way, on the host's own player list, so changes made through
    // the screen can be read back from host.players.
    void open() {
        roster.showScreen();
        ASSERT_TRUE(roster.execute(host, host.players));
    }
    // Finds controls by object name; a name that does not exist yields null and the click crashes
    // the test rather than failing it.
    QPushButton* button(const char* name) { return roster.findChild<QPushButton*>(name); }
    platform::ListBox* list() { return roster.findChild<platform::ListBox*>("playerList"); }

    ProgramFolder folder;
    FakeHost host;
    // Declared after folder and host, so both are already built when the screen is given the
    // host's parent; moving this member up would hand it an unbuilt host.
    frmDMPlayer roster{host.screenParent()};
};

TEST_F(Roster, AddsUpToFourAndARemovedPlaceIsFilledWithItsOwnNameAndKeys) {
    open();
    // The player list is indexed from 1, and opening the screen makes its first player current.
    EXPECT_EQ(host.current, host.players->item(1));
    button("cmdAdd")->click();
    button("cmdAdd")->click();
    EXPECT_EQ(host.players->count(), 3);
    EXPECT_EQ(host.current->name(), "Player 3");

    // Row 1 of the list box is the second player, so list rows run one below list positions.
    list()->setListIndex(1);
    EXPECT_EQ(host.current->name(), "Player 2");
    // No answer is queued, so the fake host's default answer goes through with the removal.
    button("cmdRemove")->click();
    EXPECT_EQ(host.questions.back().text,
              "Are you sure you want to delete Player 2.  Doing so will delete all his records.");
    EXPECT_EQ(host.players->count(), 2);
    EXPECT_EQ(host.current, host.players->item(1)) << "the first player is selected after a removal";
    EXPECT_EQ(list()->listIndex(), 0);

    // The list now holds Player 1 and the old Player 3, yet the new third entry is named after its
    // place and takes key map 3, whose left key SetUp set to 100 + 2 = 102.
    button("cmdAdd")->click();
    EXPECT_EQ(host.players->item(3)->name(), "Player 3");
    EXPECT_EQ(host.players->item(3)->leftKey(), 102);
    button("cmdAdd")->click();
    // The roster is already at four, so the list and the player count both stay at 4.
    button("cmdAdd")->click();  // a fifth does nothing
    EXPECT_EQ(host.players->count(), 4);
    EXPECT_EQ(list()->listCount(), 4);
}

TEST_F(Roster, NoKeepsEveryoneAndTheLastPlayerIsNeverRemoved) {
    open();
    // Even with answer 6 queued the single remaining player is kept, so only the count is checked
    // and no answer is relied on.
    host.answers = {6};
    button("cmdRemove")->click();
    EXPECT_EQ(host.players->count(), 1);
    button("cmdAdd")->click();
    // With two players, answer 7 keeps both, and the second player added stays selected at row 1.
    host.answers = {7};
    button("cmdRemove")->click();
    EXPECT_EQ(host.players->count(), 2);
    EXPECT_EQ(list()->listIndex(), 1);
}

TEST_F(Roster, TypingRenamesThePlayerAndItsLineLetterByLetter) {
    open();
    auto* name = roster.findChild<platform::TextBox*>("txtName");
    // Each edit reaches the player and its list line at once, so an empty box leaves an empty name
    // and an empty line.
    name->clear();
    EXPECT_EQ(host.current->name(), "");
    EXPECT_EQ(list()->entryText(0), "");
    name->setText("Ann");
    EXPECT_EQ(host.players->item(1)->name(), "Ann");
    EXPECT_EQ(list()->entryText(0), "Ann");
}

TEST_F(Roster, ColourChoiceWrapsInsideItsRangeAndAcceptSetsTheTeam) {
    // Eight positions, 0 to 7, and two deathmatch ranges; the later one, 2 to 5, is the one the
    // dialog uses.
    folder.write("tcbgt.ccf", text(palette(8) + "deathmatch;0;7;\r\ndeathmatch;2;5;\r\n"));
    open();
    std::vector<int32_t> shown;
    // The dialog is modal, so the test acts inside it through this hook, which the roster calls
    // while the colour dialog is up.
    roster.whileChoosingColour = [&](frmColorSelect& dialog) {
        EXPECT_EQ(dialog.lowestPosition(), 2) << "the later range of a game type wins";
        // While the dialog is up, the player's stored position already reads 2, the low end of the
        // range, although the dialog's own choice has wrapped to 5.
        EXPECT_EQ(host.current->QB_Color(), 2);
        EXPECT_EQ(dialog.chosenPosition(), 5) << "a position below the range wraps to its top";
        // Swatches read left neighbour, choice and right neighbour: positions 4, 5 and 2, since
        // right of 5 wraps to 2. With colour equal to position + 1 these show as 5, 6 and 3.
        shown = dialog.swatchColours();
        dialog.findChild<QPushButton*>("cmdRight")->click();
        EXPECT_EQ(dialog.chosenPosition(), 2);
        dialog.findChild<QPushButton*>("cmdLeft")->click();
        dialog.findChild<QPushButton*>("Command1")->click();
    };
    // Position 0 lies below the range 2 to 5, which is what makes the dialog wrap.
    host.players->item(1)->setQB_Color(0);
    button("cmdChange")->click();
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 6, 3}));
    // After right and then left the choice is back at 5; Accept stores position 5, its colour 6,
    // and team 6, one above the position.
    EXPECT_EQ(host.current->QB_Color(), 5);
    EXPECT_EQ(host.current->color(), 6);
    EXPECT_EQ(host.current->teamNumber(), 6);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(Roster, OnlyAcceptClosesTheColourChoiceAndSetsTheTeam) {
    folder.write("tcbgt.ccf", text(palette(8) + "deathmatch;0;7;\r\n"));
    open();
    host.current->setTeamNumber(1);
    bool stillOpen = false;
    roster.whileChoosingColour = [&](frmColorSelect& dialog) {
        // Clicks go through QTest so the buttons see real mouse events, not just a call to
        // click().
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdRight"), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();  // the close box
        QApplication::processEvents();
        stillOpen = dialog.isVisible();
        EXPECT_EQ(host.current->teamNumber(), 1) << "the arrows leave the team alone";
        // From position 0 the right arrow chose 1, so Accept stores 1 and team 1 + 1 = 2.
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    QTest::mouseClick(button("cmdChange"), Qt::LeftButton);
    EXPECT_TRUE(stillOpen) << "Escape and the close box leave the dialog up";
    EXPECT_EQ(host.current->QB_Color(), 1);
    EXPECT_EQ(host.current->teamNumber(), 2) << "Accept sets the team of the chosen colour";
}

TEST_F(Roster, TheColourChoiceKeepsItsRangeForAGameTypeWithoutOne) {
    // Deathmatch has a range, mutant (4) none: the range of the last showing stays.
    folder.write("tcbgt.ccf", text(palette(8) + "deathmatch;3;5;\r\n"));
    open();
    int32_t low = -1;
    roster.whileChoosingColour = [&](frmColorSelect& dialog) {
        low = dialog.lowestPosition();
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    QTest::mouseClick(button("cmdChange"), Qt::LeftButton);
    // The first showing, under deathmatch, took the low end 3 from the file.
    EXPECT_EQ(low, 3);
    // The screen is unloaded before the game type changes, so the next open loads it again.
    roster.unloadScreen();
    host.gameInfo->setGType(4);
    open();
    QTest::mouseClick(button("cmdChange"), Qt::LeftButton);
    EXPECT_EQ(low, 3) << "the next showing keeps the range";
    // The player's position stays inside the kept range, so it is at least 3.
    EXPECT_GE(host.current->QB_Color(), 3);
}

TEST_F(Roster, AColourRangeBeyondThePaletteIsClampedAndAnEmptyOneIsTold) {
    struct Case {
        const char* range;
        int32_t low, high;
        bool told;
    } cases[] = {
        {"deathmatch;2;40;", 2, 3, false},
        {"deathmatch;-3;1;", 0, 1, false},
        {"deathmatch;3;1;", 0, 3, true},
        {"deathmatch;9;12;", 0, 3, true},
    };
    // Each case writes a four-entry palette, positions 0 to 3: 2 to 40 is cut to 2 to 3, and -3 to
    // 1 is raised to 0 to 1. A reversed range (3 to 1) or one past the end (9 to 12) falls back to
    // 0 to 3 and shows one message.
    open();
    for (const Case& c : cases) {
        folder.write("tcbgt.ccf", text(palette(4) + c.range + "\r\n"));
        // Cleared for each case, so the count checked below is this case's messages only.
        host.questions.clear();
        // Built directly and loaded, without the change button, so only the range handling is
        // exercised.
        frmColorSelect dialog(&roster);
        dialog.initialize(host);
        dialog.load();
        EXPECT_EQ(dialog.lowestPosition(), c.low) << c.range;
        EXPECT_EQ(dialog.highestPosition(), c.high) << c.range;
        EXPECT_EQ(host.questions.size(), c.told ? 1u : 0u) << c.range;
    }
}

TEST_F(Roster, AMissingColourFileIsShownInTheMenusBoxAndTheRosterStaysOpen) {
    // No tcbgt.ccf is written in this test, so the colour file cannot be opened.
    open();
    button("cmdChange")->click();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text.rfind("Cannot open Color Configuration file.  Attempted to open: ", 0), 0u);
    // One more menu frame after the message, to check that the error neither closed the roster nor
    // left it waiting.
    host.frame();
    EXPECT_TRUE(host.isOpen(roster));
    EXPECT_FALSE(roster.isBusy());
}

}  // namespace
