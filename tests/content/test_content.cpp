// The default content: every file the programs load is there and reads through the game's own
// readers, and the generator writes the same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>

#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Solid3d.h"
#include "game/match/Stringanizer.h"
#include "media/Animation.h"
#include "media/CImage.h"
#include "media/TonekSound.h"
#include "platform/Collection.h"
#include "platform/Paths.h"
#include "platform/io/TextLines.h"
#include "records/ColorConfigIO.h"
#include "records/CycleInfo.h"
#include "records/DataFiles.h"
#include "records/DataPaths.h"
#include "records/GameRelatedMod.h"
#include "records/ScreenModeRecord.h"
#include "records/Upgrades.h"
#include "tests/support/Fakes.h"

namespace fs = std::filesystem;
using namespace kelvo;

namespace {

// The path is empty when the variable is unset, and SetUp then fails the test.
fs::path gameDir() {
    const char* d = std::getenv("KELVO_GAME_DIR");
    return d ? fs::path(d) : fs::path();
}

class Content : public ::testing::Test {
protected:
    // The suite creates one QGuiApplication unless one already exists. argc and argv are static
    // because Qt keeps references to them for the life of the application.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_content";
        static char* argv[] = {name, nullptr};
        // The application is never deleted, so it lasts until the process exits.
        if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        ASSERT_FALSE(gameDir().empty()) << "KELVO_GAME_DIR is not set";
        // The program folder is set before each test so that resolveDataPath finds files under the
        // game folder.
        platform::setProgramFolder(gameDir());
        // Message boxes go to the fake, so a test can check through boxes->calls that none
        // appeared.
        platform::services().setMessageBox(boxes);
    }
    // The default services are restored after each test, which removes the fake.
    void TearDown() override { platform::services().restoreDefaults(); }

    // The path is resolved through the game's own resolver, which the tests call with both slash
    // and backslash forms.
    std::string at(const std::string& rel) const { return platform::resolveDataPath(rel).string(); }
    std::vector<std::string> names(const std::string& folder, const std::string& pattern) const {
        Collection<std::string> list;
        // A failed listing adds a test failure and still returns whatever entries were listed.
        EXPECT_TRUE(records::GameRelatedMod::listFileNames(at(folder) + "/" + pattern, list)) << folder;
        std::vector<std::string> out;
        // Collection positions start at 1.
        for (int i = 1; i <= list.count(); ++i) out.push_back(list.item(i));
        return out;
    }

    std::shared_ptr<platform::FakeMessageBox> boxes = std::make_shared<platform::FakeMessageBox>();
};

// A face counts as a marker when its ambient and diffuse factors are all exactly 0.5. The checks
// below require each cycle mesh to have some such faces but not only those.
bool isMarker(const engine::Face3d& f) {
    return f.AmbientKr == 0.5f && f.AmbientKg == 0.5f && f.AmbientKb == 0.5f && f.DiffuseKr == 0.5f &&
           f.DiffuseKg == 0.5f && f.DiffuseKb == 0.5f;
}

TEST_F(Content, MeshesLoadInTheGameAndCyclesCarryRiderFaces) {
    engine::OrbrinMeshIOClient reader;
    const auto files = names("mesh", "*.xqm");
    ASSERT_GE(files.size(), 13u);
    for (const auto& f : files) {
        // Mesh names are given as backslash paths below the program folder.
        const auto solids = reader.OpenFile("\\mesh\\" + f);
        EXPECT_FALSE(solids.empty()) << f;
    }
    std::string csf = at("csf");
    int cycles = 0;
    bool affordable = false;
    for (const auto& f : names("csf", "*.csf")) {
        std::string name = csf + "/" + f;
        auto cycle = records::CycleStatIO::OpenFile(name);
        ASSERT_TRUE(cycle) << f;
        ++cycles;
        // affordable becomes true as soon as any cycle costs 150 or less.
        affordable |= cycle->price() <= 150.0f;
        EXPECT_GT(cycle->frameNumForAcceleration(), 0) << f;
        EXPECT_GT(cycle->maximumSpeed(), 0) << f;
        // The record holds the mesh's base name, a plain name without the extension, which
        // Quorrel shows without a message. Every reader adds the extension: the game's mesh
        // reader and the one routine that loads a rider's cycle (the match, garage and shop).
        const std::string base = cycle->getMeshFilename();
        EXPECT_FALSE(base.empty()) << f;
        EXPECT_TRUE(records::isPlainName(base)) << f << ": " << base;
        EXPECT_FALSE(QString::fromStdString(base).endsWith(".xqm", Qt::CaseInsensitive)) << f << ": " << base;
        // The base name is passed without an extension, so this read succeeds only if the reader
        // adds the extension.
        const auto solids = reader.OpenFile(platform::programFolder().string() + "\\mesh\\" + base);
        ASSERT_FALSE(solids.empty()) << base;
        // The rider-cycle routine must produce as many solids as the mesh reader does for the same
        // base name.
        EXPECT_EQ(engine::loadRiderCycle(base, std::nullopt, {})->mesh()->solids().size(), solids.size()) << base;
        int markers = 0, faces = 0;
        for (const auto& s : solids)
            for (const auto& face : s->Faces()) {
                ++faces;
                markers += isMarker(*face);
            }
        EXPECT_GT(markers, 0) << f << " has no faces for the rider's colour";
        EXPECT_LT(markers, faces) << f << " is all rider colour";
        EXPECT_LE(faces, 300) << f;
    }
    EXPECT_GE(cycles, 4);
    EXPECT_TRUE(affordable) << "a new player must be able to buy a cycle";
}

