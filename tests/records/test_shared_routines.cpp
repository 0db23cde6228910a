/*
 * Tests the shared helpers: scripted random numbers, a max and colour split, folder listings, the
 * load-step check that ends the program, file and colour dialogs, and the packed screen-mode
 * record with its file reading and writing. Each block builds its own plat::FakeServices, whose
 * scripted random values the calls use up in order and whose message-box and exit calls can be
 * inspected afterwards. Process-wide settings such as the program folder and the dialog service
 * are set and then reset inside the same test, so later tests do not see them.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Paths.h"
#include "platform/io/SystemDialogs.h"
#include "records/CommonDialogNoOCX.h"
#include "records/GameRelatedMod.h"
#include "records/ScreenModeRecord.h"
#include "tests/support/Fakes.h"

using namespace kelvo::records;
namespace fs = std::filesystem;
namespace plat = kelvo::platform;

TEST(SharedRoutines, RandomNumbersTakeTheUpperBoundFirst) {
    {
        plat::FakeServices fakes;
        fakes.random->script = {0.0f, 0.34f, 0.67f, 0.99999994f};
        // The span is upper - lower + 1 = 3. Traced: 0.0*3 gives 1, 0.34*3 = 1.02 gives 2, 0.67*3
        // = 2.01 gives 3, and 0.99999994*3 = 2.9999998 still gives 3, never 4.
        EXPECT_EQ(GameRelatedMod::randomLong(3, 1), 1);
        EXPECT_EQ(GameRelatedMod::randomLong(3, 1), 2);
        EXPECT_EQ(GameRelatedMod::randomLong(3, 1), 3);
        EXPECT_EQ(GameRelatedMod::randomLong(3, 1), 3);
        // When both bounds are equal, every call returns that value.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(GameRelatedMod::randomLong(5, 5), 5);
    }
    {
        // The range of reals spans upper - lower + 1.
        plat::FakeServices fakes;
        fakes.random->script = {0.0f, 0.5f, 0.99999994f};
        EXPECT_EQ(GameRelatedMod::randomSingle(4, 0), 0.0f);
        // 0.5 * (4 - 0 + 1) = 2.5. The last value gives about 4.9999997, which stays inside [4,
        // 5).
        EXPECT_EQ(GameRelatedMod::randomSingle(4, 0), 2.5f);
        const float top = GameRelatedMod::randomSingle(4, 0);
        EXPECT_GE(top, 4.0f);
        EXPECT_LT(top, 5.0f);
    }
    {
        // The full 32-bit range does not overflow.
        plat::FakeServices fakes;
        fakes.random->script = {0.0f, 0.5f};
        // The span here is 2^32, which does not fit in 32 bits. 0.0 gives INT32_MIN, and 0.5 adds
        // 2^31 to INT32_MIN, which gives 0.
        EXPECT_EQ(GameRelatedMod::randomLong(INT32_MAX, INT32_MIN), INT32_MIN);
        EXPECT_EQ(GameRelatedMod::randomLong(INT32_MAX, INT32_MIN), 0);
    }
}

TEST(SharedRoutines, MaxAndColourChannels) {
    EXPECT_EQ(GameRelatedMod::maxLong(7, 7), 7);
    EXPECT_EQ(GameRelatedMod::maxLong(-1, 3), 3);
    EXPECT_EQ(GameRelatedMod::maxLong(3, -1), 3);
    int32_t r, g, b;
    // Red is the low byte, green the second and blue the third. The two high bytes 0x7F and 0x01
    // must not leak into any channel.
    for (int32_t colour : {10 + 20 * 256 + 30 * 65536, 0x7F000000 | (10 + 20 * 256 + 30 * 65536),
                           0x01000000 | (10 + 20 * 256 + 30 * 65536)}) {
        GameRelatedMod::splitRGB(colour, r, g, b);
        EXPECT_EQ(r, 10);
        EXPECT_EQ(g, 20);
        EXPECT_EQ(b, 30);
    }
}

TEST(SharedRoutines, FolderListings) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    fs::create_directory(root / "uif");
    // Two .uif files in different letter cases, a .txt file, a dot-file and a folder named
    // sub.uif.
    for (const char* n : {"speed.uif", "Armor.UIF", "notes.txt", ".hidden.uif"}) std::ofstream(root / "uif" / n) << "x";
    fs::create_directory(root / "uif" / "sub.uif");

    kelvo::Collection<std::string> names;
    names.add("stale");
    // The earlier "stale" entry is dropped. Only the two visible regular .uif files match,
    // whatever their extension's case, and they are listed in order and counted from 1.
    ASSERT_TRUE(GameRelatedMod::listFileNames((root / "uif").string() + "/*.uif", names));
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.item(1), "Armor.UIF");
    EXPECT_EQ(names.item(2), "speed.uif");
    // A pattern that matches nothing still succeeds, with an empty list. Only a missing folder
    // gives false.
    ASSERT_TRUE(GameRelatedMod::listFileNames((root / "uif").string() + "/*.csf", names));
    EXPECT_EQ(names.count(), 0);
    EXPECT_FALSE(GameRelatedMod::listFileNames((root / "nothere").string() + "/*.uif", names));

    kelvo::Collection<std::string> paths;
    const std::string folder = (root / "uif").string() + "/";
    // Paths are folder + name for the three visible regular files of any extension, with notes.txt
    // as item 2. The dot-file and the sub-folder are left out.
    ASSERT_TRUE(GameRelatedMod::listFilePaths(folder, paths));
    ASSERT_EQ(paths.count(), 3);
    EXPECT_EQ(paths.item(1), folder + "Armor.UIF");
    EXPECT_EQ(paths.item(3), folder + "speed.uif");

    // A "\uif\" style folder under the program folder resolves without regard to case.
    plat::setProgramFolder(root);
    // Backslash separators and the upper-case UIF still reach the same folder once it lies under
    // the program folder.
    ASSERT_TRUE(GameRelatedMod::listFilePaths(root.string() + "\\UIF\\", paths));
    EXPECT_EQ(paths.count(), 3);
    plat::setProgramFolder({});
}

TEST(SharedRoutines, CheckLoadStepEndsTheProgramAfterItsBox) {
    plat::FakeServices fakes;
    // A successful step shows no box. A failed one shows one critical OK-only box reading "Error "
    // + step, calls exit once and throws ProgramEnded.
    GameRelatedMod::checkLoadStep(true, "Loading Meshes");
    EXPECT_TRUE(fakes.messageBox->calls.empty());
    EXPECT_THROW(GameRelatedMod::checkLoadStep(false, "Loading Meshes"), plat::ProgramEnded);
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Error Loading Meshes");
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Loading Error...");
    EXPECT_EQ(fakes.messageBox->calls[0].style, plat::vbCritical | plat::vbOKOnly);
    EXPECT_EQ(fakes.exit->calls.size(), 1u);
}

TEST(SharedRoutines, DialogsStartInTheProgramFolderAndReportCancel) {
    plat::io::FakeSystemDialogs fake;
    plat::io::setSystemDialogs(&fake);
    plat::setProgramFolder("/games/kelvo");
    // Answers are used up in order. The spaces around the chosen path are trimmed, and nullopt
    // stands for Cancel.
    fake.fileAnswers = {std::string("  /games/kelvo/csf/a.csf "), std::nullopt};
    fake.colorAnswers = {0x00123456u, std::nullopt};
    const CommonDialogNoOCX dialogs;
    using namespace std::string_literals;
    // The NUL-separated "description\0pattern\0" filter string becomes one "description (pattern)"
    // entry, and the dialog starts in the program folder.
    EXPECT_EQ(dialogs.OpenFile(nullptr, "Cycle Stat File\0*.csf\0"s, "Open Cycle"), "/games/kelvo/csf/a.csf");
    EXPECT_EQ(dialogs.OpenFile(nullptr, "", "Save"), "");
    ASSERT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(fake.fileRequests[0].startFolder, "/games/kelvo");
    EXPECT_EQ(fake.fileRequests[0].title, "Open Cycle");
    EXPECT_EQ(fake.fileRequests[0].filters, QStringList{"Cycle Stat File (*.csf)"});
    EXPECT_EQ(dialogs.getColor(nullptr), 0x123456);
    // A cancelled colour dialog returns -1.
    EXPECT_EQ(dialogs.getColor(nullptr), -1);
    plat::setProgramFolder({});
    // The fake dialog service lives on this stack frame, so it is detached before the test
    // returns.
    plat::io::setSystemDialogs(nullptr);
}

// Each field is written at a fixed little-endian offset in a 154-byte record with no padding. For
// example, the 32-byte form name spans bytes 70 to 101, and the panning height sits at 150. The
// byte layout does not depend on the value stored in dmSize.
TEST(ScreenModeRecord, LayoutIsPackedAt154Bytes) {
    ScreenModeRecord m;
    m.dmDeviceName[0] = 'D';
    m.dmSpecVersion = 0x0401;
    m.dmSize = 156;
    m.dmFields = 0x5C0000;
    m.dmOrientation = 1;
    m.dmCollate = 2;
    m.dmFormName[31] = 'F';
    m.dmLogPixels = 3;
    m.dmBitsPerPel = 32;
    m.dmPelsWidth = 1024;
    m.dmPelsHeight = 768;
    m.dmDisplayFlags = 4;
    m.dmDisplayFrequency = 60;
    m.dmICMMethod = 5;
    m.dmPanningHeight = -6;
    const auto b = m.toBytes();
    ASSERT_EQ(b.size(), 154u);
    // Rebuild 16- and 32-bit signed values from little-endian bytes, so that negative fields such
    // as -6 compare correctly.
    auto i16 = [&](std::size_t at) { return int16_t(b[at] | b[at + 1] << 8); };
    auto i32 = [&](std::size_t at) {
        return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
    };
    EXPECT_EQ(b[0], 'D');
    EXPECT_EQ(i16(32), 0x0401);
    EXPECT_EQ(i16(36), 156);
    EXPECT_EQ(i32(40), 0x5C0000);
    EXPECT_EQ(i16(44), 1);
    EXPECT_EQ(i16(68), 2);
    EXPECT_EQ(b[101], 'F');
    EXPECT_EQ(i16(102), 3);
    EXPECT_EQ(i16(104), 32);
    EXPECT_EQ(i32(106), 1024);
    EXPECT_EQ(i32(110), 768);
    EXPECT_EQ(i32(114), 4);
    EXPECT_EQ(i32(118), 60);
    EXPECT_EQ(i32(122), 5);
    EXPECT_EQ(i32(150), -6);
    // fromBytes is the exact inverse of toBytes.
    EXPECT_EQ(ScreenModeRecord::fromBytes(b), m);
}

TEST(ScreenModeRecord, FilesRoundTripAndMissingOrDamagedFilesReadSafely) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // A fixed seed gives the same 154 arbitrary bytes on every run, and they must survive a
    // byte-for-byte round trip.
    std::mt19937 random(3);
    std::vector<uint8_t> bytes(154);
    for (auto& b : bytes) b = uint8_t(random());
    const auto m = ScreenModeRecord::fromBytes(bytes);
    EXPECT_EQ(m.toBytes(), bytes);
    const std::string path = (root / "src.wsr").string();
    ASSERT_TRUE(writeScreenModeRecord(m, path));
    EXPECT_EQ(fs::file_size(path), 154u);
    EXPECT_EQ(readScreenModeRecord(path), m);

    // A missing file reads as an all-zero record, not as a failure, and reading does not create
    // the file.
    auto missing = readScreenModeRecord((root / "none.wsr").string());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->dmBitsPerPel, 0);
    EXPECT_FALSE(fs::exists(root / "none.wsr"));
    std::ofstream(root / "short.wsr", std::ios::binary) << std::string(105, '\x01');
    auto shortRecord = readScreenModeRecord((root / "short.wsr").string());
    ASSERT_TRUE(shortRecord);
    // The 105 bytes cover only byte 104 of the two-byte bits-per-pixel field, so it reads 0x0001,
    // and the width at 106 stays zero.
    EXPECT_EQ(shortRecord->dmBitsPerPel, 0x0001);  // half present
    EXPECT_EQ(shortRecord->dmPelsWidth, 0);
    // A folder path gives an empty result.
    EXPECT_FALSE(readScreenModeRecord(root.string()));
}
