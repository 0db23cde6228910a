// The messages that name a file show it whole, as the file the program opened, with '/' as
// the only separator: the game writes its names as "<folder>\uif\a.uif", "\mesh\x.xqm".
#include <functional>

#include "FakeHost.h"
#include "engine3d/MeshIO.h"
#include "game/screens/HelpScreens.h"
#include "game/screens/frmColorSelect.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmSoundOptions.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/MenuState.h"
#include "media/CImage.h"
#include "media/TonekSound.h"
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/ScreenModeRecord.h"
#include "records/Upgrades.h"

namespace kelvo::screens::testing {
namespace {

namespace fs = std::filesystem;

// The description of the error `f` raises, or "" when it raises none.
std::string raised(const std::function<void()>& f) {
    // Only Error is caught and turned into its description. Any other exception passes out of
    // raised.
    try {
        f();
    } catch (const Error& e) {
        return e.description();
    }
    return {};
}

class PathMessages : public ::testing::Test {
protected:
    // Runs after the members are built, so the program folder exists before the menu's paths are
    // set.
    PathMessages() { shell::MenuRelatedMod::setPaths(); }
    std::string lastBox() const {
        // The text of the last message box shown, or an empty string when none was shown.
        return host.fakes.messageBox->calls.empty() ? std::string() : host.fakes.messageBox->calls.back().text;
    }
    // Where a file of the folder is, as the system writes it.
    std::string at(const fs::path& relative) const { return (folder.path() / relative).string(); }

    ProgramFolder folder;  // made the program folder before the menu's paths are set
    FakeHost host;
};

TEST_F(PathMessages, ShowTheOpenedFileWhole) {
    // The folders exist in other letter cases than the game's names use: the message names
    // the files on disk.
    const std::vector<uint8_t> countWithoutRecords = {5, 0, 0, 0};
    folder.write("Uif/Broken.uif", countWithoutRecords);
    folder.write("Mesh/damaged.xqm", {1, 0, 0, 0});
    folder.write("Textures/Menu/other.dib", {0});
    folder.write("Sounds/Menu/other.wav", {0});
    // A directory where a file is expected, so opening it as a file fails.
    fs::create_directories(folder.path() / "ss.ssf");   // settings that cannot be read
    // The name on disk is upper case, while the game opens "src.wsr". The message must name
    // "SRC.wsr" as it is on disk.
    fs::create_directories(folder.path() / "SRC.wsr");  // nor can this record
    const std::string game = folder.path().string();

    struct Row {
        const char* what;
        std::function<std::string()> message;
        std::string expected;
    };
    // Rows run in order. The "missing upgrade mapping" row comes before the shop's row, which is
    // the one that writes upg.umf.
    const Row rows[] = {
        {"an upgrade file the menu cannot read",
         [] { return raised([] { shell::MenuState().loadUpgrades(); }); },
         "Invalid filename detected: " + at("Uif/Broken.uif")},
        {"a damaged mesh", [] { return raised([] { engine::OrbrinMeshIOClient().OpenFile("\\mesh\\damaged.xqm"); }); },
         "The mesh file " + at("Mesh/damaged.xqm") + " is damaged: solid count."},
        {"a missing upgrade mapping",
         [] { return raised([] { records::UpgradeMapper().initialize(shell::MenuRelatedMod::upgradeMapFile); }); },
         "Error loading file: " + at("upg.umf")},
        {"the shop's unreadable upgrade mapping",
         [&] {
             folder.write("upg.umf", {'o', 'n', 'e', '\r', '\n'});
             frmShop shop(host.screenParent());
             return raised([&] { shop.showScreen(); });
         },
         "Error loading upgradeMapper, parse Error, or syntax Error in UpgradeMapping file: " + at("upg.umf")},
        {"a missing colour configuration",
         [&] {
             frmColorSelect dialog(host.screenParent());
             return raised([&] { dialog.load(); });
         },
         "Cannot open Color Configuration file.  Attempted to open: " + at("tcbgt.ccf")},
        {"unreadable sound settings",
         [&] {
             frmSoundOptions options(host.screenParent());
             options.showScreen();
             return raised([&] { options.execute(host, host.players); });
         },
         "Error opening Audio Preferences in frmSoundOptions: Filename: " + at("ss.ssf")},
        {"sound settings written to a missing folder",
         [&] {
             // A name built with backslashes, as the game writes it. The message is expected to
             // add ".ssf" and use '/' throughout.
             std::string name = game + "\\none\\ss";
             return raised([&] { records::SoundSettingsIO::saveSoundSettings(std::make_shared<records::SoundSettings>(), name); });
         },
         "Path/File access error: " + at("none/ss.ssf")},
        {"an unreadable display mode record",
         [&] {
             std::string name = game + "\\src.wsr";
             return raised([&] { records::modChangeRes::openDisplayMode(name); });
         },
         "Error opening Screen Resolution Setting: Filename: " + at("SRC.wsr")},
        {"a missing picture",
         [] { return raised([] { media::CImage().LoadSprite(shell::MenuRelatedMod::menuTexturePath + "gone.dib", 32, false); }); },
         "Exception in CImage.  Cannot loadSprite->filename: " + at("Textures/Menu/gone.dib")},
        {"a menu item without its picture",
         [] {
             return raised([] {
                 shell::MenuRelatedMod::createSubMenu(nullptr, nullptr, nullptr, nullptr,
                                                      shell::MenuRelatedMod::menuTexturePath + "gone.dib", -1, -1, 0, 0, 0);
             });
         },
         "Error creating Submenu.  Sprite3D initialization error in frmMainMenu.createSubMenu(...) with filename: " +
             at("Textures/Menu/gone.dib") + " ->Bounds: -1,-1"},
        {"a missing sound, as the sound says it",
         [&] {
             // TonekSound shows a message box here rather than throwing, so the row reads the last
             // box's text.
             media::TonekSound().OpenFile(shell::MenuRelatedMod::menuSoundPath + "\\gone.wav");
             return lastBox();
         },
         "File " + at("Sounds/Menu/gone.wav") + " NOT found."},
        {"a missing sound, as the menu says it",
         [] { return raised([] { shell::MenuRelatedMod::createSoundBuffer(shell::MenuRelatedMod::menuSoundPath + "gone.wav"); }); },
         "Cannot create sound buffer from filename: " + at("Sounds/Menu/gone.wav")},
        {"the about screen without its click",
         [&] {
             frmAbout about(host.screenParent());
             return raised([&] { about.showScreen(); });
         },
         "Cannot create sound buffer from filename: " + at("Sounds/Menu/click.wav")},
    };
    for (const Row& row : rows) {
        const std::string shown = row.message();
        EXPECT_EQ(shown, row.expected) << row.what;
        // Besides the exact text, no message may contain a backslash.
        EXPECT_EQ(shown.find('\\'), std::string::npos) << row.what;
    }
}

}  // namespace
}  // namespace kelvo::screens::testing
