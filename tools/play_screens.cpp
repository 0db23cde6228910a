// Plays a real match in the game window and saves what the screen shows: pictures at chosen
// simulation steps and, optionally, every other step of a stretch as numbered frames for an
// animation. Run it on a display (Xvfb for the committed screenshots):
//   kelvo_play_screens <out-dir> <humans> <bots> <grid w> <grid h> <shot step>... [--frames <from> <to>]
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/match/PlayersCls.h"
#include "game/play/Form1.h"
#include "game/play/GameLoader.h"
#include "platform/Fonts.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "../tests/game/play/PlayFixture.h"

using namespace kelvo;
using namespace kelvo::play;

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
    for (int a = 6; a < argc; ++a) {
        if (std::string(argv[a]) == "--frames" && a + 2 < argc) {
            framesFrom = std::atoi(argv[a + 1]);
            framesTo = std::atoi(argv[a + 2]);
            a += 2;
        } else {
            shots.insert(std::atoi(argv[a]));
        }
    }
    const int last = std::max(shots.empty() ? 0 : *shots.rbegin(), framesTo);

    std::vector<playtest::Rider> riders;
    for (int k = 1; k <= humans; ++k) riders.push_back(playtest::human(k, "Player " + std::to_string(k)));
    for (int k = 1; k <= bots; ++k) riders.push_back(playtest::bot(k, k % 2 + 1));
    MenuDatum d = playtest::makeMenuDatum(riders, 1, 10, width, height);
    platform::Randomize(20261214);

    int step = 0;
    bool stepped = false;
    GameLoader loader([&] {
        auto form = std::make_unique<Form1>();
        // The humans hold their accelerator and turn now and then, left and right by turns.
        form->afterStep = [&](Form1& f) {
            ++step;
            stepped = true;
            for (int k = 0; k < humans; ++k) {
                const playtest::Rider& r = riders[static_cast<std::size_t>(k)];
                if (step == 1) f.keyDown(r.keys[2]);
                const int phase = (step + 13 * k) % 45;
                const int16_t turn = (step / 45 + k) % 2 ? r.keys[0] : r.keys[1];
                if (phase == 0) f.keyDown(turn);
                if (phase == 1) f.keyUp(turn);
            }
        };
        // The screen after the pass that took the step.
        form->afterRender = [&](Form1& f) {
            if (!stepped) return;
            stepped = false;
            if (shots.count(step))
                f.screen().image().save(out + QString("/step%1.png").arg(step, 4, 10, QChar('0')));
            if (step >= framesFrom && step <= framesTo)
                f.screen().image().save(out + QString("/frame%1.png").arg(step - framesFrom, 4, 10, QChar('0')));
            if (step >= last) f.requestReturnToMenu();
        };
        return std::unique_ptr<GameWindow>(std::move(form));
    });
    loader.loadMenu(1024, 768, d.players, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo, d.upgradeInfo,
                    d.environmentInfo);
    std::printf("%d steps played\n", step);
    return 0;
}
