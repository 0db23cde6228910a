// The mesh editor's redraws with a 20,000-face model: all four viewports (what
// every mouse move drew before), a rotating drag's move (its own viewport only), a
// plain move (nothing), beside the time of only clearing the four frames.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <cmath>

#include "modeler/core/SweepBuilder.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/io/SystemDialogs.h"
#include "tests/support/Fakes.h"

using namespace kelvo::modeler;

namespace {

// 100 tubes of 20 sides and 5 bands, 200 faces each, on a 10 x 10 field.
SolidList twentyThousandFaces() {
    SolidList solids;
    for (int i = 0; i < 100; ++i) {
        std::vector<std::array<float, 3>> ring;
        const float cx = static_cast<float>(i % 10) - 4.5f, cz = static_cast<float>(i / 10) - 4.5f;
        for (int k = 0; k < 20; ++k) {
            const double a = 2 * 3.14159265358979 * k / 20;
            ring.push_back({cx + 0.3f * static_cast<float>(std::cos(a)), 0, cz + 0.3f * static_cast<float>(std::sin(a))});
        }
        ExtrusionValues v;
        v.length = 1.5f;
        v.subdivisions = 5;
        v.capEnds = false;
        solids.push_back(buildSweptSolid(ring, v));
    }
    return solids;
}

struct Editor {
    Editor() {
        kelvo::platform::ensureApplication();
        windowHolder = std::make_unique<frmWexa4>();
        frmWexa4& window = *windowHolder;
        kelvo::platform::io::setSystemDialogs(&dialogs);
        const std::string path = dir.filePath("field.xqm").toStdString();
        saveMeshFile(twentyThousandFaces(), path);
        window.resize(1024, 768);
        window.show();
        dialogs.fileAnswers.push_back(path);
        window.findChild<QAction*>("mnuOptionsSetViewportsFourWindows")->trigger();
        window.findChild<QAction*>("mnuFileOpen")->trigger();
        QApplication::processEvents();
    }
    ~Editor() { kelvo::platform::io::setSystemDialogs(nullptr); }
    kelvo::platform::FakeServices fakes;
    kelvo::platform::io::FakeSystemDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<frmWexa4> windowHolder;
};

Editor& editor() {
    static Editor e;
    return e;
}

}  // namespace

static void BM_RedrawFourViewports(benchmark::State& state) {
    frmWexa4& w = *editor().windowHolder;
    std::size_t faces = 0;
    for (const auto& s : w.getSolids()) faces += s->getFaces().size();
    for (auto _ : state) {
        w.view(4).eyeTheta += 0.0025f;  // as a rotating drag does
        w.drawAllViewports();
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawFourViewports)->Unit(benchmark::kMillisecond);

// What a rotating drag's mouse move costs now: the move handler of the fourth viewport with
// the left button held, which draws that viewport alone. Every move drew all four before
// (the row above is that work).
static void BM_RotateDragMove(benchmark::State& state) {
    frmWexa4& w = *editor().windowHolder;
    int step = 0;
    for (auto _ : state) {
        w.picOrtho_MouseMove(3, 1, 0, static_cast<float>(200 + (step & 1)), 200);
        ++step;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RotateDragMove)->Unit(benchmark::kMillisecond);

// A move without a button over a viewport changes no picture and draws nothing.
static void BM_PlainMove(benchmark::State& state) {
    frmWexa4& w = *editor().windowHolder;
    int step = 0;
    for (auto _ : state) {
        w.picOrtho_MouseMove(3, 0, 0, static_cast<float>(200 + (step & 1)), 200);
        ++step;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainMove)->Unit(benchmark::kMicrosecond);

static void BM_ClearFourFrames(benchmark::State& state) {
    frmWexa4& w = *editor().windowHolder;
    for (auto _ : state)
        for (int i = 0; i < frmWexa4::kViewports; ++i) w.picOrtho(i).cls();
    state.counters["pixels"] = static_cast<double>(w.picOrtho(0).width() * w.picOrtho(0).height() * 4);
}
BENCHMARK(BM_ClearFourFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
