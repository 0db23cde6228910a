/*
 * Exercises the text and binary-record helpers: conversion between the single-byte code page and
 * UTF-8, fitting and cleaning UTF-8 text by character count, fixed-size little-endian record
 * slots, whole-file replacement with saveAtomically, and splitting text into lines. The file tests
 * each work inside a QTemporaryDir, so nothing outlives a test. slurp and spit move raw bytes with
 * no text translation, so the tests see exactly what the code under test wrote. RecordWriter
 * output is saved with saveAtomically and read back through RecordFile, so one round trip covers
 * both sides.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>

#include "platform/Error.h"
#include "platform/io/Ansi.h"
#include "platform/io/RecordFile.h"
#include "platform/io/TextLines.h"

using namespace kelvo::platform::io;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR bytes, and the whole file is read to its end.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The explicit size lets embedded NUL bytes through, which the record test relies on.
void spit(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

TEST(Ansi, ConvertsTheCodePageBothWaysAndMarksWhatItLacks) {
    // e-acute is one byte E9, the euro sign byte 80; a character outside the page becomes "?".
    EXPECT_EQ(ansiFromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "caf\xE9 \x80 ?");
    EXPECT_EQ(utf8FromAnsi("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // Every one of the 256 byte values must survive utf8FromAnsi followed by ansiFromUtf8
    // unchanged. So no byte other than '?' itself may come back as the replacement mark.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        EXPECT_EQ(ansiFromUtf8(utf8FromAnsi(one)), one) << b;
    }
}

TEST(Ansi, FitsAndCleansByCharactersNotBytes) {
    // Short text is padded with spaces up to the width.
    EXPECT_EQ(fitText("abc", 5), "abc  ");
    EXPECT_EQ(fitText("abcdef", 4), "abcd");
    // The width counts characters: three two-byte characters cut to 2 keep 4 bytes.
    EXPECT_EQ(fitText("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    // Padding one two-byte character to 3 adds two spaces, giving 3 characters in 4 bytes.
    EXPECT_EQ(characterCount(fitText("\xC3\xA9", 3)), 3u);
    // The explicit length 8 keeps the NUL. The tab, the NUL and the two-byte é each become exactly
    // one space, so 8 bytes shrink to 7.
    EXPECT_EQ(blankOutsidePrintable(std::string("a\tb\0c\xC3\xA9~", 8)), "a b c ~");
    // Only the space character is trimmed: the tab before the final space survives.
    EXPECT_EQ(trimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(trimBlanks("   "), "");
    // A malformed sequence still counts, and never reads past the end.
    EXPECT_EQ(characterCount("\xC3"), 1u);
    // Each byte of the cut-short three-byte sequence counts as one character: 1 + 2 = 3.
    EXPECT_EQ(characterCount("a\xE2\x82"), 3u);
}

TEST(RecordFile, WritesLittleEndianSlotsAndReadsThemBack) {
    // Every slot is 12 bytes wide.
    RecordWriter w(12);
    // The four fields take 2, 4, 2 and 4 bytes, filling the first slot exactly.
    w.beginSlot().int16(-2).int32(0x01020304).boolean(true).single(1.5f);
    // The text is converted to the code page and cut to 8 bytes, so é takes one byte and "world"
    // loses its end. The rest of the slot after the boolean is zero.
    w.beginSlot().text("h\xC3\xA9llo world", 8).boolean(false);
    const auto& b = w.bytes();
    // Two slots of 12 bytes each: the second is padded to full width.
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 12),
              (std::vector<uint8_t>{0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 20), "h\xE9llo wo");
    // A 4-byte field does not fit a 2-byte slot, and the writer throws instead of spilling over.
    EXPECT_THROW(RecordWriter(2).int32(1), kelvo::Error);

    QTemporaryDir dir;
    const std::string path = dir.filePath("r.bin").toStdString();
    ASSERT_TRUE(saveAtomically(path, b));
    // Slots are numbered from 1.
    auto file = RecordFile::openForReading(path, 12);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->slotsPresent(), 2);
    auto s1 = file->slot(1);
    EXPECT_EQ(s1.int16(), -2);
    EXPECT_EQ(s1.int32(), 0x01020304);
    EXPECT_TRUE(s1.boolean());
    EXPECT_EQ(s1.single(), 1.5f);
    auto s2 = file->slot(2);
    // Reading converts the code-page text back to UTF-8.
    EXPECT_EQ(s2.text(8), "h\xC3\xA9llo wo");
    EXPECT_FALSE(s2.boolean());
    // Past the end everything reads as zero.
    auto s3 = file->slot(3);
    EXPECT_EQ(s3.int32(), 0);
    // Text past the end comes back as NUL bytes, not trimmed or padded with spaces.
    EXPECT_EQ(s3.text(2), std::string(2, '\0'));
}

TEST(RecordFile, AnyNonZeroBooleanIsTrueAndShortSlotsAreZeroFilled) {
    QTemporaryDir dir;
    const fs::path p = dir.filePath("b.bin").toStdString();
    // Seven bytes in 2-byte slots: three whole slots plus one lone byte.
    spit(p, std::string("\x01\x00\x00\x80\x00\x00\x07", 7));
    auto file = RecordFile::openForReading(p.string(), 2);
    ASSERT_TRUE(file);
    // slotsPresent counts only whole slots.
    EXPECT_EQ(file->slotsPresent(), 3);
    EXPECT_TRUE(file->slot(1).boolean());
    // Slot 2 holds a zero byte and then a non-zero one, so either byte being set makes it true.
    EXPECT_TRUE(file->slot(2).boolean());
    EXPECT_FALSE(file->slot(3).boolean());
    // The lone byte is read with a zero high byte, giving 7.
    EXPECT_EQ(file->slot(4).int16(), 7);  // the last, half-present slot
}

TEST(RecordFile, ReadingAMissingFileGivesZerosAndCreatesNothing) {
    QTemporaryDir dir;
    const fs::path p = dir.filePath("none.bin").toStdString();
    auto file = RecordFile::openForReading(p.string(), 4);
    ASSERT_TRUE(file);
    // A missing file reads as empty instead of failing.
    EXPECT_EQ(file->size(), 0);
    EXPECT_EQ(file->slot(1).int32(), 0);
    EXPECT_FALSE(fs::exists(p));
    // A folder is not a record file; neither is an empty name.
    EXPECT_FALSE(RecordFile::openForReading(dir.path().toStdString(), 4));
    EXPECT_FALSE(RecordFile::openForReading("", 4));
}

TEST(SaveAtomically, ReplacesWholeFilesAndFailsWithoutTouchingTheTarget) {
    QTemporaryDir dir;
    const fs::path p = dir.filePath("t.bin").toStdString();
    // The old content is longer than the new, so a leftover tail would show in slurp.
    spit(p, "old content that is longer");
    ASSERT_TRUE(saveAtomically(p.string(), {'n', 'e', 'w'}));
    EXPECT_EQ(slurp(p), "new");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator{}), 1);
    // A target in a missing folder fails cleanly.
    EXPECT_FALSE(saveAtomically((fs::path(dir.path().toStdString()) / "no" / "t.bin").string(), {'x'}));
    // A target that is a folder fails and the folder stays.
    fs::create_directory(fs::path(dir.path().toStdString()) / "sub");
    // Replacing a folder fails, and the check on the next line confirms it was not removed.
    EXPECT_FALSE(saveAtomically((fs::path(dir.path().toStdString()) / "sub").string(), {'x'}));
    EXPECT_TRUE(fs::is_directory(fs::path(dir.path().toStdString()) / "sub"));
}

// A disk that fills up halfway through a save: the save fails and the old file stays whole.
TEST(SaveAtomically, AWriteCutShortLeavesTheOldFile) {
    QTemporaryDir dir;
    const fs::path p = dir.filePath("keep.csf").toStdString();
    // 514 bytes, so the new content of the same length cannot fit under the limit set below.
    const std::string old(514, 'o');
    spit(p, old);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit half = previous;
    // 257 bytes is half of 514, so the write is cut off partway. The limit is set only after spit
    // has written the old file.
    half.rlim_cur = 257;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of the end of the process
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &half), 0);
    const bool saved = saveAtomically(p.string(), std::vector<uint8_t>(514, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(slurp(p), old);
    // The cut-short temporary file is removed, not left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator{}), 1);
}

TEST(TextLines, EndsLinesAtCrCrlfAndLoneLf) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Only CR followed directly by LF is one line end; LF followed by CR is two, which yields the
    // empty middle line. A final line end adds no empty last line, and empty text gives no lines.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"x;\r\ny;\rz;\n", {"x;", "y;", "z;"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(TextLines, ReadsFilesAsTheCodePageAndRefusesWhatIsNotAFile) {
    QTemporaryDir dir;
    const fs::path p = dir.filePath("t.txt").toStdString();
    spit(p, "caf\xE9\r\nend");
    // The file is read as code-page bytes, converted to UTF-8, and split at CRLF.
    auto lines = readLines(p.string());
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"caf\xC3\xA9", "end"}));
    // An empty name, a missing file (which is not created) and a folder all give an empty result.
    EXPECT_FALSE(readLines(""));
    EXPECT_FALSE(readLines(dir.filePath("missing.txt").toStdString()));
    EXPECT_FALSE(fs::exists(dir.filePath("missing.txt").toStdString()));
    EXPECT_FALSE(readLines(dir.path().toStdString()));
}
