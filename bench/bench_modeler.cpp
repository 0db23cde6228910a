// Saving and loading a mesh file of one 20,000-face swept solid.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "modeler/core/OrbrinMeshIO.h"
#include "modeler/core/SweepBuilder.h"

using namespace kelvo::modeler;

namespace {

// A 101-point circle swept through 100 bands: 2 x 100 x 100 = 20,000 triangles.
SolidList bigSolid() {
    // One hundred points on the unit circle in the z = 0 plane, at angles of i/100 of a full turn.
    std::vector<std::array<float, 3>> circle;
    for (int i = 0; i < 100; ++i) {
        const double a = 2 * 3.14159265358979 * i / 100;
        circle.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0});
    }
    ExtrusionValues v;
    v.length = 10;
    v.subdivisions = 25;  // four matrices per step: 100 bands
    v.entries = {{"Rotate", 0, 0, 1}};
    v.capEnds = false;
    auto solid = buildSweptSolid(circle, v);
    return {solid};
}

}  // namespace

static void BM_SaveMesh(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("big.xqm").toStdString();
    const SolidList solids = bigSolid();
    OrbrinMeshIO io;
    for (auto _ : state) {
        // Every pass writes the same path again; a failed save marks the run as an error.
        if (!io.saveFile(solids, path)) state.SkipWithError("save failed");
    }
    // Face count of the saved solid, reported beside the time.
    state.counters["faces"] = static_cast<double>(solids[0]->getFaces().size());
}
BENCHMARK(BM_SaveMesh)->Unit(benchmark::kMillisecond);

static void BM_LoadMesh(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("big.xqm").toStdString();
    OrbrinMeshIO io;
    // Saved once before timing, so each pass measures only the read.
    io.saveFile(bigSolid(), path);
    std::size_t faces = 0;
    for (auto _ : state) {
        // A fresh copy of the path for every call.
        std::string name = path;
        const SolidList loaded = io.OpenFile(name);
        // Reads loaded[0], so this relies on the file yielding at least one solid.
        faces = loaded[0]->getFaces().size();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_LoadMesh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