TEST_F(Content, PicturesAndAnimationsLoadThroughTheImageLoader) {
    for (const char* still : {"\\HUD\\top.dib", "\\HUD\\bl.dib", "\\HUD\\br.dib", "\\HUD\\bc.dib", "\\HUD\\side.dib",
                              "\\HUD\\Minimap.dib", "\\HUD\\up_down_border.dib", "\\HUD\\corner_border.dib",
                              "\\HUD\\left_right_border.dib", "\\textures\\nitrobar2.bmp", "\\textures\\loading.dib",
                              "\\TEXTURES\\LOGO\\logo.bmp", "\\textures\\menu\\help.dib",
                              "\\textures\\menu\\miniLogo.dib", "\\textures\\menu\\about.dib",
                              "\\textures\\menu\\exitQ.dib", "\\textures\\menu\\DeathMatch.dib",
                              "\\textures\\menu\\TeamDeathMatch.dib", "\\textures\\menu\\CaptureTheFlag.dib",
                              "\\textures\\menu\\Mutant.dib"}) {
        // Each still picture is loaded once in additive mode and once in non-additive mode.
        for (bool additive : {true, false}) {
            media::CImage image;
            EXPECT_NO_THROW(image.LoadSprite(at(still), 32, additive)) << still;
            EXPECT_GT(image.getWidth(), 0) << still;
            EXPECT_GT(image.getHeight(), 0) << still;
        }
    }
    struct Frames { const char* pattern; int count; };
    // Each entry pairs a frame file pattern with the number of frames the loader must produce from
    // it.
    const Frames animations[] = {
        {"\\textures\\expr1_ .dib", 30}, {"\\textures\\expr2_ .dib", 30}, {"\\textures\\expr3_ .dib", 50},
        {"\\textures\\expr4_ .dib", 33}, {"\\textures\\expr5_ .dib", 23}, {"\\textures\\expr6_ .dib", 44},
        {"\\textures\\PU12_ .dib", 4},   {"\\textures\\PU13_ .dib", 4},   {"\\textures\\PU14_ .dib", 4},
        {"\\textures\\PU15_ .dib", 4},   {"\\textures\\PU16_ .dib", 4},   {"\\textures\\PU17_ .dib", 6},
        {"\\textures\\PU18_ .dib", 4},   {"\\textures\\PU19_ .dib", 4},   {"\\textures\\PU20_ .dib", 4},
        {"\\textures\\PU21_ .dib", 4},   {"\\textures\\menu\\play_ .dib", 29}, {"\\textures\\menu\\options_ .dib", 19},
        {"\\textures\\menu\\exit_ .dib", 9}, {"\\textures\\menu\\keyboard_ .dib", 27},
        {"\\textures\\menu\\sound_ .dib", 18}, {"\\textures\\menu\\video_ .dib", 29},
        {"\\textures\\menu\\back_ .dib", 33}, {"\\textures\\menu\\instructions_ .dib", 11},
        {"\\textures\\menu\\credits_ .dib", 23}, {"\\textures\\menu\\yes_ .dib", 9},
        {"\\textures\\menu\\no_ .dib", 9}, {"\\textures\\menu\\player_ .dib", 26},
        {"\\textures\\menu\\garage_ .dib", 35}, {"\\textures\\menu\\shop_ .dib", 19},
        {"\\textures\\menu\\grid_ .dib", 30}, {"\\textures\\menu\\stats_ .dib", 35},
        {"\\textures\\menu\\play_kelvo_ .dib", 30},
    };
    for (const auto& a : animations) {
        media::AnimationCImage anim;
        const std::string pattern = platform::programFolder().string() + a.pattern;
        EXPECT_NO_THROW(anim.LoadSprite(pattern, 1, a.count, true, 32, true)) << a.pattern;
        EXPECT_EQ(static_cast<int>(anim.getFrames().size()), a.count) << a.pattern;
    }
}

