/*
 * Drives ColorConfigIO through small text files in a temporary folder and checks the two lists it
 * builds: colours packed as red + 256*green + 65536*blue, and named cutoff ranges. Each test
 * writes text with file(), calls openColorConfigurations, then reads results through getColors and
 * getCutoffs. Tokens split on ';' with surrounding blanks dropped, while CR and LF vanish instead
 * of separating. A bad token raises kelvo::Error number 1 naming it, and damaged input must end in
 * either a result or that error.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Error.h"
#include "records/ColorConfigIO.h"

using namespace kelvo::records;
namespace fs = std::filesystem;

namespace {

// Every error description starts with this text followed by the token where reading stopped, cut
// to 60 characters plus "..." when longer.
const std::string kPrefix = "Invalid parameter list or function name in ColorConfigIO.  Attempted to interpret: ";

class ColorConfig : public ::testing::Test {
protected:
    // Binary mode lets CR and LF bytes reach the reader unchanged, and the counter gives each call
    // its own file so no case reads another case's text.
    std::string file(const std::string& content) {
        const fs::path p = fs::path(dir_.path().toStdString()) / ("tcbgt" + std::to_string(++files_) + ".ccf");
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::vector<int32_t> colors(const ColorConfigIO& io) {
        std::vector<int32_t> out;
        // A null list gives an empty vector here, which is why the tests check for a null pointer
        // separately.
        if (auto list = io.getColors())
            for (const auto& c : *list) out.push_back(c->getLong());
        return out;
    }
    struct Range {
        std::string name;
        int32_t low, high;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> cutoffs(const ColorConfigIO& io) {
        std::vector<Range> out;
        if (auto list = io.getCutoffs())
            for (const auto& c : *list) {
                Range r;
                // Every stored cutoff entry must decode through readCutoff; a failure marks the
                // test without stopping it.
                EXPECT_TRUE(ColorConfigIO::readCutoff(*c, r.name, r.low, r.high));
                out.push_back(r);
            }
        return out;
    }
    QTemporaryDir dir_;
    int files_ = 0;
};

}  // namespace

TEST_F(ColorConfig, ColoursAndCutoffs) {
    struct Case {
        std::string text;
        std::vector<int32_t> colors;
        std::vector<Range> cutoffs;
    };
    // Worked values: RGB 300, -5, 128 clamps to 255, 0, 128 and packs to 0x8000FF; 1.5 and 2.5
    // both give 2 and 255.5 clamps to 255. Cutoffs keep a low above its high and a repeated name,
    // and the words colors and cutoff alone add nothing.
    const Case cases[] = {
        {"colors;\r\nQBCOLOR;\r\n9;\r\nRGB;\r\n300;\r\n-5;\r\n128;\r\n", {0xFF0000, 0x8000FF}, {}},
        {"QBCOLOR;0;QBCOLOR;7;QBCOLOR;15", {0x000000, 0xC0C0C0, 0xFFFFFF}, {}},
        {"RGB; 1.5 ; 2.5 ; 255.5 ;", {2 + 256 * 2 + 65536 * 255}, {}},
        {"cutoff;mutant;5;2;deathmatch;-1;99;\nteamdeathmatch;0;3;capturetheflag;4;4;mutant;1;1",
         {},
         {{"mutant", 5, 2}, {"deathmatch", -1, 99}, {"teamdeathmatch", 0, 3}, {"capturetheflag", 4, 4}, {"mutant", 1, 1}}},
        {"colors;cutoff;colors;", {}, {}},
        {"", {}, {}},
        {"  \t \r\n", {}, {}},
    };
    for (const auto& c : cases) {
        ColorConfigIO io;
        ASSERT_TRUE(io.openColorConfigurations(file(c.text))) << c.text;
        EXPECT_EQ(colors(io), c.colors) << c.text;
        EXPECT_EQ(cutoffs(io), c.cutoffs) << c.text;
        // When nothing was read, the getter gives a null pointer, not an empty list.
        if (c.colors.empty()) EXPECT_EQ(io.getColors(), nullptr);
        if (c.cutoffs.empty()) EXPECT_EQ(io.getCutoffs(), nullptr);
    }
}

TEST_F(ColorConfig, ErrorsNameTheTokenReachedAndKeepWhatCameBefore) {
    struct Case {
        std::string text;
        std::string token;
        std::size_t colorsBefore;
    };
    // The named token is where reading stopped: a QBCOLOR number outside 0..15, a non-number, an
    // overflowing number, a keyword in the wrong case, or the keyword opening an entry that lacks
    // values, such as RGB with two numbers or mutant with one.
    const Case cases[] = {
        {"QBCOLOR;16;", "16", 0},
        {"QBCOLOR;-1;", "-1", 0},
        {"QBCOLOR;1;rgb;1;2;3;", "rgb", 1},
        {"colors\r\nQBCOLOR;1;", "colorsQBCOLOR", 0},
        {"QBCOLOR;x;", "x", 0},
        {"RGB;1;2;", "RGB", 0},
        {"QBCOLOR;2;mutant;1", "mutant", 1},
        {"RGB;1;2;3;Deathmatch;1;2", "Deathmatch", 1},
        {"QBCOLOR;99999999999;", "99999999999", 0},
        // A long token is cut for the message.
        {std::string(200, 'Z') + ";", std::string(60, 'Z') + "...", 0},
    };
    for (const auto& c : cases) {
        ColorConfigIO io;
        try {
            io.openColorConfigurations(file(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 1) << c.text;
            EXPECT_EQ(e.description(), kPrefix + c.token) << c.text;
        }
        // Entries completed before the bad token stay, so QBCOLOR;1 before rgb leaves one colour.
        EXPECT_EQ(colors(io).size(), c.colorsBefore) << c.text;
    }
}

TEST_F(ColorConfig, BinaryBytesNeverReachTheMessage) {
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(std::size_t(1 + random() % 300), ' ');
        for (auto& ch : bytes) ch = char(random() % 256);
        ColorConfigIO io;
        try {
            io.openColorConfigurations(file(bytes));
        } catch (const kelvo::Error& e) {
            const std::string& text = e.description();
            // Not every random file throws; when one does, the message keeps the prefix and at
            // most 63 more characters, the 60 kept plus "...".
            ASSERT_EQ(text.rfind(kPrefix, 0), 0u);
            EXPECT_LE(text.size(), kPrefix.size() + 63);
            // Unprintable bytes of the token must never be copied into the message.
            for (const char ch : text) ASSERT_TRUE(ch >= 32 && ch <= 126) << "byte " << int(static_cast<unsigned char>(ch));
        }
    }
}

TEST_F(ColorConfig, MissingFilesAndRereading) {
    ColorConfigIO io;
    // An empty name or a missing file returns false rather than throwing.
    EXPECT_FALSE(io.openColorConfigurations(""));
    EXPECT_FALSE(io.openColorConfigurations((fs::path(dir_.path().toStdString()) / "none.ccf").string()));
    EXPECT_EQ(ColorConfigIO::getExtension(), ".ccf");
    // A second reading starts both lists afresh.
    ASSERT_TRUE(io.openColorConfigurations(file("QBCOLOR;1;mutant;1;2;")));
    const auto firstColors = io.getColors();
    ASSERT_TRUE(io.openColorConfigurations(file("QBCOLOR;2;deathmatch;3;4;")));
    // QBCOLOR 2 gives 0x008000 and only the new cutoff remains, so nothing from the first file
    // carries over.
    EXPECT_EQ(colors(io), std::vector<int32_t>{0x008000});
    EXPECT_EQ(cutoffs(io), (std::vector<Range>{{"deathmatch", 3, 4}}));
    EXPECT_EQ(firstColors->count(), 1);  // the lists handed out before are not changed
}

TEST_F(ColorConfig, DamagedFilesGiveResultsOrTheErrorNeverACrash) {
    std::mt19937 random(11);
    // Keyword letters, separators, digits, blanks, line breaks and two control-range bytes make
    // random text often form near-valid entries.
    const std::string alphabet = "QBCOLORGBdeathmatchmutantcolors;;;;0123456789-. \r\n\t\x01\xFF";
    for (int round = 0; round < 300; ++round) {
        std::string text(std::size_t(random() % 200), ' ');
        for (auto& ch : text) ch = alphabet[random() % alphabet.size()];
        ColorConfigIO io;
        try {
            // Each round must either return true or throw error 1 with the prefix; a crash or any
            // other exception fails the test.
            EXPECT_TRUE(io.openColorConfigurations(file(text)));
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_EQ(e.description().rfind(kPrefix, 0), 0u);
        }
    }
}
