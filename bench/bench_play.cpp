// The game window's rendered pass: every human viewport of a running match rendered (scene, HUD
// and nitro bar, minimap, log) and copied to the screen, measured inside a real match (loaded
// through the game loader, riders riding), beside the time it takes only to clear a frame of
// the same size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "engine3d/Walls.h"
#include "game/match/PlayerRecord.h"
#include "game/match/PlayersCls.h"
#include "game/play/ArenaView.h"
#include "game/play/Form1.h"
#include "game/play/GameLoader.h"
#include "game/play/ViewportPainter.h"
#include "platform/Paths.h"
#include "platform/draw/Picture.h"
#include "../tests/game/play/PlayFixture.h"

namespace {

using namespace kelvo;
using namespace kelvo::play;

// A match whose sounds go nowhere.
class SilentBank final : public SoundBank {
public:
    void addWaveFile(const std::string&) override {}
    int32_t getNumWaveFiles() const override { return 0; }
    void playWaveFile(int32_t, bool) override {}
    void terminate() override {}
};

// Gives every rider a trail of about `walls` pieces: a zigzag in its own lane of the arena.
void growTrails(Form1& form, int32_t width, int32_t height, int walls) {
    const auto& trails = form.arena().walls();
    const int n = static_cast<int>(trails.size());
    for (int i = 0; i < n; ++i) {
        const float lane = 10.0f + (height - 30.0f) * float(i) / float(std::max(n - 1, 1));
        engine::WallSegment& trail = *trails[static_cast<std::size_t>(i)];
        trail.deleteWall();
        trail.setInitialPoint(-10.0f, -lane);
        float x = 10;
        for (int k = 0; k < walls / 2; ++k) {
            x = 10.0f + float((k * 7) % (width - 30));
            trail.addFixedSegment(-x, -lane);
            trail.addFixedSegment(-x, -(lane + ((k & 1) ? 0.0f : 6.0f)));
        }
    }
}

// Runs a match of the riders and times rendered passes once the humans ride.
void renderedPass(benchmark::State& state, std::vector<playtest::Rider> riders, int32_t width, int32_t height,
                  bool enhancedLights, int trailWalls) {
    MenuDatum d = playtest::makeMenuDatum(riders, 1, 100, width, height);
    d.displayInfo->setEnhancedLights(enhancedLights);
    int32_t humans = 0;
    for (const auto& r : riders) humans += r.human;
    GameLoader loader([&] {
        auto form = std::make_unique<Form1>([] { return std::make_unique<SilentBank>(); });
        form->probes.afterStep = [&](Form1& f) {
            for (int32_t i = 1; i <= humans; ++i)
                if (f.match()->riders().MyState(i) != match::PlayerState::Riding) return;
            if (trailWalls > 0) growTrails(f, width, height, trailWalls);
            for (auto _ : state)
                for (int k = 0; k < humans; ++k) f.paintCanvas(k);
            // The pass a player sees: scene, HUD with nitro bar, minimap and log in every viewport.
            for (int k = 0; k < humans; ++k) {
                const ViewportPainter::Parts& parts = f.painter().lastParts(k);
                if (!(parts.scene && parts.hud && parts.miniMap && parts.log))
                    state.SkipWithError("a viewport's pass left out a part");
            }
            state.counters["passes/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
            f.requestReturnToMenu();
        };
        return std::unique_ptr<GameWindow>(std::move(form));
    });
    loader.loadMenu(1024, 768, d);
}

void BM_RenderedPass_1Human3Bots_300x100(benchmark::State& state) {
    renderedPass(state, {playtest::human(1, "Ann"), playtest::bot(1), playtest::bot(2), playtest::bot(3)}, 300, 100,
                 false, 0);
}

void BM_RenderedPass_4Humans32Bots_900x900_EnhancedLights_200Walls(benchmark::State& state) {
    std::vector<playtest::Rider> riders;
    for (int k = 1; k <= 4; ++k) riders.push_back(playtest::human(k, "Human" + std::to_string(k)));
    for (int k = 1; k <= 32; ++k) riders.push_back(playtest::bot(k));
    renderedPass(state, riders, 900, 900, true, 200);
}

void BM_ClearFrame_1024x768(benchmark::State& state) {
    platform::Picture pic(1024, 768);
    for (auto _ : state) {
        pic.image().fill(Qt::black);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}

}  // namespace

BENCHMARK(BM_ClearFrame_1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedPass_1Human3Bots_300x100)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RenderedPass_4Humans32Bots_900x900_EnhancedLights_200Walls)->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!std::getenv("KELVO_GAME_DIR"))
        platform::setProgramFolder(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "bin");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
