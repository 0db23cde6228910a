// Plays a real match in the game window and saves what the screen shows: pictures at chosen
// simulation steps and, optionally, every other step of a stretch as numbered frames for an
// animation. A picture waits (up to 300 steps) for a step in which every human and at least one
// other rider ride, so that it shows the match being played. Run it on a display (Xvfb for the
// committed screenshots):
//   kelvo_play_screens <out-dir> <humans> <bots> <grid w> <grid h> <shot step>... [--frames <from> <to>]
//                      [--surroundings desert|encloser|flat|frozen|volcano]
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine3d/Scenery.h"
#include "game/match/MatchStep.h"
#include "game/match/PlayerRecord.h"
#include "game/match/PlayersCls.h"
#include "game/play/Form1.h"
#include "game/play/GameLoader.h"
#include "platform/Fonts.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "../tests/game/play/PlayFixture.h"

using namespace kelvo;
using namespace kelvo::play;

namespace {

// Free cells from (x, z) in direction d (1 +z, 2 +x, 3 -z, 4 -x), up to `most`.
int room(const match::PlayersCls& p, int32_t width, int32_t height, int32_t x, int32_t z, uint8_t d, int most) {
    const int dx = d == 2 ? 1 : d == 4 ? -1 : 0, dz = d == 1 ? 1 : d == 3 ? -1 : 0;
    for (int n = 1; n <= most; ++n) {
        const int32_t cx = x + n * dx, cz = z + n * dz;
        if (cx < 0 || cz < 0 || cx > width - 10 || cz > height - 10) return n - 1;
        int16_t kind = 0, owner = 0;
        p.GetColInfo(cx, cz, kind, owner);
        if (kind != match::CellKind::Empty && owner != match::kBlockOwner) return n - 1;  // a wall; power-ups are driven into
    }
    return most;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    int framesFrom = -1, framesTo = -1;
    std::string surroundings = "flat";
    for (int a = 6; a < argc; ++a) {
        if (std::string(argv[a]) == "--frames" && a + 2 < argc) {
            framesFrom = std::atoi(argv[a + 1]);
            framesTo = std::atoi(argv[a + 2]);
            a += 2;
        } else if (std::string(argv[a]) == "--surroundings" && a + 1 < argc) {
            surroundings = argv[++a];
        } else {
            shots.insert(std::atoi(argv[a]));
        }
    }
    constexpr int kMostWait = 300;
    const int last = std::max(shots.empty() ? 0 : *shots.rbegin() + kMostWait, framesTo);

    std::vector<playtest::Rider> riders;
    for (int k = 1; k <= humans; ++k) riders.push_back(playtest::human(k, "Player " + std::to_string(k)));
    for (int k = 1; k <= bots; ++k) riders.push_back(playtest::bot(k, k % 2 + 1));
    MenuDatum d = playtest::makeMenuDatum(riders, 1, 10, width, height);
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

    int step = 0, shotsTaken = 0;
    bool stepped = false;
    GameLoader loader([&] {
        auto form = std::make_unique<Form1>();
        // The humans hold their accelerator and steer like a careful player: they turn toward
        // the side with more room when a wall comes near, and now and then for the fun of it.
        form->afterStep = [&](Form1& f) {
            ++step;
            stepped = true;
            const match::PlayersCls& p = *f.players();
            for (int k = 0; k < humans; ++k) {
                const playtest::Rider& r = riders[static_cast<std::size_t>(k)];
                const int32_t i = k + 1;
                if (step == 1) f.keyDown(r.keys[2]);
                f.keyUp(r.keys[0]);
                f.keyUp(r.keys[1]);
                if (p.MyState(i) != match::PlayerState::Riding) continue;
                const uint8_t d = p.PD(i);
                const int ahead = room(p, width, height, p.PX(i), p.PZ(i), d, 40);
                const uint8_t left = match::MatchStep::getNewDirection(d, true, false);
                const uint8_t right = match::MatchStep::getNewDirection(d, false, true);
                const int leftRoom = room(p, width, height, p.PX(i), p.PZ(i), left, 40);
                const int rightRoom = room(p, width, height, p.PX(i), p.PZ(i), right, 40);
                const bool whim = (step + 17 * k) % 70 == 0 && std::max(leftRoom, rightRoom) > 25;
                if (ahead < 8 + 2 * p.GetSpeed(i) || whim) f.keyDown(leftRoom > rightRoom ? r.keys[0] : r.keys[1]);
            }
        };
        // The screen after the pass that took the step.
        form->afterRender = [&](Form1& f) {
            if (!stepped) return;
            stepped = false;
            // The next picture is due: taken once the match is being played, or after the wait.
            if (shotsTaken < static_cast<int>(shots.size())) {
                const int due = *std::next(shots.begin(), shotsTaken);
                const match::PlayersCls& p = *f.players();
                int ridingHumans = 0, ridingOthers = 0;
                for (int32_t i = 1; i <= p.PNumPlayers(); ++i)
                    if (p.MyState(i) == match::PlayerState::Riding) ++(i <= humans ? ridingHumans : ridingOthers);
                if (step >= due && ((ridingHumans == humans && ridingOthers > 0) || step >= due + kMostWait)) {
                    f.screen().image().save(out + QString("/step%1.png").arg(due, 4, 10, QChar('0')));
                    ++shotsTaken;
                }
            }
            if (step >= framesFrom && step <= framesTo)
                f.screen().image().save(out + QString("/frame%1.png").arg(step - framesFrom, 4, 10, QChar('0')));
            if (step >= last || (shotsTaken == static_cast<int>(shots.size()) && step >= framesTo))
                f.requestReturnToMenu();
        };
        return std::unique_ptr<GameWindow>(std::move(form));
    });
    loader.loadMenu(1024, 768, d.players, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo, d.upgradeInfo,
                    d.environmentInfo);
    std::printf("%d steps played\n", step);
    return 0;
}
