// The option screens: sound, display with the screen-mode trial and its More screen, and the
// key maps with key capture; what each writes, and what leaving without accepting keeps.
#include "game/screens/frmDisplayOptions.h"
#include "game/screens/frmDisplayOptionsMore.h"
#include "game/screens/frmPlayerOptions.h"
#include "game/screens/frmSoundOptions.h"
#include "platform/forms/Controls.h"
#include "platform/window/VirtualScreen.h"
#include "records/DataFiles.h"
#include "tests/game/screens/FakeHost.h"
#include "tests/support/Roster.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// TearDown puts the VirtualScreen singleton back to its starting mode. Without it, a mode that a
// display test applied would carry into the next test.
class Options : public ::testing::Test {
protected:
    void TearDown() override { platform::VirtualScreen::instance().restore(); }
    template <class Screen>
    void open(Screen& screen) {
        screen.showScreen();
        ASSERT_TRUE(screen.execute(host, host.players));
    }
    template <class T>
    static T* control(QWidget& screen, const char* name) {
        T* found = screen.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Built before the host, as members are built in declaration order.
    ProgramFolder folder;
    FakeHost host;
};

// With no ss.ssf present, all four switches start at 0. One click on a box plays "check", and
// Accept closes the screen and writes the file.
TEST_F(Options, SoundScreenWithoutAFileStartsClearAndAcceptWritesTheSwitches) {
    frmSoundOptions sound(host.screenParent());
    open(sound);
    for (const char* box : {"chkGamePlayMusic", "chkGamePlayBackground", "chkMenuPlayMusic", "chkMenuPlayBackground"})
        EXPECT_EQ(control<platform::CheckBox>(sound, box)->value(), 0) << box;
    control<platform::CheckBox>(sound, "chkMenuPlayMusic")->click();
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"check"});
    control<QPushButton>(sound, "cmdAccept")->click();
    EXPECT_FALSE(host.isOpen(sound));
    EXPECT_EQ(folder.bytes("ss.ssf").size(), 8u);
    // The IO calls take the name without ".ssf"; the folder reads the file on disk by its full
    // name, ss.ssf.
    std::string name = folder.gameName("ss");
    auto saved = records::SoundSettingsIO::openSoundSettings(name);
    EXPECT_TRUE(saved->menuMusic());
    EXPECT_FALSE(saved->gameMusic());
}

// Clicks a check box where a player does: on its box.
void clickBox(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// Walks all 16 combinations of the four stored switches. Bits 1, 2, 4 and 8 of stored go to the
// switches in box order. For example, stored 5 turns on game music and menu music. Box 5 % 4 = 1,
// game background noise, is then clicked from off to on.
TEST_F(Options, TheSoundScreenShowsEverySwitchAsStoredAndAClickChangesItsOwnOnly) {
    const char* const boxes[] = {"chkGamePlayMusic", "chkGamePlayBackground", "chkMenuPlayMusic",
                                 "chkMenuPlayBackground"};
    // Lists the switches in the same order as boxes, so index k compares box k with its stored
    // value.
    auto switches = [](const records::SoundSettings& s) {
        return std::vector<bool>{s.gameMusic(), s.gameBackgroundNoise(), s.menuMusic(), s.menuBackgroundNoise()};
    };
    frmSoundOptions sound(host.screenParent());
    for (int stored = 0; stored < 16; ++stored) {
        auto settings = std::make_shared<records::SoundSettings>();
        settings->setGameMusic(stored & 1);
        settings->setGameBackgroundNoise(stored & 2);
        settings->setMenuMusic(stored & 4);
        settings->setMenuBackgroundNoise(stored & 8);
        std::string name = folder.gameName("ss");
        ASSERT_TRUE(records::SoundSettingsIO::saveSoundSettings(settings, name));
        const auto bytes = folder.bytes("ss.ssf");
        const std::vector<bool> before = switches(*settings);

        // Drains earlier sounds so that the check below sees only what opening the screen plays.
        host.takeSounds();
        open(sound);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(control<platform::CheckBox>(sound, boxes[k])->value(), before[size_t(k)] ? 1 : 0)
                << stored << " " << boxes[k];
        EXPECT_TRUE(host.takeSounds().empty()) << "showing the switches is no click";
        QTest::mouseClick(control<QPushButton>(sound, "cmdAccept"), Qt::LeftButton);
        // An unchanged Accept must rewrite the file byte for byte.
        EXPECT_EQ(folder.bytes("ss.ssf"), bytes) << stored << ": Accept without a change writes the same bytes";

        // The box to click cycles with stored, so each of the four boxes is clicked in four of the
        // rounds.
        const int k = stored % 4;
        open(sound);
        // Drains the sounds after opening, so the only sound counted is the click's.
        host.takeSounds();
        clickBox(control<platform::CheckBox>(sound, boxes[k]));
        EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"check"});
        QTest::mouseClick(control<QPushButton>(sound, "cmdAccept"), Qt::LeftButton);
        std::vector<bool> expected = before;
        expected[size_t(k)] = !expected[size_t(k)];
        EXPECT_EQ(switches(*records::SoundSettingsIO::openSoundSettings(name)), expected) << stored << " " << boxes[k];
    }
}

