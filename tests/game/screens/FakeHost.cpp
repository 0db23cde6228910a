/*
 * Stands in for the menu window that screens run against during tests. It keeps the opened screens
 * in registration order, records sounds from a fixed key set, and records questions, which it
 * answers from a queue or with a default per message type. frame() steps a snapshot of the opened
 * screens and then draws them. ProgramFolder makes a fresh temporary folder for each test, named
 * by process id and test name, and sets it as the program folder until it is destroyed.
 * loadGameContent fills the host's lists from the csf and uif files under that folder and adds
 * four players.
 */
#include "tests/game/screens/FakeHost.h"

#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Scenery.h"
#include "game/shell/MenuRelatedMod.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/GameRelatedMod.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace kelvo::screens::testing {

FakeHost::FakeHost() {
    platform::ensureApplication();
    // The window matches the 800 x 600 render picture.
    window.resize(render.width(), render.height());
    // A recognisable menu picture: a gradient, so background copies can be checked by position.
    for (int y = 0; y < render.height(); ++y)
        for (int x = 0; x < render.width(); ++x) render.setPixel(x, y, uint32_t((x & 0xFF) | ((y & 0xFF) << 8) | 0x400000));
    window.show();
}

FakeHost::~FakeHost() {
    // Iterates over a copy, so the loop stays valid if unloadScreen calls removeOpenedForm.
    for (auto* screen : std::vector<shell::MenuScreen*>(opened)) screen->unloadScreen();
}

// Removes only the first registration; returns false when the screen was never added.
bool FakeHost::removeOpenedForm(shell::MenuScreen& screen) {
    auto it = std::find(opened.begin(), opened.end(), &screen);
    if (it == opened.end()) return false;
    opened.erase(it);
    return true;
}

bool FakeHost::playSound(const std::string& key) {
    // Only these keys are recorded and answered true; any other key returns false and is not
    // recorded.
    static const char* const keys[] = {"click", "yes", "no", "type", "scroll", "check", "hover", "menuAppearD", "menuCloseD"};
    if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; })) return false;
    sounds.push_back(key);
    return true;
}

int FakeHost::showMessage(const std::string& message, int32_t mType) {
    questions.push_back({message, mType});
    // Runs with the stored question before the answer is chosen; a queued answer wins, otherwise
    // type 4 gets 6, type 5 gets 4 and every other type gets 1.
    if (whileAsking) whileAsking(questions.back());
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (mType) {
    case 4: return 6;
    case 5: return 4;
    default: return 1;
    }
}

bool FakeHost::resizeMenuMetrics(bool) {
    // Counts every call, whatever the argument; queued results are used in turn.
    ++relayouts;
    if (relayoutResults.empty()) return true;
    const bool result = relayoutResults.front();
    relayoutResults.pop_front();
    return result;
}

records::PlayerRef FakeHost::getCurrentPlayer() {
    // With no current player it calls raise instead of returning an empty reference.
    if (!current) raise(3, "frmMainMenu.getCurrentPlayer", "There is currently no currentPlayers.  Cannot access");
    return current;
}

records::PlayerRef FakeHost::createDefaultPlayer(const std::string& name, int32_t keyMapIndex) {
    return shell::MenuRelatedMod::createDefaultPlayer(name, keyMapIndex);
}

void FakeHost::frame() {
    // Screens closed by an earlier screen's step are skipped; drawing uses a fresh copy taken
    // after stepping, so screens opened during the steps are drawn too.
    const auto snapshot = opened;
    for (auto* s : snapshot)
        if (isOpen(*s)) s->frameMove(*this);
    for (auto* s : std::vector<shell::MenuScreen*>(opened)) s->draw(*this);
}

bool FakeHost::isOpen(const shell::MenuScreen& screen) const {
    return std::find(opened.begin(), opened.end(), &screen) != opened.end();
}

