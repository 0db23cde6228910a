/*
 * Checks how resolveDataPath turns a game's data names into paths under the program folder. A
 * fixture builds a folder tree for the process, makes it the program folder, and removes both
 * afterwards. The tests resolve names written with backslashes, forward slashes, any case, doubled
 * separators or '.' parts. They expect the spelling found on disk, the spelling as written for
 * parts that do not exist, and error 52 for names that climb out of the folder or carry a drive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/Error.h"
#include "platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo::platform;

class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps two runs of these tests at once from sharing or
        // deleting each other's tree.
        root = fs::temp_directory_path() / ("kelvo_paths_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Sounds" / "Turn");
        fs::create_directories(root / "mesh");
        std::ofstream(root / "mesh" / "Cycle.XQM") << "x";
        setProgramFolder(root);
    }
    void TearDown() override {
        // An empty path puts the program folder back to its default, so no later test inherits
        // this override.
        setProgramFolder({});
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(Paths, MatchesEachComponentIgnoringCase) {
    const struct {
        const char* data;
        fs::path expected;
    } cases[] = {
        {"\\mesh\\cycle.xqm", fs::path("mesh") / "Cycle.XQM"},
        {"\\sounds\\turn\\", fs::path("Sounds") / "Turn"},
        {"SOUNDS/turn/new.wav", fs::path("Sounds") / "Turn" / "new.wav"},   // missing file kept as written
        {"\\Missing\\Sub\\a.wav", fs::path("Missing") / "Sub" / "a.wav"},
        {"mesh\\\\.\\Cycle.XQM", fs::path("mesh") / "Cycle.XQM"},
        {"", fs::path()},
    };
    // An empty expected path stands for the folder itself: the empty name must give root, not root
    // with an empty part that would add a trailing separator.
    for (const auto& c : cases) EXPECT_EQ(resolveDataPath(c.data), c.expected.empty() ? root : root / c.expected) << c.data;
}

TEST_F(Paths, PrefersTheExactNameOverACaseVariant) {
    fs::create_directories(root / "sounds");
    EXPECT_EQ(resolveDataPath("\\sounds"), root / "sounds");
    EXPECT_EQ(resolveDataPath("\\Sounds"), root / "Sounds");
    EXPECT_EQ(resolveDataPath("\\SOUNDS"), root / "Sounds");  // first in name order
}

TEST_F(Paths, RefusesToLeaveTheProgramFolder) {
    for (const char* bad : {"..\\secret", "\\mesh\\..\\..\\etc\\passwd", "C:\\windows", "mesh/../x"}) {
        try {
            resolveDataPath(bad);
            ADD_FAILURE() << bad;
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 52) << bad;
        }
    }
}

TEST(ProgramFolder, OverrideAndDefault) {
    setProgramFolder("/some/where");
    EXPECT_EQ(programFolder(), fs::path("/some/where"));
    setProgramFolder({});
    EXPECT_FALSE(programFolder().empty());
}

}  // namespace
