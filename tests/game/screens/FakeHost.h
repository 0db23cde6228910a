#pragma once
// A menu window for the screens' tests: it records sounds, registrations and questions, answers
// questions from a queue, and steps and draws its opened screens on demand.
#include <QWidget>
#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/ScreenHost.h"
#include "platform/draw/Picture.h"
#include "records/DataFiles.h"
#include "tests/support/Fakes.h"

namespace kelvo::screens::testing {

class FakeHost final : public shell::ScreenHost {
public:
    FakeHost();
    ~FakeHost() override;

    QWidget* screenParent() override { return &window; }
    platform::Picture& getRenderPicturebox() override { return render; }
    void addOpenedForm(shell::MenuScreen& screen) override { opened.push_back(&screen); }
    bool removeOpenedForm(shell::MenuScreen& screen) override;
    bool playSound(const std::string& key) override;
    int showMessage(const std::string& message, int32_t mType) override;
    void enableClickHandler(bool doHandle) override { clicksEnabled = doHandle; }
    bool resizeMenuMetrics(bool) override;
    bool revalidateVisualObjects() override { return true; }
    records::PlayerRef getCurrentPlayer() override;
    void setCurrentPlayer(records::PlayerRef p) override { current = std::move(p); }
    std::shared_ptr<records::PlayerList> getPlayers() override { return players; }
    std::shared_ptr<records::GameSettings> getGameInfo() override { return gameInfo; }
    std::shared_ptr<shell::EnvironmentList> getEnvironments() override { return environments; }
    std::shared_ptr<records::CycleList> getCycleStatistics() override { return cycles; }
    std::shared_ptr<shell::UpgradeCategoryList> getUpgradeInfo() override { return upgrades; }
    std::shared_ptr<shell::MeshList> getUpgradeMeshes() override { return upgradeMeshes; }
    std::vector<std::string> getUpgradeNames() override { return upgradeNames; }
    records::PlayerRef createDefaultPlayer(const std::string& name, int32_t keyMapIndex) override;

    // One frame of the menu: every opened screen stepped, then drawn, in registration order.
    void frame();
    bool isOpen(const shell::MenuScreen& screen) const;
    // Sounds played since the last call.
    std::vector<std::string> takeSounds();

    struct Application {
        Application() { platform::ensureApplication(); }
    } application;
    platform::FakeServices fakes;
    QWidget window;
    platform::Picture render{800, 600};
    std::vector<shell::MenuScreen*> opened;
    std::vector<std::string> sounds;
    struct Question {
        std::string text;
        int32_t type;
    };
    std::vector<Question> questions;
    // Answers in turn; with none queued the first button answers (6 for Yes/No, else 1 or 4).
    std::deque<int> answers;
    // Runs while a question is open (the menu loop stands still then).
    std::function<void(const Question&)> whileAsking;
    bool clicksEnabled = true;
    int relayouts = 0;
    // Results of the relayouts in turn; true once none is queued.
    std::deque<bool> relayoutResults;

    records::PlayerRef current;
    std::shared_ptr<records::PlayerList> players = std::make_shared<records::PlayerList>();
    std::shared_ptr<records::GameSettings> gameInfo = std::make_shared<records::GameSettings>();
    std::shared_ptr<shell::EnvironmentList> environments = std::make_shared<shell::EnvironmentList>();
    std::shared_ptr<records::CycleList> cycles = std::make_shared<records::CycleList>();
    std::shared_ptr<shell::UpgradeCategoryList> upgrades = std::make_shared<shell::UpgradeCategoryList>();
    std::shared_ptr<shell::MeshList> upgradeMeshes = std::make_shared<shell::MeshList>();
    std::vector<std::string> upgradeNames;
};

// A fresh program folder under the test's temporary folder, made the program folder for the
// test's lifetime.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    // The program folder's name followed by a backslash and `name`, as the game writes names.
    std::string gameName(const std::string& name) const;
    std::vector<uint8_t> bytes(const std::string& name) const;
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Copies a file of the game's content (a relative name such as "mesh/striker.xqm").
    void copyFromGame(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Gives the fake menu the game's own content from the program folder: cycles, upgrades with
// their meshes, the surroundings, and four players with money, frags and cycles (team
// deathmatch of two teams in the Frozen surroundings).
void loadGameContent(FakeHost& host);

// The folder the generator wrote the game's content to ($KELVO_GAME_DIR).
std::filesystem::path gameFolder();

}  // namespace kelvo::screens::testing
