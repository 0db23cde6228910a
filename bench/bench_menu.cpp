// One frame of the 3D main menu at 1024 x 768 on its main page (the page, its sprites, the
// version line), beside the clear of the frame alone, which every frame pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>

#include "game/shell/MenuState.h"
#include "media/Animation.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"

namespace {

using namespace kelvo;

struct MenuOnMainPage {
    MenuOnMainPage() {
        if (!std::getenv("KELVO_GAME_DIR"))
            platform::setProgramFolder(std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin");
        platform::registerFont(platform::programFolder() / "ENDLESS.TTF", "RuzodirEzizerur");
        menu.setPaths();
        menu.ensureDefaults();
        menu.createMenuLights();
        menu.getRenderPicturebox().resize(1024, 768);
        menu.revalidateVisualObjects();
        menu.addNewMenu3D(menu.createMainMenu());
        menu.resetDrawState();  // the page stands whole, as after its appearance
    }
    shell::MenuState menu;
};

MenuOnMainPage& scene() {
    static MenuOnMainPage s;
    return s;
}

void BM_MenuFrame(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.menu.paintRenderPicture());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// A pass with a frame step: camera, page animation, lights, then the paint.
void BM_MenuFrameWithStep(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) {
        s.menu.frameStep();
        benchmark::DoNotOptimize(s.menu.paintRenderPicture());
    }
}
BENCHMARK(BM_MenuFrameWithStep)->Unit(benchmark::kMillisecond);

void BM_FrameClear(benchmark::State& state) {
    platform::Picture& pic = scene().menu.getRenderPicturebox();
    for (auto _ : state) {
        pic.setFillColor(0);
        pic.setFillStyle(0);
        pic.setDrawStyle(5);
        benchmark::DoNotOptimize(pic.rectangle(0, 0, 1025, 769));
        pic.setDrawStyle(0);
    }
}
BENCHMARK(BM_FrameClear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
