// Every window of the game shows all of its texts, in the fonts the program really uses: the
// menu's screens and dialogs at every screen mode (their picture scaled onto a larger desktop
// too), the menu's message box with the longest messages the program shows, the pause and exit
// menus of a match, and the loading window.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "game/play/Form2.h"
#include "game/play/InGameMenu.h"
#include "game/shell/ActionPlay.h"
#include "game/shell/frmMsgBox.h"
#include "game/shell/frmSplash.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "platform/window/PictureWidget.h"
#include "tests/game/screens/EveryScreen.h"
#include "tests/support/TextFit.h"

namespace kelvo::screens::testing {
namespace {

// Turns misfits into one indented line each, naming the control, what was measured, its text, and
// the size it needs against the size it shows; an empty list gives an empty string, so passing
// checks add nothing to their messages.
std::string describe(const std::vector<kelvo::testing::TextMisfit>& misfits) {
    std::string out;
    for (const auto& m : misfits)
        out += "  " + m.control + " (" + m.what + ") \"" + m.text + "\" needs " + std::to_string(m.needed.width()) +
               "x" + std::to_string(m.needed.height()) + ", shows " + std::to_string(m.shown.width()) + "x" +
               std::to_string(m.shown.height()) + "\n";
    return out;
}

class TextFit : public ::testing::Test {
protected:
    // Every test here starts with an application and the program's font file registered under the
    // family the game uses, and the destructor unregisters the fonts so no test sees fonts left by
    // another.
    TextFit() {
        platform::ensureApplication();
        // The program's own face, as the game's start registers it.
        platform::registerFont(platform::programFolder() / "ENDLESS.TTF", "RuzodirEzizerur");
    }
    ~TextFit() override { platform::unregisterFonts(); }
};

TEST_F(TextFit, TheWindowsAreMeasuredInAFontThatIsInstalled) {
    // The screens ask for a face this machine may not have: the check measures the font that
    // replaces it, the one the controls really draw with.
    QLabel probe("Resume");
    // The sheet asks for a face that may be absent; ensurePolished applies it now, so font() holds
    // the requested font and QFontInfo reports the family the system actually matched.
    probe.setStyleSheet("font-family: 'MS Sans Serif'; font-size: 8pt;");
    probe.ensurePolished();
    // Passes only when that matched family is one the font database lists, so measured widths come
    // from a real installed font.
    EXPECT_TRUE(QFontDatabase::families().contains(QFontInfo(probe.font()).family()))
        << QFontInfo(probe.font()).family().toStdString();
}

TEST_F(TextFit, EveryScreenShowsItsTextsAtEveryScreenMode) {
    FakeHost host;
    loadGameContent(host);
    struct Mode {
        QSize picture, shownOn;
    };
    // The menu picture at each mode, shown at its own size and scaled onto a larger desktop.
    std::vector<Mode> modes;
    // Four picture sizes, each shown once at its own size and once stretched onto 1920x1080, give
    // eight modes.
    for (QSize size : {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        modes.push_back({size, size});
        modes.push_back({size, QSize(1920, 1080)});
    }
    for (const Mode& mode : modes) {
        SCOPED_TRACE(std::to_string(mode.picture.width()) + "x" + std::to_string(mode.picture.height()) + " on " +
                     std::to_string(mode.shownOn.width()) + "x" + std::to_string(mode.shownOn.height()));
        // Each mode replaces the host's render picture with one of the mode's size; the widget
        // that displays it is resized to shownOn, which differs from the picture in the stretched
        // modes.
        host.render = platform::Picture(mode.picture.width(), mode.picture.height());
        platform::PictureWidget menuPicture;
        menuPicture.setPicture(&host.render);
        menuPicture.resize(mode.shownOn);
        menuPicture.show();
        int windows = 0;
        forEveryWindow(host, &menuPicture, [&](QWidget& window, const std::string& name) {
            ++windows;
            const auto misfits = kelvo::testing::textMisfits(window);
            EXPECT_TRUE(misfits.empty()) << name << ":\n" << describe(misfits);
        });
        // Each mode must reach 16 windows, so a screen the walk skips fails here rather than
        // passing unmeasured.
        EXPECT_EQ(windows, 16);
    }
}

TEST_F(TextFit, TheMenusMessageBoxShowsEveryMessageWhole) {
    platform::ensureApplication();
    const std::string folder = platform::programFolder().string();
    // Two messages append the program folder, so their length, and what must fit, grows with the
    // folder path of the machine running the test.
    const std::string longest[] = {
        shell::ActionPlay::kOnePlayerMessage,
        "Cannot start game.  Player: Player 1 has no kelvoer.  Please go to the garage and purchase a kelvo machine.",
        "Cannot beging game.  Player: Player 4 is on an invalid team.  Please go to the player menu and correct his "
        "team.",
        "The screen resolution is about to change.  This will produce flickering and will minimize and maximize the "
        "menu.  This is nomal.  Simply wait for a confirmation message to appear.  IF YOU DO NOT SEE ANY VIDEO AFTER "
        "CHANGING SCREEN RESOLUTION, PRESS Alt + n TO UNDO CHANGES!",
        "Are you sure you want to change screen resolution to: 32 Bits --> 1280x1024 @ 60 Hz?",
        "Unable to change screen resolution.  Do you to retry changing the resolution?",
        "Error opening Audio Preferences in frmSoundOptions: Filename: " + folder + "/ss.ssf",
        "Error loading upgradeMapper, parse Error, or syntax Error in UpgradeMapping file: " + folder + "/upg.umf",
        "The color range for this game type holds no color of the palette.  Every color may be chosen.",
        "Are you sure you want to delete Player 4.  Doing so will delete all his records.",
        "Please enter a numerical value for Score Limit",
        "Yes",
    };
    shell::frmMsgBox box;
    for (const std::string& message : longest)
        for (int style : {0, 1, 4, 5}) {
            std::vector<kelvo::testing::TextMisfit> misfits;
            // Queued before showMessage, the zero-delay timer runs while the box is shown: it
            // measures the box, then clicks Command1 to close it, and the checks below read what
            // it found.
            QTimer::singleShot(0, &box, [&] {
                misfits = kelvo::testing::textMisfits(box);
                box.findChild<QPushButton*>("Command1")->click();
            });
            box.showMessage(message, style);
            EXPECT_TRUE(misfits.empty()) << message << ":\n" << describe(misfits);
            // Whatever the text, the box keeps at least its 161x89 size.
            EXPECT_GE(box.width(), 161) << "never smaller than its design";
            EXPECT_GE(box.height(), 89);
        }
}

TEST_F(TextFit, ThePauseAndExitMenusShowTheirCaptionsWhole) {
    platform::ensureApplication();
    play::frmPauseGame pause;
    play::frmExitYesNo exit;
    for (QWidget* menu : std::initializer_list<QWidget*>{&pause, &exit}) {
        // Showing the menu and processing events lets its layout settle before its texts are
        // measured; hiding it afterwards leaves the next menu to be measured alone.
        menu->show();
        QApplication::processEvents();
        const auto misfits = kelvo::testing::textMisfits(*menu);
        EXPECT_TRUE(misfits.empty()) << menu->objectName().toStdString() << ":\n" << describe(misfits);
        menu->hide();
    }
}

// A task switcher lists each window of the game by its title: none of the game's own windows
// (the splash, the menu's message box, the dialogs the screens open, the pause and exit menus)
// is left blank.
TEST_F(TextFit, EveryWindowOfTheGameHasATitle) {
    FakeHost host;
    loadGameContent(host);
    platform::PictureWidget menuPicture;
    menuPicture.setPicture(&host.render);
    menuPicture.show();
    std::vector<std::string> windows, untitled;
    const auto check = [&](QWidget& window, const std::string& name) {
        // Only top-level windows are recorded, since only they carry a title a task switcher
        // lists.
        if (!window.isWindow()) return;
        windows.push_back(name);
        if (window.windowTitle().trimmed().isEmpty()) untitled.push_back(name);
    };
    forEveryWindow(host, &menuPicture, check);
    // The splash, the message box and both match menus are built and checked here directly, beside
    // the windows the walk reaches.
    shell::frmSplash splash;
    check(splash, "frmSplash");
    shell::frmMsgBox box;
    check(box, "frmMsgBox");
    play::frmPauseGame pause;
    check(pause, "frmPauseGame");
    play::frmExitYesNo exit;
    check(exit, "frmExitYesNo");
    // Both dialogs must appear among the checked windows, so an empty untitled list cannot come
    // from the walk never reaching them.
    for (const char* dialog : {"frmColorSelect", "frmKeyEntry"})
        EXPECT_NE(std::find(windows.begin(), windows.end(), dialog), windows.end()) << dialog << " was not looked at";
    std::string names;
    for (const std::string& name : untitled) names += " " + name;
    EXPECT_TRUE(untitled.empty()) << "without a title:" << names;
}

TEST_F(TextFit, TheLoadingWindowWritesEveryStepWithinItsWidth) {
    platform::ensureApplication();
    const std::vector<std::string> steps = {"Setting Display Options", "Initializing Players",
                                            "Flagging rendering engine that players have been initialized",
                                            "Initializing Default Camera Eye for Score Board",
                                            "Randomizing Player Initial Coordinates"};
    for (QSize size : {QSize(640, 480), QSize(800, 600), QSize(1024, 768)}) {
        // A new loading window for each size, told that size's screen metrics, so no size inherits
        // state from the one before.
        play::Form2 loading;
        loading.setScreenMetrics(size.width(), size.height());
        for (const std::string& step : steps) {
            loading.setLabel(step);
            const platform::Picture& pic = loading.picture1();
            // A 1x1 picture serves only to measure text: each step must fit the loading picture's
            // scale width at 12 points and again at the headline size the window reports for that
            // size.
            platform::Picture measure(1, 1);
            measure.setFontSize(12);
            EXPECT_LE(measure.textWidth(step), pic.scaleWidth()) << step;
            measure.setFontSize(loading.headlineSize());
            EXPECT_LE(measure.textWidth(step), pic.scaleWidth()) << step << " at " << size.width();
            // The headline size must also stay at 8 points or more for every size and step.
            EXPECT_GE(loading.headlineSize(), 8.0f);
        }
    }
}

}  // namespace
}  // namespace kelvo::screens::testing