// The first Accept writes a baseline file. Deactivating, as a click on the menu does, must close
// the screen without writing. Reopening then reloads the file's values, so the unsaved click is
// gone.
TEST_F(Options, LeavingTheSoundScreenForTheMenuDiscardsItsEdits) {
    frmSoundOptions sound(host.screenParent());
    open(sound);
    control<QPushButton>(sound, "cmdAccept")->click();
    const auto before = folder.bytes("ss.ssf");
    open(sound);
    control<platform::CheckBox>(sound, "chkGamePlayMusic")->click();
    sound.deactivate();
    EXPECT_FALSE(host.isOpen(sound));
    EXPECT_EQ(folder.bytes("ss.ssf"), before);
    open(sound);
    EXPECT_EQ(control<platform::CheckBox>(sound, "chkGamePlayMusic")->value(), 0) << "the file's values again";
}

TEST_F(Options, AcceptAfterApplyAsksNoQuestionTwice) {
    shell::modChangeRes::DEVMODE recorded = shell::modChangeRes::getDisplayModes()[0];
    std::string recordName = folder.gameName("src.wsr");
    ASSERT_TRUE(shell::modChangeRes::saveDisplayMode(recorded, recordName));
    frmDisplayOptions display(host.screenParent());
    open(display);
    auto* modes = control<platform::ListBox>(display, "listScreen");
    QTest::mouseClick(modes->viewport(), Qt::LeftButton, {}, modes->visualItemRect(modes->item(1)).center());
    ASSERT_EQ(modes->listIndex(), 1);
    // The answers are used in order, one for each question. Apply is expected to ask exactly
    // three.
    host.answers = {6, 1, 6};
    QTest::mouseClick(control<QPushButton>(display, "cmdApply"), Qt::LeftButton);
    // A fatal check, so the loop below only runs when Apply's three questions are at indexes 0 to
    // 2.
    ASSERT_EQ(host.questions.size(), 3u);
    QTest::mouseClick(control<QPushButton>(display, "cmdAccept"), Qt::LeftButton);
    // Only questions asked by Accept, after Apply's three, are searched. None of them may mention
    // the screen resolution, because the mode was already tried.
    for (size_t q = 3; q < host.questions.size(); ++q)
        EXPECT_EQ(host.questions[q].text.find("screen resolution"), std::string::npos) << host.questions[q].text;
    EXPECT_FALSE(host.isOpen(display));
    EXPECT_EQ(folder.bytes("src.wsr"), shell::modChangeRes::getDisplayModes()[1].toBytes());

    // A line picked after Apply is tried by Accept.
    platform::VirtualScreen::instance().restore();
    open(display);
    modes = control<platform::ListBox>(display, "listScreen");
    QTest::mouseClick(modes->viewport(), Qt::LeftButton, {}, modes->visualItemRect(modes->item(1)).center());
    host.questions.clear();
    // The same answer that the trial test's "No to the question" case uses.
    host.answers = {7};
    QTest::mouseClick(control<QPushButton>(display, "cmdApply"), Qt::LeftButton);
    QTest::mouseClick(modes->viewport(), Qt::LeftButton, {}, modes->visualItemRect(modes->item(0)).center());
    host.answers = {7};
    QTest::mouseClick(control<QPushButton>(display, "cmdAccept"), Qt::LeftButton);
    // Apply's question is at index 0, so the first question Accept asks is at index 1. That
    // question must confirm the newly picked line.
    ASSERT_GE(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[1].text.find("Are you sure you want to change screen resolution to: "), 0u);
}