TEST_F(Content, EverySoundOpensInTheSoundEngine) {
    const char* folders[] = {"Sounds/powerUps", "Sounds/turns", "Sounds/LowerWall", "Sounds/explosions",
                             "Sounds/nitros",   "Sounds/respawn", "Sounds/Drones",  "music",
                             "Sounds/menu",     "Sounds/menu/drones", "Sounds/FinalScoreBoard"};
    for (const char* folder : folders) {
        const auto files = names(folder, "*.wav");
        EXPECT_FALSE(files.empty()) << folder;
        for (const auto& f : files) {
            media::TonekSound sound;
            // Each sound is initialised before it is opened.
            sound.initialize(0);
            EXPECT_TRUE(sound.OpenFile(at(folder) + "/" + f)) << folder << "/" << f;
            EXPECT_GT(sound.dataSize(), 0u) << f;
        }
    }
    for (const char* menu : {"click", "yes", "no", "type", "scroll", "check", "hover", "menuAppearD", "menuCloseD",
                             "msg1", "msg2", "msg3", "menu1_a", "menu1_b"})
        EXPECT_TRUE(fs::is_regular_file(at(std::string("\\sounds\\menu\\") + menu + ".wav"))) << menu;
    for (const char* board : {"count", "bonus_mark"})
        EXPECT_TRUE(fs::is_regular_file(at(std::string("\\sounds\\FinalScoreBoard\\") + board + ".wav"))) << board;
    // None of the sound loads above showed a message box.
    EXPECT_TRUE(boxes->calls.empty());
}

TEST_F(Content, PowerUpSoundsSortInTheOrderTheMatchIndexesThem) {
    // The order of the listing must match meaning position by position: the file at position i
    // must contain meaning[i] in its name, so adding or renaming a file shifts every index after
    // it.
    const auto files = names("Sounds/powerUps", "*");
    const std::vector<std::string> meaning = {"speedup",  "speeddown",  "nitrogain",  "nitroloss", "random",
                                              "flag",     "scoregain",  "scoreloss",  "nitroon",   "nitrooff",
                                              "superspeed", "superslow", "megaloss",  "megagain"};
    ASSERT_EQ(files.size(), meaning.size());
    for (size_t i = 0; i < files.size(); ++i) EXPECT_NE(files[i].find(meaning[i]), std::string::npos) << files[i];
}

TEST_F(Content, ColoursCutoffsAndUpgradesFitTogether) {
    records::ColorConfigIO colours;
    ASSERT_TRUE(colours.openColorConfigurations(at("tcbgt.ccf")));
    ASSERT_TRUE(colours.getColors());
    EXPECT_GE(colours.getColors()->count(), 16);
    ASSERT_TRUE(colours.getCutoffs());
    std::set<std::string> types;
    for (int i = 1; i <= colours.getCutoffs()->count(); ++i) {
        std::string type;
        int32_t low = 0, high = 0;
        // Each cut-off entry is parsed into its type and its low and high bounds.
        ASSERT_TRUE(records::ColorConfigIO::readCutoff(*colours.getCutoffs()->item(i), type, low, high));
        EXPECT_TRUE(types.insert(type).second) << type << " has two cut-offs";
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, type == "deathmatch" || type == "mutant" ? 15 : 3) << type;
    }
    // Together with the duplicate check, this requires exactly four different types.
    EXPECT_EQ(types.size(), 4u);

    records::UpgradeMapper mapper;
    ASSERT_TRUE(mapper.initialize(at("upg.umf")));
    const auto files = names("uif", "*.uif");
    // There are eight files, as many as the codes that mapFromString accepts.
    EXPECT_EQ(files.size(), 8u);
    engine::OrbrinMeshIOClient reader;
    for (const auto& f : files) {
        std::string name = at("uif") + "/" + f;
        auto list = records::UpgradeInfoIO::OpenFile(name);
        ASSERT_TRUE(list) << f;
        EXPECT_GE(list->count(), 3) << f;
        // The name without its four-character extension ".uif" is the category, which must be
        // mapped and must have a mesh of the same name.
        const std::string category = f.substr(0, f.size() - 4);
        auto player = std::make_shared<records::CPlayerInfo>();
        // The first upgrade of each list stands in for the category when it is mapped.
        EXPECT_TRUE(mapper.mapFromString(player, list->item(1), category)) << category;
        EXPECT_FALSE(reader.OpenFile("\\mesh\\" + category + ".xqm").empty()) << category;
    }
}

