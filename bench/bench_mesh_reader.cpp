// The mesh readers at their extremes: a solid of 4,194,304 points (48 MB) against reading the
// same bytes from the file, and the peak memory of a file of many empty solids against its size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine3d/MeshIO.h"
#include "engine3d/shared/MeshLimits.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MeshStress.h"

namespace {

namespace fs = std::filesystem;

// A mesh file written once per process into the temporary folder.
class MeshFile {
public:
    // The path carries the process id, so two runs at once write separate files; size_ is taken
    // from the bytes given, not read back from the disk.
    MeshFile(const char* name, const std::vector<unsigned char>& bytes)
        : path_(fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name + ".xqm")), size_(bytes.size()) {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The two files are function-local statics, so this removal runs at process exit.
    ~MeshFile() { fs::remove(path_); }
    // The path without its extension: the game's reader is handed this form, the editor's reader
    // the full path().
    std::string name() const { return (path_.parent_path() / path_.stem()).string(); }
    const fs::path& path() const { return path_; }
    std::size_t size() const { return size_; }

private:
    fs::path path_;
    std::size_t size_;
};

// Built on the first call and shared by every benchmark that asks for it, so the file is written
// once however many of them run.
const MeshFile& manyPoints() {
    static const MeshFile f("points", kelvo::testing::meshOfManyPoints(4194304));
    return f;
}
const MeshFile& manySolids() {
    static const MeshFile f("solids", kelvo::testing::meshOfManySolids(kelvo::mesh_limits::kMostSolids));
    return f;
}

// The floor for the loaders below: the same bytes read into a fresh buffer on each pass, with the
// allocation included in the time.
void BM_ReadMeshBytes4MPoints(benchmark::State& state) {
    const MeshFile& f = manyPoints();
    for (auto _ : state) {
        std::ifstream in(f.path(), std::ios::binary);
        std::vector<char> bytes(f.size());
        in.read(bytes.data(), std::streamsize(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    // Turns the time into a byte rate, so the loaders' rows compare with this one directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.size()));
}
BENCHMARK(BM_ReadMeshBytes4MPoints)->Unit(benchmark::kMillisecond);

void BM_GameLoadsMesh4MPoints(benchmark::State& state) {
    const MeshFile& f = manyPoints();
    // A new client on each pass, so its construction is timed along with the load.
    for (auto _ : state) benchmark::DoNotOptimize(kelvo::engine::OrbrinMeshIOClient().OpenFile(f.name()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.size()));
}
BENCHMARK(BM_GameLoadsMesh4MPoints)->Unit(benchmark::kMillisecond);

void BM_EditorLoadsMesh4MPoints(benchmark::State& state) {
    const MeshFile& f = manyPoints();
    for (auto _ : state) {
        std::string name = f.path().string();
        benchmark::DoNotOptimize(kelvo::modeler::OrbrinMeshIO().OpenFile(name));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.size()));
}
BENCHMARK(BM_EditorLoadsMesh4MPoints)->Unit(benchmark::kMillisecond);

// Peak heap while loading, as a multiple of the file's size.
template <class Load>
void peakOf(benchmark::State& state, const MeshFile& f, Load load) {
    long long peak = 0;
    for (auto _ : state) {
        resetPeakBytes();
        // Heap held before the load is subtracted, so peak is what the load itself adds; each pass
        // overwrites it, so the last pass is the one reported.
        const long long before = g_bytesInUse;
        load(f);
        peak = g_peakBytes - before;
    }
    state.counters["file_MB"] = double(f.size()) / (1 << 20);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    // For example, a 10 MB file whose load peaks 30 MB above the starting heap gives 3.
    state.counters["peak_per_file_byte"] = double(peak) / double(f.size());
}

void BM_GamePeakManySolids(benchmark::State& state) {
    peakOf(state, manySolids(), [](const MeshFile& f) { kelvo::engine::OrbrinMeshIOClient().OpenFile(f.name()); });
}
BENCHMARK(BM_GamePeakManySolids)->Unit(benchmark::kMillisecond);

void BM_EditorPeakManySolids(benchmark::State& state) {
    peakOf(state, manySolids(), [](const MeshFile& f) {
        std::string name = f.path().string();
        kelvo::modeler::OrbrinMeshIO().OpenFile(name);
    });
}
BENCHMARK(BM_EditorPeakManySolids)->Unit(benchmark::kMillisecond);

void BM_GamePeakMesh4MPoints(benchmark::State& state) {
    peakOf(state, manyPoints(), [](const MeshFile& f) { kelvo::engine::OrbrinMeshIOClient().OpenFile(f.name()); });
}
// One pass only, so a single load of the largest file is measured.
BENCHMARK(BM_GamePeakMesh4MPoints)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
