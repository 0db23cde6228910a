// modChangeRes's record "src.wsr": read and written byte for byte, names cleaned, file errors.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/ScreenModeRecord.h"

namespace fs = std::filesystem;
using namespace kelvo::records;
namespace mcr = kelvo::records::modChangeRes;

namespace {

// Record names resolve within the program folder, so each test sets a fresh temporary one and
// clears it afterwards.
class DisplayModeRecord : public ::testing::Test {
protected:
    void SetUp() override { kelvo::platform::setProgramFolder(root()); }
    void TearDown() override { kelvo::platform::setProgramFolder({}); }
    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    // Joined with a backslash; the record must still land at root()/src.wsr, so the functions
    // accept that separator.
    std::string recordName() const { return root().string() + "\\src.wsr"; }

    QTemporaryDir dir_;
};

TEST_F(DisplayModeRecord, TheRecordIsWrittenAndReadBackByteForByte) {
    std::vector<uint8_t> bytes(ScreenModeRecord::kLength);
    // Each byte gets i*7+3 wrapped to 8 bits, a varying fill in which any moved or dropped field
    // changes the output.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
    const mcr::DEVMODE mode = ScreenModeRecord::fromBytes(bytes);

    std::string name = recordName();
    EXPECT_TRUE(mcr::saveDisplayMode(mode, name));
    std::ifstream in(root() / "src.wsr", std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, bytes);

    std::string again = recordName();
    const mcr::DEVMODE read = mcr::openDisplayMode(again);
    // Equal as a structure and as raw bytes, so nothing is lost between fromBytes and toBytes.
    EXPECT_EQ(read, mode);
    EXPECT_EQ(read.toBytes(), bytes);
}

TEST_F(DisplayModeRecord, AMissingRecordReadsAsNoMode) {
    std::string name = recordName();
    const mcr::DEVMODE read = mcr::openDisplayMode(name);
    // A missing file is not an error; it reads as an all-zero mode.
    EXPECT_EQ(read, mcr::DEVMODE{});
    EXPECT_EQ(read.dmBitsPerPel, 0);
}

TEST_F(DisplayModeRecord, NamesAreCleanedPastTheProgramFolderAndGivenBack) {
    // Tab and DEL become blanks while printable characters such as ~ stay.
    EXPECT_EQ(mcr::sanitizeFileName("a\tb\x7f" "c~"), "a b c~");
    std::string name = "  " + recordName() + "\x01 ";
    // Blanked and trimmed: a trailing control character becomes a blank that goes.
    mcr::saveDisplayMode(mcr::DEVMODE{}, name);
    // The caller's name is rewritten in place to the cleaned form.
    EXPECT_EQ(name, recordName());
    EXPECT_TRUE(fs::exists(root() / "src.wsr"));
}

TEST_F(DisplayModeRecord, FileErrorsRaiseErrorOneNamingTheFileWhole) {
    std::string missingFolder = root().string() + "\\no such folder\\src.wsr";
    try {
        mcr::saveDisplayMode(mcr::DEVMODE{}, missingFolder);
        ADD_FAILURE() << "saving into a missing folder succeeded";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 1);
        // The message carries the whole path in native separators, not only the file name.
        EXPECT_EQ(e.description(),
                  "Error saving Screen Resolution Setting: Filename: " + (root() / "no such folder" / "src.wsr").string());
    }
    // Opening a directory raises the same error number with the opening message.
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