TEST_F(Content, SentencesBotNamesSettingsAndKeys) {
    match::Stringanizer s;
    EXPECT_TRUE(s.setCaptureString(at("cptMsgs.txt")));
    EXPECT_TRUE(s.setExchangeStrings(at("extMsgs.txt")));
    EXPECT_TRUE(s.setFragStrings(at("frgMsgs.txt")));
    EXPECT_TRUE(s.setPassStrings(at("pssMsgs.txt")));
    EXPECT_TRUE(s.setSuicideString(at("suiMsgs.txt")));
    const std::string frag = s.getFragString("Nova", "Glitch");
    // rfind at position 0 tests that the phrase starts with the first name.
    EXPECT_EQ(frag.rfind("Nova ", 0), 0u);
    // "Nova  Glitch" is the two names joined with nothing between them but spaces, so a longer
    // result has a non-empty phrase.
    EXPECT_GT(frag.size(), std::string("Nova  Glitch").size()) << "an empty phrase";
    for (const char* f : {"cptMsgs.txt", "extMsgs.txt", "frgMsgs.txt", "pssMsgs.txt", "suiMsgs.txt", "ain.txt",
                          "upg.umf", "tcbgt.ccf"}) {
        // The file is read in binary mode so that carriage returns are kept for the checks below.
        std::ifstream in(at(f), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << f;
        // Each file must end with a line break, every line feed must be matched by a carriage
        // return, and no line may be empty. UpgradeMapper::initialize, for one, raises error 9 on
        // an empty line.
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << f;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r')) << f;
        EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos) << f << " has an empty line";
    }
    const auto bots = platform::io::readLines(at("ain.txt"));
    ASSERT_TRUE(bots);
    // The file must hold at least 32 distinct bot names, with duplicates counted once.
    EXPECT_GE(std::set<std::string>(bots->begin(), bots->end()).size(), 32u);

    const auto mode = records::readScreenModeRecord(at("src.wsr"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->dmBitsPerPel, 32);
    EXPECT_EQ(mode->dmPelsWidth, 1024);
    EXPECT_EQ(mode->dmPelsHeight, 768);
    std::string ss = at("ss");
    // The sound settings and the display settings are both read from the same ss file.
    auto sound = records::SoundSettingsIO::openSoundSettings(ss);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->gameMusic() && sound->gameBackgroundNoise() && sound->menuMusic() && sound->menuBackgroundNoise());
    ss = at("ss");
    auto display = records::DisplaySettingsIO::openSpriteSettings(ss);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->logFontSize(), 6);
    EXPECT_EQ(display->centerDisplayFontSize(), 36);
    EXPECT_EQ(display->numberOfLogs(), 6);
    EXPECT_EQ(display->logDisplayTime(), 6);
    EXPECT_EQ(display->centerDisplayDisplayTime(), 4);

    std::string pkm = at("pkm");
    auto keys = records::KeyMapsIO::openPlayerKeyMaps(pkm);
    ASSERT_TRUE(keys);
    // There must be exactly four key maps, and no key may appear twice across any of the players'
    // five keys.
    ASSERT_EQ(keys->count(), 4);
    std::set<int> used;
    for (int i = 1; i <= 4; ++i) {
        const auto& p = keys->item(i);
        for (int k : {p->leftKey(), p->rightKey(), p->upKey(), p->downKey(), p->nitroKey()})
            EXPECT_TRUE(used.insert(k).second) << "key " << k << " is used twice";
    }
    // This marker file must be absent from the delivered content.
    EXPECT_FALSE(fs::exists(gameDir() / "instP.int")) << "the first-run prompt must show";
    EXPECT_TRUE(fs::is_regular_file(at("\\instructions\\index.htm")));
    EXPECT_TRUE(fs::is_regular_file(at("ENDLESS.TTF")));
}

// Two runs of the generator give the same bytes.
TEST_F(Content, GeneratorIsDeterministic) {
    // The generator is looked for in the tools folder next to the game folder.
    const fs::path generator = gameDir().parent_path() / "tools" / "kelvo_content";
    ASSERT_TRUE(fs::exists(generator));
    // The process id in the folder name keeps concurrent runs apart.
    const fs::path again = fs::temp_directory_path() / ("kelvo-content-" + std::to_string(::getpid()));
    // Any folder left over from an earlier run with the same id is removed first.
    fs::remove_all(again);
    // Both paths are quoted for the shell, and all output is discarded. A non-zero exit fails the
    // test.
    const std::string cmd = "'" + generator.string() + "' '" + again.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    // Each generated file is compared with the file at the same relative path in the game folder.
    // Files found only in the game folder are not checked.
    for (const auto& e : fs::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), again);
        std::ifstream a(e.path(), std::ios::binary), b(gameDir() / rel, std::ios::binary);
        const std::string x((std::istreambuf_iterator<char>(a)), {}), y((std::istreambuf_iterator<char>(b)), {});
        EXPECT_TRUE(x == y) << rel << " differs between two runs";
        ++compared;
    }
    // More than 700 files must be compared, so an empty or partial output cannot pass.
    EXPECT_GT(compared, 700);
    fs::remove_all(again);
}

}  // namespace
