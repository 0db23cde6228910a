// modChangeRes: the modes on offer, the request patterns of a mode change, returning to the
// desktop, and "src.wsr" read and written byte for byte.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/window/VirtualScreen.h"
#include "records/DisplayModes.h"
#include "tests/support/Fakes.h"

namespace fs = std::filesystem;
using namespace kelvo::records;
namespace mcr = kelvo::records::modChangeRes;
using kelvo::platform::VirtualScreen;

namespace {

class DisplayModes : public ::testing::Test {
protected:
    // Each test starts from the desktop size and a reset module state, so a mode set by an earlier
    // test cannot carry over; the screen is restored again afterwards.
    void SetUp() override {
        kelvo::platform::ensureApplication();
        kelvo::platform::setProgramFolder(root());
        VirtualScreen::instance().restore();
        mcr::resetState();
    }
    void TearDown() override {
        VirtualScreen::instance().restore();
        kelvo::platform::setProgramFolder({});
    }
    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    std::string recordName() const { return root().string() + "\\src.wsr"; }
    static const kelvo::platform::DisplayMode& desktop() { return VirtualScreen::instance().desktop(); }

    QTemporaryDir dir_;
};

// Narrows a mode to the four request values, width, height, depth and rate, for comparison with
// ModeValues.
mcr::ModeValues valuesOf(const mcr::DEVMODE& m) {
    return {int16_t(m.dmPelsWidth), int16_t(m.dmPelsHeight), m.dmBitsPerPel, int16_t(m.dmDisplayFrequency)};
}

TEST_F(DisplayModes, TheListStartsWithTheDesktopAndHoldsOnlySizesThatFit) {
    const std::vector<mcr::DEVMODE> modes = mcr::getDisplayModes();
    ASSERT_FALSE(modes.empty());
    // The first entry matches the desktop size.
    EXPECT_EQ(modes[0].dmPelsWidth, desktop().width);
    EXPECT_EQ(modes[0].dmPelsHeight, desktop().height);
    for (const mcr::DEVMODE& m : modes) {
        EXPECT_LE(m.dmPelsWidth, desktop().width);
        EXPECT_LE(m.dmPelsHeight, desktop().height);
        EXPECT_EQ(m.dmFields, mcr::kModeFields);
        EXPECT_EQ(m.dmSize, int16_t(ScreenModeRecord::kLength));
        // Every offered mode carries the fields mask, the record length as its size and a nonzero
        // depth.
        EXPECT_NE(m.dmBitsPerPel, 0);
    }
}

TEST_F(DisplayModes, OnlyTheFourNamedRequestPatternsChangeTheWorkingMode) {
    // Captures the desktop, after which both the working mode and the return mode equal it.
    mcr::saveOriginalDisplayMode();
    const mcr::ModeValues start = valuesOf(mcr::workingMode());
    EXPECT_EQ(mcr::returnMode(), start);
    EXPECT_EQ(start.width, desktop().width);

    struct Step {
        const char* name;
        mcr::ModeValues request, working, recorded;
    };
    // Trace: four zeros leave the working mode alone; width and height alone change only the size,
    // and with no earlier four-value change depth and rate become 0; depth alone or rate alone
    // changes just that value; width, height and depth without a rate match no pattern and
    // re-apply the current mode; four nonzero values replace everything.
    const Step steps[] = {
        {"four zeros: nothing", {0, 0, 0, 0}, start, {0, 0, 0, 0}},
        {"ChangeResol before any ChangeAll takes depth and rate 0", {640, 480, 0, 0}, {640, 480, 0, 0}, {640, 480, 0, 0}},
        {"ChangeColor", {0, 0, 16, 0}, {640, 480, 16, 0}, {640, 480, 16, 0}},
        {"ChangeFreq", {0, 0, 0, 75}, {640, 480, 16, 75}, {640, 480, 16, 75}},
        {"another pattern re-applies the working mode", {800, 600, 16, 0}, {640, 480, 16, 75}, {640, 480, 16, 75}},
        {"ChangeAll", {320, 240, 32, 60}, {320, 240, 32, 60}, {320, 240, 32, 60}},
    };
    for (const Step& s : steps) {
        // Each request reaches the virtual screen, whose size must follow the working mode.
        mcr::changeDisplayMode(s.request.width, s.request.height, s.request.bits, s.request.frequency);
        EXPECT_EQ(valuesOf(mcr::workingMode()), s.working) << s.name;
        // After the all-zero request the recorded mode reads as zeros; after every other request
        // it equals the working mode.
        EXPECT_EQ(mcr::recordedMode(), s.recorded) << s.name;
        EXPECT_EQ(VirtualScreen::instance().size(), QSize(s.working.width, s.working.height)) << s.name;
    }
    EXPECT_EQ(mcr::workingMode().dmFields, mcr::kModeFields);
}

TEST_F(DisplayModes, ARefusedModeLeavesTheScreenAsItWas) {
    mcr::saveOriginalDisplayMode();
    mcr::changeDisplayMode(640, 480, 32, 60);
    // One pixel wider than the desktop is refused, and the screen keeps 640 by 480.
    mcr::changeDisplayMode(int16_t(desktop().width + 1), 480, 32, 60);
    EXPECT_EQ(VirtualScreen::instance().size(), QSize(640, 480));
}

TEST_F(DisplayModes, RestoringReturnsToTheDesktopCapturedAtStart) {
    mcr::saveOriginalDisplayMode();  // start-up
    mcr::changeDisplayMode(640, 480, 32, 60);
    // A second capture made while 640 by 480 is in force leaves the working mode at that size.
    mcr::saveOriginalDisplayMode();  // a menu starting with the stored mode in force
    EXPECT_EQ(mcr::workingMode().dmPelsWidth, 640);
    // Restoring still returns to the desktop captured at the first call, not to the mode in force
    // at the second.
    mcr::restoreOriginalDisplayMode();
    EXPECT_EQ(VirtualScreen::instance().size(), desktop().size());
}

TEST_F(DisplayModes, TheRecordIsWrittenAndReadBackByteForByte) {
    std::vector<uint8_t> bytes(ScreenModeRecord::kLength);
    // Same i*7+3 byte fill, so a misplaced field would change the written bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
    const mcr::DEVMODE mode = ScreenModeRecord::fromBytes(bytes);

    std::string name = recordName();
    EXPECT_TRUE(mcr::saveDisplayMode(mode, name));
    std::ifstream in(root() / "src.wsr", std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, bytes);

    std::string again = recordName();
    const mcr::DEVMODE read = mcr::openDisplayMode(again);
    // The mode read back matches both field by field and as its raw byte image.
    EXPECT_EQ(read, mode);
    EXPECT_EQ(read.toBytes(), bytes);
}

TEST_F(DisplayModes, AMissingRecordReadsAsNoMode) {
    std::string name = recordName();
    const mcr::DEVMODE read = mcr::openDisplayMode(name);
    // No file gives an all-zero mode instead of an error.
    EXPECT_EQ(read, mcr::DEVMODE{});
    EXPECT_EQ(read.dmBitsPerPel, 0);
}

TEST_F(DisplayModes, NamesAreCleanedPastTheProgramFolderAndGivenBack) {
    // Tab and DEL become blanks; the tilde is kept.
    EXPECT_EQ(mcr::sanitizeFileName("a\tb\x7f" "c~"), "a b c~");
    std::string name = "  " + recordName() + "\x01 ";
    // Blanked and trimmed: a trailing control character becomes a blank that goes.
    mcr::saveDisplayMode(mcr::DEVMODE{}, name);
    // The cleaned name is handed back without the leading blanks or the trailing control character
    // and its blank.
    EXPECT_EQ(name, recordName());
    EXPECT_TRUE(fs::exists(root() / "src.wsr"));
}

TEST_F(DisplayModes, FileErrorsRaiseErrorOneNamingTheFileWhole) {
    std::string missingFolder = root().string() + "\\no such folder\\src.wsr";
    try {
        mcr::saveDisplayMode(mcr::DEVMODE{}, missingFolder);
        ADD_FAILURE() << "saving into a missing folder succeeded";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 1);
        // Error 1 names the full path; a folder in the record's place makes opening fail the same
        // way.
        EXPECT_EQ(e.description(),
                  "Error saving Screen Resolution Setting: Filename: " + (root() / "no such folder" / "src.wsr").string());
    }
    fs::create_directory(root() / "src.wsr");  // a folder where the record should be
    std::string name = recordName();
    try {
        mcr::openDisplayMode(name);
        ADD_FAILURE() << "a folder read as a record";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "Error opening Screen Resolution Setting: Filename: " + (root() / "src.wsr").string());
    }
}

}  // namespace