std::vector<std::string> FakeHost::takeSounds() {
    std::vector<std::string> out;
    // The swap leaves sounds empty for the next call.
    out.swap(sounds);
    return out;
}

std::filesystem::path gameFolder() {
    const char* dir = std::getenv("KELVO_GAME_DIR");
    // Falls back to the current directory when KELVO_GAME_DIR is unset.
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

ProgramFolder::ProgramFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs apart; outside a running test the name is
    // "fixture".
    path_ = std::filesystem::temp_directory_path() /
            ("kelvo_screens_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "fixture"));
    // Clears anything left from an earlier run with the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    platform::setProgramFolder(path_);
}

ProgramFolder::~ProgramFolder() {
    // The program folder is reset before deletion; the error_code overload keeps the destructor
    // from throwing when removal fails.
    platform::setProgramFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Joined with a backslash, as the game writes names, not with the filesystem separator.
std::string ProgramFolder::gameName(const std::string& name) const { return path_.string() + "\\" + name; }

std::vector<uint8_t> ProgramFolder::bytes(const std::string& name) const {
    // A missing file gives an empty vector, because the failed stream's iterators compare equal.
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ProgramFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ProgramFolder::copyFromGame(const std::string& relative) const {
    // Creates parent folders first, so nested relative names can be copied.
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::filesystem::copy_file(gameFolder() / relative, path_ / relative,
                               std::filesystem::copy_options::overwrite_existing);
}

void loadGameContent(FakeHost& host) {
    const std::string folder = platform::programFolder().string();
    Collection<std::string> names;
    records::GameRelatedMod::listFileNames(folder + "\\csf\\*.csf", names);
    for (const std::string& n : names) {
        std::string file = folder + "\\csf\\" + n;
        // Files that fail to open are skipped; the mesh name is made a full path under the mesh
        // folder.
        if (auto c = records::CycleStatIO::OpenFile(file)) {
            c->setMeshFilename(folder + "\\mesh\\" + c->getMeshFilename());
            host.cycles->add(c);
        }
    }
    Collection<std::string> upgrades;
    records::GameRelatedMod::listFileNames(folder + "\\uif\\*.uif", upgrades);
    for (const std::string& n : upgrades) {
        std::string file = folder + "\\uif\\" + n;
        auto list = records::UpgradeInfoIO::OpenFile(file);
        if (!list) continue;
        // The file name less its four-character extension names the category and its mesh file;
        // the three lists grow together, so their indices match.
        const std::string category = n.substr(0, n.size() - 4);
        auto mesh = std::make_shared<engine::Mesh>();
        for (const auto& s : engine::OrbrinMeshIOClient().OpenFile(folder + "\\mesh\\" + category)) mesh->addSolid(s);
        host.upgrades->add(list);
        host.upgradeMeshes->add(mesh);
        host.upgradeNames.push_back(category);
    }
    host.environments = shell::MenuRelatedMod::createEnvironmentList();
    host.gameInfo->setEnvironmentStringanizer(host.environments->item(5));
    host.gameInfo->setGType(records::gtTeamDeathmatch);
    host.gameInfo->setNumberOfTeams(2);
    const char* names4[] = {"Player 1", "Ann", "Rook", "Vega"};
    const int32_t colours[] = {0xFFE600, 0x008CFF, 0xC828FF, 0x28FF78};
    // Scores 1200, 950, 700 and 450, frags 7, 5, 3 and 1, meshes 2, 1, 2 and 1, each with its own
    // key map.
    for (int i = 0; i < 4; ++i) {
        auto p = host.createDefaultPlayer(names4[i], i);
        p->setScore(1200 - 250 * i);
        p->setFrags(7 - 2 * i);
        p->setColor(colours[i]);
        p->setMeshIndex(i % 2 ? 1 : 2);
        host.players->add(p);
    }
    host.current = host.players->item(1);
}

}  // namespace kelvo::screens::testing
