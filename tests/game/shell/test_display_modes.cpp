// modChangeRes: the modes on offer, the request patterns of a mode change, returning to the
// desktop.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Paths.h"
#include "platform/window/VirtualScreen.h"
#include "game/shell/DisplayModes.h"
#include "tests/support/Fakes.h"

namespace fs = std::filesystem;
using namespace kelvo::records;
namespace mcr = kelvo::shell::modChangeRes;
using kelvo::platform::VirtualScreen;

namespace {

class DisplayModes : public ::testing::Test {
protected:
    // Each test gets a temporary program folder, the virtual screen back at the desktop and the
    // mode module's state reset, so no mode change carries over between tests.
    void SetUp() override {
        kelvo::platform::ensureApplication();
        kelvo::platform::setProgramFolder(root());
        VirtualScreen::instance().restore();
        mcr::resetState();
    }
    // Puts the screen back and clears the program folder so later tests see the default folder.
    void TearDown() override {
        VirtualScreen::instance().restore();
        kelvo::platform::setProgramFolder({});
    }
    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    static const kelvo::platform::DisplayMode& desktop() { return VirtualScreen::instance().desktop(); }

    QTemporaryDir dir_;
};

mcr::ModeValues valuesOf(const mcr::DEVMODE& m) {
    // Narrows width, height and rate to 16 bits to compare with ModeValues.
    return {int16_t(m.dmPelsWidth), int16_t(m.dmPelsHeight), m.dmBitsPerPel, int16_t(m.dmDisplayFrequency)};
}

TEST_F(DisplayModes, TheListStartsWithTheDesktopAndHoldsOnlySizesThatFit) {
    const std::vector<mcr::DEVMODE> modes = mcr::getDisplayModes();
    ASSERT_FALSE(modes.empty());
    // The first mode offered is the desktop itself.
    EXPECT_EQ(modes[0].dmPelsWidth, desktop().width);
    EXPECT_EQ(modes[0].dmPelsHeight, desktop().height);
    for (const mcr::DEVMODE& m : modes) {
        EXPECT_LE(m.dmPelsWidth, desktop().width);
        EXPECT_LE(m.dmPelsHeight, desktop().height);
        EXPECT_EQ(m.dmFields, mcr::kModeFields);
        EXPECT_EQ(m.dmSize, int16_t(ScreenModeRecord::kLength));
        EXPECT_NE(m.dmBitsPerPel, 0);
    }
}

TEST_F(DisplayModes, OnlyTheFourNamedRequestPatternsChangeTheWorkingMode) {
    // Captures the desktop, which becomes both the working mode and the return mode.
    mcr::saveOriginalDisplayMode();
    const mcr::ModeValues start = valuesOf(mcr::workingMode());
    EXPECT_EQ(mcr::returnMode(), start);
    EXPECT_EQ(start.width, desktop().width);

    struct Step {
        const char* name;
        mcr::ModeValues request, working, recorded;
    };
    // Only four request patterns change the mode: all zero but width and height, all zero but
    // depth, all zero but rate, or all four set. Any other mix re-applies the working mode
    // unchanged; all zeros change nothing and record 0, 0, 0, 0.
    const Step steps[] = {
        {"four zeros: nothing", {0, 0, 0, 0}, start, {0, 0, 0, 0}},
        {"ChangeResol before any ChangeAll takes depth and rate 0", {640, 480, 0, 0}, {640, 480, 0, 0}, {640, 480, 0, 0}},
        {"ChangeColor", {0, 0, 16, 0}, {640, 480, 16, 0}, {640, 480, 16, 0}},
        {"ChangeFreq", {0, 0, 0, 75}, {640, 480, 16, 75}, {640, 480, 16, 75}},
        {"another pattern re-applies the working mode", {800, 600, 16, 0}, {640, 480, 16, 75}, {640, 480, 16, 75}},
        {"ChangeAll", {320, 240, 32, 60}, {320, 240, 32, 60}, {320, 240, 32, 60}},
    };
    for (const Step& s : steps) {
        mcr::changeDisplayMode(s.request.width, s.request.height, s.request.bits, s.request.frequency);
        EXPECT_EQ(valuesOf(mcr::workingMode()), s.working) << s.name;
        EXPECT_EQ(mcr::recordedMode(), s.recorded) << s.name;
        // The virtual screen always takes the working size, so it lags no step behind.
        EXPECT_EQ(VirtualScreen::instance().size(), QSize(s.working.width, s.working.height)) << s.name;
    }
    EXPECT_EQ(mcr::workingMode().dmFields, mcr::kModeFields);
}

TEST_F(DisplayModes, ARefusedModeLeavesTheScreenAsItWas) {
    mcr::saveOriginalDisplayMode();
    mcr::changeDisplayMode(640, 480, 32, 60);
    // One pixel wider than the desktop is refused, so the screen stays at 640 by 480.
    mcr::changeDisplayMode(int16_t(desktop().width + 1), 480, 32, 60);
    EXPECT_EQ(VirtualScreen::instance().size(), QSize(640, 480));
}

TEST_F(DisplayModes, RestoringReturnsToTheDesktopCapturedAtStart) {
    mcr::saveOriginalDisplayMode();  // start-up
    mcr::changeDisplayMode(640, 480, 32, 60);
    // A second capture while 640 by 480 is in force updates the working mode but not the return
    // target, so restoring goes back to the start-up desktop.
    mcr::saveOriginalDisplayMode();  // a menu starting with the stored mode in force
    EXPECT_EQ(mcr::workingMode().dmPelsWidth, 640);
    mcr::restoreOriginalDisplayMode();
    EXPECT_EQ(VirtualScreen::instance().size(), desktop().size());
}

}  // namespace