TEST_F(Options, TheScreenModeTrialAppliesWritesAndRestoresAsAnswered) {
    const platform::DisplayMode desktop = platform::VirtualScreen::instance().current();
    // The record holds the desktop's mode, as the program's start leaves it.
    shell::modChangeRes::DEVMODE recorded = shell::modChangeRes::getDisplayModes()[0];
    ASSERT_EQ(recorded.dmPelsWidth, desktop.width);
    struct Case {
        const char* what;
        std::deque<int> answers;
        std::deque<bool> relayouts;
        // For example, "No to keeping" counts one relayout to try the chosen mode and one to go
        // back: 2 in all.
        int attempts;  // relayouts: tries and the way back
        bool written;
        bool kept;
    } cases[] = {
        {"No to the question", {7}, {}, 0, false, false},
        {"kept", {6, 1, 6}, {}, 1, true, true},
        {"No to keeping: back to the recorded mode", {6, 1, 7}, {}, 2, false, false},
        {"failed, retried, failed, cancelled: recorded all the same", {6, 1, 4, 2}, {false, false}, 2, true, true},
        {"failed, retried, kept", {6, 1, 4, 6}, {false, true}, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::VirtualScreen::instance().restore();
        std::string recordName = folder.gameName("src.wsr");
        ASSERT_TRUE(shell::modChangeRes::saveDisplayMode(recorded, recordName));
        frmDisplayOptions display(host.screenParent());
        open(display);
        auto* modes = control<platform::ListBox>(display, "listScreen");
        ASSERT_GE(modes->listCount(), 2);
        modes->setListIndex(1);
        const auto chosen = shell::modChangeRes::getDisplayModes()[1];
        host.answers = c.answers;
        host.relayoutResults = c.relayouts;
        host.relayouts = 0;
        // Starts true and is ANDed at each question, so a single question asked while the screen
        // is not busy makes it false. If no question is asked, it stays true.
        bool busyWhileAsking = true;
        host.whileAsking = [&](const FakeHost::Question&) { busyWhileAsking = busyWhileAsking && display.isBusy(); };
        QTest::mouseClick(control<QPushButton>(display, "cmdApply"), Qt::LeftButton);
        // The callback holds display by reference and display is local to this loop, so the
        // callback is cleared before display is destroyed.
        host.whileAsking = nullptr;
        EXPECT_TRUE(busyWhileAsking);
        EXPECT_FALSE(display.isBusy());
        EXPECT_EQ(host.relayouts, c.attempts);
        EXPECT_EQ(folder.bytes("src.wsr"), (c.written ? chosen : recorded).toBytes());
        const auto now = platform::VirtualScreen::instance().current();
        EXPECT_EQ(now.width, c.kept ? chosen.dmPelsWidth : desktop.width);
        EXPECT_EQ(now.height, c.kept ? chosen.dmPelsHeight : desktop.height);
        EXPECT_TRUE(host.isOpen(display)) << "Apply stays open";
        // Unloads the screen before it goes out of scope at the end of the round.
        display.unloadScreen();
    }
    // The mode line is expected to show " bits --> " right after a two-character bit depth,
    // starting at offset 2.
    EXPECT_EQ(frmDisplayOptions::modeLine(shell::modChangeRes::getDisplayModes()[0]).find(" bits --> "),
              std::string("32").size());
}

TEST_F(Options, TheMoreScreenStopsFillingAtAValueOutsideItsSliderAndLessKeepsTheRest) {
    std::string name = folder.gameName("ss");
    auto zeros = std::make_shared<records::DisplaySettings>();
    zeros->setSimpleHud(true);
    // Only simpleHud is set before saving. The check box must show it, while the five sliders are
    // expected at 6, 36, 6, 4 and 6.
    ASSERT_TRUE(records::DisplaySettingsIO::saveSpriteSettings(zeros, name));
    frmDisplayOptions display(host.screenParent());
    open(display);
    control<QPushButton>(display, "cmdMore")->click();
    frmDisplayOptionsMore& more = display.more();
    EXPECT_TRUE(host.isOpen(more));
    // While More is open, the display screen counts as busy.
    EXPECT_TRUE(display.isBusy());
    EXPECT_EQ(control<platform::CheckBox>(more, "chkSimpleHud")->value(), 1);
    const char* sliders[] = {"hsLogFontSize", "hsCenterFontSize", "hsLogDisplayTime", "hsCenterDisplayTime",
                             "hsNumberOfLogs"};
    const int defaults[] = {6, 36, 6, 4, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(control<platform::ScrollBar>(more, sliders[i])->value(), defaults[i]);

    // Clicking on the menu closes the More screen only.
    control<platform::ScrollBar>(more, "hsLogFontSize")->setValue(20);
    // Loops over a copy of the list of open screens, since deactivating a screen closes it and
    // host.opened is expected to change.
    for (auto* s : std::vector<shell::MenuScreen*>(host.opened)) s->deactivate();
    EXPECT_FALSE(host.isOpen(more));
    EXPECT_TRUE(host.isOpen(display));
    EXPECT_FALSE(display.isBusy());

    control<QPushButton>(display, "cmdMore")->click();
    // The 20 set before leaving by the menu is lost, since the font size is saved as 6. This 12,
    // set before Less, is kept through Less and Accept.
    control<platform::ScrollBar>(more, "hsNumberOfLogs")->setValue(12);
    EXPECT_EQ(control<platform::Label>(more, "lblNumberOfLogs")->text(), "12");
    control<QPushButton>(more, "cmdLess")->click();
    EXPECT_FALSE(display.isBusy());
    control<QPushButton>(display, "cmdAccept")->click();  // no mode chosen: no question
    EXPECT_TRUE(host.questions.empty());
    auto saved = records::DisplaySettingsIO::openSpriteSettings(name);
    EXPECT_EQ(saved->logFontSize(), 6);
    EXPECT_EQ(saved->centerDisplayFontSize(), 36);
    EXPECT_EQ(saved->numberOfLogs(), 12);
    EXPECT_TRUE(saved->simpleHud());
}

TEST_F(Options, KeyCaptureTakesEscapeLikeAnyKeyAndAcceptSavesFourMapsAndGivesThePlayersTheirs) {
    // The name has spaces around it. The label is expected to trim them to "Ann".
    auto p1 = kelvo::roster::makePlayer({.name = "  Ann "});
    host.players->add(p1);
    host.players->add(kelvo::roster::makePlayer({}));
    frmPlayerOptions keys(host.screenParent());
    open(keys);
    EXPECT_EQ(control<platform::Label>(keys, "lblPlayer0")->text(), "Player 1: Ann");
    EXPECT_EQ(control<platform::Label>(keys, "lblPlayer3")->text(), "Player 4:");
    EXPECT_EQ(control<QPushButton>(keys, "cmdNitroKey3")->text(), "[Nothing]");

    bool busyWhileCapturing = false;
    // Runs while the capture window is open, and records whether the options screen was busy at
    // that moment. Escape is pressed and released like any other key.
    keys.whileCapturing = [&](frmKeyEntry& entry) {
        busyWhileCapturing = keys.isBusy();
        QTest::keyPress(&entry, Qt::Key_Escape);
        QTest::keyRelease(&entry, Qt::Key_Escape, Qt::NoModifier);
    };
    host.takeSounds();
    control<QPushButton>(keys, "cmdUpKey0")->click();
    EXPECT_TRUE(busyWhileCapturing);
    EXPECT_FALSE(keys.isBusy());
    // The button click plays "click", and binding the key plays "check".
    EXPECT_EQ(host.takeSounds(), (std::vector<std::string>{"click", "check"}));

    keys.whileCapturing = [](frmKeyEntry& entry) { QTest::keyClick(&entry, Qt::Key_A); };
    control<QPushButton>(keys, "cmdLeftKey1")->click();
    control<QPushButton>(keys, "cmdAccept")->click();
    EXPECT_EQ(folder.bytes("pkm.kmf").size(), 84u);
    // Escape is stored as 27 on the first player, who gets map 0.
    EXPECT_EQ(p1->upKey(), 27);
    // The second player is item(2), since the list counts from 1, and gets map 1's left key: 65,
    // from A.
    EXPECT_EQ(host.players->item(2)->leftKey(), 65);
    std::string name = folder.gameName("pkm");
    auto saved = records::KeyMapsIO::openPlayerKeyMaps(name);
    ASSERT_EQ(saved->count(), 4);
    // item(1) of the saved list is map 0, which holds the Escape binding.
    EXPECT_EQ(saved->item(1)->upKey(), 27);
}

// The window manager's close of the capture window is no key: the binding that was there stays,
// on the button and in what Accept saves; a key pressed afterwards still binds.
TEST_F(Options, ClosingTheKeyCaptureWithoutAKeyKeepsTheBinding) {
    auto maps = std::make_shared<records::PlayerList>();
    auto map = std::make_shared<records::CPlayerInfo>();
    // The file holds a single map with a left key of 37. After Accept, four maps are saved, and
    // this binding must survive in the first one.
    map->setLeftKey(37);
    maps->add(map);
    std::string name = folder.gameName("pkm");
    ASSERT_TRUE(records::KeyMapsIO::savePlayerKeyMaps(maps, name));
    frmPlayerOptions keys(host.screenParent());
    open(keys);
    const QString bound = control<QPushButton>(keys, "cmdLeftKey0")->text();
    ASSERT_NE(bound, "[Nothing]");
    // Closes the capture window the way the window manager would, without any key event.
    keys.whileCapturing = [](frmKeyEntry& entry) { entry.close(); };
    host.takeSounds();
    control<QPushButton>(keys, "cmdLeftKey0")->click();
    EXPECT_EQ(control<QPushButton>(keys, "cmdLeftKey0")->text(), bound);
    EXPECT_FALSE(keys.isBusy());
    // Only the button's "click" is heard. There is no "check", since no key was bound.
    EXPECT_EQ(host.takeSounds(), (std::vector<std::string>{"click"})) << "nothing was bound";
    keys.whileCapturing = [](frmKeyEntry& entry) { QTest::keyClick(&entry, Qt::Key_B); };
    control<QPushButton>(keys, "cmdRightKey0")->click();
    control<QPushButton>(keys, "cmdAccept")->click();
    auto saved = records::KeyMapsIO::openPlayerKeyMaps(name);
    ASSERT_EQ(saved->count(), 4);
    EXPECT_EQ(saved->item(1)->leftKey(), 37);
    EXPECT_EQ(saved->item(1)->rightKey(), 66);
}

TEST_F(Options, KeyMapsOfAShortFileArePaddedToFourAndCapturesLeftForTheMenuAreLost) {
    // A file with one map. Opening pads the maps to four, so the fourth player's buttons exist and
    // cmdNitroKey3 can be clicked.
    auto one = std::make_shared<records::PlayerList>();
    auto map = std::make_shared<records::CPlayerInfo>();
    map->setLeftKey(37);
    one->add(map);
    std::string name = folder.gameName("pkm");
    ASSERT_TRUE(records::KeyMapsIO::savePlayerKeyMaps(one, name));
    const auto before = folder.bytes("pkm.kmf");
    frmPlayerOptions keys(host.screenParent());
    open(keys);
    EXPECT_NE(control<QPushButton>(keys, "cmdLeftKey0")->text(), "[Nothing]");
    keys.whileCapturing = [](frmKeyEntry& entry) { QTest::keyClick(&entry, Qt::Key_B); };
    control<QPushButton>(keys, "cmdNitroKey3")->click();  // the fourth map exists to hold it
    EXPECT_TRUE(host.questions.empty());
    // Leaving by the menu without Accept must leave the file byte for byte as it was, so the
    // capture is lost.
    keys.deactivate();
    EXPECT_EQ(folder.bytes("pkm.kmf"), before);
}

}  // namespace
