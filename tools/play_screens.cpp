// Plays a real match in the game window and saves what the screen shows: pictures at chosen
// simulation steps and, optionally, every other step of a stretch as numbered frames for an
// animation. A picture waits (up to 300 steps) for a step in which every human and at least one
// other rider ride, so that it shows the match being played. With --board, board.png is the screen
// after every human has seen the score board of the first round for that many steps. Run it on a
// display (Xvfb for the committed screenshots):
//   kelvo_play_screens <out-dir> <humans> <bots> <grid w> <grid h> <shot step>... [--frames <from> <to>]
//                      [--surroundings desert|encloser|flat|frozen|volcano] [--board <steps>]
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine3d/Scenery.h"
#include "game/match/MatchStep.h"
#include "game/match/PlayerRecord.h"
#include "game/match/PlayersCls.h"
#include "game/play/Form1.h"
#include "game/play/GameLoader.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/audio/ProgramScope.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

using namespace kelvo;
using namespace kelvo::play;

namespace {

// Free cells from (x, z) in direction d (1 +z, 2 +x, 3 -z, 4 -x), up to `most`.
int room(const match::ArenaGrid& arena, int32_t width, int32_t height, int32_t x, int32_t z, uint8_t d, int most) {
    const int dx = d == 2 ? 1 : d == 4 ? -1 : 0, dz = d == 1 ? 1 : d == 3 ? -1 : 0;
    for (int n = 1; n <= most; ++n) {
        const int32_t cx = x + n * dx, cz = z + n * dz;
        if (cx < 0 || cz < 0 || cx > width - 10 || cz > height - 10) return n - 1;
        int16_t kind = 0, owner = 0;
        arena.GetColInfo(cx, cz, kind, owner);
        if (kind != match::CellKind::Empty && owner != match::kBlockOwner) return n - 1;  // a wall; power-ups are driven into
    }
    return most;
}

// The match a menu would hand over: `humans` players on the shipped key maps and `bots` bots in
// two teams, on the four shipped cycles in turn; deathmatch to 10 frags on flat surroundings.
MenuDatum matchDatum(int humans, int bots, int32_t width, int32_t height) {
    MenuDatum d;
    d.cycleInfo = std::make_shared<CycleList>();
    for (const char* name : {"\\csf\\pathfinder.csf", "\\csf\\striker.csf", "\\csf\\inferno.csf", "\\csf\\bulwark.csf"}) {
        std::string file = name;
        auto cycle = records::CycleStatIO::OpenFile(file);
        if (!cycle) throw std::runtime_error("cannot read the cycle " + file);
        cycle->setMeshFilename("\\mesh\\" + cycle->getMeshFilename());  // as the menu does after reading
        d.cycleInfo->add(cycle);
    }
    std::string keyFile = platform::programFolder().string() + "\\pkm" + records::KeyMapsIO::getExtension();
    const auto keyMaps = records::KeyMapsIO::openPlayerKeyMaps(keyFile);
    if (!keyMaps || keyMaps->count() < humans) throw std::runtime_error("not enough key maps in " + keyFile);
    const int32_t colours[4] = {0xFFE600, 0x008CFF, 0xC828FF, 0x28FF78};
    d.players = std::make_shared<PlayerList>();
    for (int k = 1; k <= humans + bots; ++k) {
        const bool human = k <= humans;
        const int n = human ? k : k - humans;
        auto p = human ? keyMaps->item(k) : std::make_shared<records::CPlayerInfo>();
        p->setName(human ? "Player " + std::to_string(n) : "Bot" + std::to_string(n));
        p->setHuman(human);
        p->setTeamNumber(human ? n : n % 2 + 1);
        p->setColor(human ? colours[(n - 1) % 4] : (0x3050F0 * (n + 3)) & 0xFFFFFF);
        p->setMeshIndex(human ? (n - 1) % 4 + 1 : n % 4 + 1);
        d.players->add(p);
    }
    d.gameInfo = std::make_shared<records::GameSettings>();
    d.gameInfo->setGType(1);
    d.gameInfo->setGameLimit(10);
    d.gameInfo->setGridWidth(width);
    d.gameInfo->setGridHeight(height);
    auto flat = std::make_shared<records::EnvironmentStr>();
    flat->initialize(std::make_shared<engine::StaticEnvironmentFlat>(), "Flat");
    d.gameInfo->setEnvironmentStringanizer(flat);
    d.environmentInfo = std::make_shared<EnvironmentList>();
    d.environmentInfo->add(flat);
    d.displayInfo = std::make_shared<records::DisplaySettings>();
    d.soundInfo = std::make_shared<records::SoundSettings>();
    d.upgradeInfo = std::make_shared<UpgradeCategoryList>();
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProgramScope program(argc, argv, "Kelvo");
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s <out-dir> <humans> <bots> <grid w> <grid h> <step>... [--frames <from> <to>]\n",
                     argv[0]);
        return 2;
    }
    if (!std::getenv("KELVO_GAME_DIR"))
        platform::setProgramFolder(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "bin");
    platform::FontRegistration font(platform::programFolder() / "ENDLESS.TTF", "RuzodirEzizerur");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const int humans = std::atoi(argv[2]), bots = std::atoi(argv[3]);
    const int32_t width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    std::set<int> shots;
    int framesFrom = -1, framesTo = -1, boardSteps = -1;
    std::string surroundings = "flat";
    for (int a = 6; a < argc; ++a) {
        if (std::string(argv[a]) == "--frames" && a + 2 < argc) {
            framesFrom = std::atoi(argv[a + 1]);
            framesTo = std::atoi(argv[a + 2]);
            a += 2;
        } else if (std::string(argv[a]) == "--surroundings" && a + 1 < argc) {
            surroundings = argv[++a];
        } else if (std::string(argv[a]) == "--board" && a + 1 < argc) {
            boardSteps = std::atoi(argv[++a]);
        } else {
            shots.insert(std::atoi(argv[a]));
        }
    }
    constexpr int kMostWait = 300;
    const int last = std::max(shots.empty() ? 0 : *shots.rbegin() + kMostWait, framesTo);

    MenuDatum d = matchDatum(humans, bots, width, height);
    std::vector<records::PlayerRef> players;  // the humans, with their keys
    for (int k = 1; k <= humans; ++k) players.push_back(d.players->item(k));
    std::shared_ptr<engine::IStaticEnvironment> scenery;
    if (surroundings == "desert") scenery = std::make_shared<engine::StaticEnvironmentDes>();
    else if (surroundings == "encloser") scenery = std::make_shared<engine::StaticEnvironmentEncloser>();
    else if (surroundings == "frozen") scenery = std::make_shared<engine::StaticEnvironmentFrozen>();
    else if (surroundings == "volcano") scenery = std::make_shared<engine::StaticEnvironmentVolcano>();
    if (scenery) {
        auto chosen = std::make_shared<records::EnvironmentStr>();
        chosen->initialize(scenery, surroundings);
        d.gameInfo->setEnvironmentStringanizer(chosen);
        d.environmentInfo->add(chosen);
    }
    platform::Randomize(20261214);

    int step = 0, shotsTaken = 0, boardSeen = 0;
    bool stepped = false, boardTaken = boardSteps < 0;
    GameLoader loader([&] {
        auto form = std::make_unique<Form1>();
        // The humans hold their accelerator and steer like a careful player: they turn toward
        // the side with more room when a wall comes near, and now and then for the fun of it.
        form->probes.afterStep = [&](Form1& f) {
            ++step;
            stepped = true;
            const match::Riders& p = f.match()->riders();
            for (int k = 0; k < humans; ++k) {
                const records::CPlayerInfo& r = *players[static_cast<std::size_t>(k)];
                const int32_t i = k + 1;
                if (step == 1) f.keyDown(r.upKey());
                f.keyUp(r.leftKey());
                f.keyUp(r.rightKey());
                if (p.MyState(i) != match::PlayerState::Riding) continue;
                const uint8_t d = p.PD(i);
                const int ahead = room(f.match()->players().arena(), width, height, p.PX(i), p.PZ(i), d, 40);
                const uint8_t left = match::MatchStep::getNewDirection(d, true, false);
                const uint8_t right = match::MatchStep::getNewDirection(d, false, true);
                const int leftRoom = room(f.match()->players().arena(), width, height, p.PX(i), p.PZ(i), left, 40);
                const int rightRoom = room(f.match()->players().arena(), width, height, p.PX(i), p.PZ(i), right, 40);
                const bool whim = (step + 17 * k) % 70 == 0 && std::max(leftRoom, rightRoom) > 25;
                if (ahead < 8 + 2 * p.GetSpeed(i) || whim) f.keyDown(leftRoom > rightRoom ? r.leftKey() : r.rightKey());
            }
        };
        // The screen after the pass that took the step.
        form->probes.afterRender = [&](Form1& f) {
            if (!stepped) return;
            stepped = false;
            // The next picture is due: taken once the match is being played, or after the wait.
            if (shotsTaken < static_cast<int>(shots.size())) {
                const int due = *std::next(shots.begin(), shotsTaken);
                const match::Riders& p = f.match()->riders();
                int ridingHumans = 0, ridingOthers = 0;
                for (int32_t i = 1; i <= p.PNumPlayers(); ++i)
                    if (p.MyState(i) == match::PlayerState::Riding) ++(i <= humans ? ridingHumans : ridingOthers);
                if (step >= due && ((ridingHumans == humans && ridingOthers > 0) || step >= due + kMostWait)) {
                    f.screen().picture().image().save(out + QString("/step%1.png").arg(due, 4, 10, QChar('0')));
                    ++shotsTaken;
                }
            }
            if (!boardTaken) {
                const match::Riders& p = f.match()->riders();
                bool allOnBoard = true;
                for (int32_t i = 1; i <= humans; ++i)
                    allOnBoard = allOnBoard && (p.MyState(i) == match::PlayerState::MatchOver ||
                                                p.MyState(i) == match::PlayerState::GameOver);
                if (allOnBoard && boardSeen++ == boardSteps) {
                    f.screen().picture().image().save(out + "/board.png");
                    boardTaken = true;
                }
            }
            if (step >= framesFrom && step <= framesTo)
                f.screen().picture().image().save(out + QString("/frame%1.png").arg(step - framesFrom, 4, 10, QChar('0')));
            const bool shotsDone = shotsTaken == static_cast<int>(shots.size()) && step >= framesTo;
            if (boardTaken && (step >= last || shotsDone)) f.requestReturnToMenu();
        };
        return std::unique_ptr<GameWindow>(std::move(form));
    });
    loader.loadMenu(1024, 768, d);
    std::printf("%d steps played\n", step);
    program.leave(0);
}
