/*
 * Checks how names written by the game become paths under the program folder. A fixture gives each
 * process its own folder tree and makes it the program folder. resolveDataPath treats every name
 * as relative to that folder. resolveProgramPath also accepts names that start with the folder and
 * leaves other absolute names alone. programFolderPrefix measures how much of a name is the
 * folder, and displayPath gives the text a message shows. Parts match without regard to case, an
 * exact spelling preferred, and names that leave the folder or carry a drive raise error 52.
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
        // The process id in the name keeps two runs at once from sharing or deleting one another's
        // tree.
        root = fs::temp_directory_path() / ("kelvo_paths_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Sounds" / "Turn");
        fs::create_directories(root / "mesh");
        std::ofstream(root / "mesh" / "Cycle.XQM") << "x";
        setProgramFolder(root);
    }
    void TearDown() override {
        // Going back to the default before deleting leaves no later test pointing at a removed
        // folder.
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
    // An empty expected path means the folder itself: it is compared with root, not root plus an
    // empty part that would add a trailing separator.
    for (const auto& c : cases) EXPECT_EQ(resolveDataPath(c.data), c.expected.empty() ? root : root / c.expected) << c.data;
}

TEST_F(Paths, PrefersTheExactNameOverACaseVariant) {
    // A second folder differing from Sounds only in case forces each lookup to choose between the
    // two.
    fs::create_directories(root / "sounds");
    EXPECT_EQ(resolveDataPath("\\sounds"), root / "sounds");
    EXPECT_EQ(resolveDataPath("\\Sounds"), root / "Sounds");
    EXPECT_EQ(resolveDataPath("\\SOUNDS"), root / "Sounds");  // first in name order
}

// `resolve(name)` raises error 52.
template <class Resolve>
void expectRefused(Resolve resolve, const std::string& name) {
    try {
        // Reaching the next line means nothing was thrown, which counts as a failure.
        resolve(name);
        ADD_FAILURE() << name;
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 52) << name;
    }
}

TEST_F(Paths, RefusesToLeaveTheProgramFolder) {
    for (const char* bad : {"..\\secret", "\\mesh\\..\\..\\etc\\passwd", "C:\\windows", "mesh/../x"})
        expectRefused(resolveDataPath, bad);
}

TEST_F(Paths, GameNamesResolveByOneRule) {
    const std::string folder = root.string();
    const struct {
        std::string name;
        fs::path expected;
    } cases[] = {
        {folder + "\\MESH\\cycle.xqm", root / "mesh" / "Cycle.XQM"},        // inside the folder: any case
        {folder + "/sounds/TURN/a.wav", root / "Sounds" / "Turn" / "a.wav"},
        {folder, root},
        {"\\mesh\\CYCLE.xqm", root / "mesh" / "Cycle.XQM"},                  // relative: a data path
        {"mesh/cycle.xqm", root / "mesh" / "Cycle.XQM"},
        {"/elsewhere/MESH\\x.xqm", fs::path("/elsewhere/MESH\\x.xqm")},      // other absolute: as written
        {folder + "x/Mesh", fs::path(folder + "x/Mesh")},                    // a sibling sharing the prefix
    };
    // The last case repeats the folder's text with no separator after it, so it names a sibling,
    // another absolute path, and stays untouched.
    for (const auto& c : cases) EXPECT_EQ(resolveProgramPath(c.name), c.expected) << c.name;

    // A name that starts inside the folder but climbs out with .. is refused just as a relative
    // one is.
    for (const std::string& bad : {folder + "\\mesh\\..\\..\\etc\\passwd", std::string("..\\x"), std::string("C:\\x")})
        expectRefused(resolveProgramPath, bad);
}

TEST_F(Paths, ProgramFolderPrefixIgnoresATrailingSeparator) {
    const std::string folder = root.string();
    // root / "" sets the same folder with a trailing separator; both settings must give the same
    // prefix lengths and resolutions.
    for (const fs::path& set : {root, root / ""}) {
        setProgramFolder(set);
        // The prefix includes the separator after the folder, so folder\mesh gives folder.size() +
        // 1; folder followed directly by mesh gives 0.
        EXPECT_EQ(programFolderPrefix(folder + "\\mesh"), folder.size() + 1) << set;
        EXPECT_EQ(programFolderPrefix(folder), folder.size()) << set;
        EXPECT_EQ(programFolderPrefix(folder + "mesh"), 0u) << set;
        EXPECT_EQ(resolveProgramPath(folder + "\\MESH\\cycle.xqm"), root / "mesh" / "Cycle.XQM") << set;
    }
    setProgramFolder("/");
    // With the root as the folder, its single separator is the whole prefix.
    EXPECT_EQ(programFolderPrefix("/mesh"), 1u);
}

// What a message shows for a name: the file the readers open for it, whole, with '/' only.
TEST_F(Paths, DisplayPathShowsTheFileOpenedInTheSystemsSeparators) {
    fs::create_directories(root / "uif");
    std::ofstream(root / "uif" / "Engine.uif") << "x";
    const std::string folder = root.string();
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {folder + "\\uif\\Engine.uif", (root / "uif" / "Engine.uif").string()},
        {folder + "\\UIF\\engine.uif", (root / "uif" / "Engine.uif").string()},       // the name on disk
        {"\\mesh\\cycle.xqm", (root / "mesh" / "Cycle.XQM").string()},                // relative: under the folder
        {folder + "\\Sounds\\\\turn\\a.wav", (root / "Sounds" / "Turn" / "a.wav").string()},  // doubled separator
        {folder + "\\new\\upg.umf", (root / "new" / "upg.umf").string()},               // not there yet
        {"/elsewhere/x.csf", "/elsewhere/x.csf"},                                     // other absolute: as written
        {"..\\secret\\x.uif", "../secret/x.uif"},                                     // refused: as written
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(displayPath(c.name), c.shown) << c.name;

    // A program folder given relative to the working folder is still shown from the root.
    const fs::path working = fs::current_path();
    // The working folder belongs to the whole process, so the result is kept in a variable and
    // compared only after the folder is restored; a failed check cannot skip the restore.
    fs::current_path(root.parent_path());
    setProgramFolder(root.filename());
    const std::string relative = displayPath(root.filename().string() + "\\MESH\\cycle.xqm");
    fs::current_path(working);
    EXPECT_EQ(relative, (root / "mesh" / "Cycle.XQM").string());
}

TEST(ProgramFolder, OverrideAndDefault) {
    setProgramFolder("/some/where");
    EXPECT_EQ(programFolder(), fs::path("/some/where"));
    setProgramFolder({});
    EXPECT_FALSE(programFolder().empty());
}

}  // namespace
