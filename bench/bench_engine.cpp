// The engine's hot paths: one arena frame, the depth sort, and loading a mesh file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/RadixSort.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Scenery.h"
#include "engine3d/Walls.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "platform/Services.h"

namespace {

using namespace kelvo::engine;
namespace fs = std::filesystem;

// Mesh file bytes: `solids` closed prisms of `sides` sides (sides + 2 faces each).
std::vector<unsigned char> prismMeshBytes(int solids, int sides, float radius, float height) {
    // Each integer goes out as four bytes, lowest first, whatever the host's byte order.
    std::vector<unsigned char> out;
    auto i32 = [&](int32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * k)));
    };
    // A float is written as its raw bit pattern, copied into an integer so the bytes are not
    // converted.
    auto f32 = [&](float f) {
        int32_t v;
        std::memcpy(&v, &f, 4);
        i32(v);
    };
    // Every face ends with eight floats: the colour twice, then two fixed values.
    auto coefficients = [&](float r, float g, float b) {
        for (float v : {r, g, b, r, g, b, 0.3f, 8.0f}) f32(v);
    };
    // The file starts with the number of solids; each solid then gives its points and its faces.
    i32(solids);
    for (int s = 0; s < solids; ++s) {
        const float y0 = float(s) * height;
        // Points come as two rings: the bottom ring at y0, then the top ring one height above it.
        i32(2 * sides);
        for (int level = 0; level < 2; ++level)
            for (int k = 0; k < sides; ++k) {
                const double a = 2 * M_PI * k / sides;
                f32(float(radius * std::cos(a)));
                f32(y0 + float(level) * height);
                f32(float(radius * std::sin(a)));
            }
        // One side face per edge of the ring, plus the top and the bottom caps.
        i32(sides + 2);
        // Face numbers start at 1 again in each solid.
        int order = 1;
        for (int k = 0; k < sides; ++k) {
            const int next = (k + 1) % sides;
            i32(order++);
            i32(4);
            // Point indices count from 1: bottom k, top k, top next, bottom next. With 23 sides
            // and k = 22, next wraps to 0, giving 23, 46, 24, 1 and closing the ring.
            for (int p : {k + 1, sides + k + 1, sides + next + 1, next + 1}) i32(p);
            coefficients(0.5f, 0.5f, 0.5f);
        }
        i32(order++);
        i32(sides);
        // The top cap lists its ring backwards and the bottom cap forwards, so the two caps wind
        // in opposite directions.
        for (int k = sides; k >= 1; --k) i32(sides + k);  // top
        coefficients(0.2f, 0.6f, 0.9f);
        i32(order++);
        i32(sides);
        for (int k = 1; k <= sides; ++k) i32(k);  // bottom
        coefficients(0.2f, 0.6f, 0.9f);
    }
    return out;
}

// A fixed arena of 36 cycles with zig-zag trails, four lights and a chase view, drawn either by
// the scene pass or by the hand-written steps.
struct Arena {
    static constexpr int kWidth = 1024, kHeight = 768;
    kelvo::platform::Picture pic{kWidth, kHeight};
    std::shared_ptr<SolidBehavior> behavior = std::make_shared<SolidBehavior>();
    std::shared_ptr<StaticEnvironmentVolcano> surroundings = std::make_shared<StaticEnvironmentVolcano>();
    std::shared_ptr<GridSolid3D> floor = std::make_shared<GridSolid3D>();
    std::vector<std::shared_ptr<CycleMesh>> cycles;
    std::vector<Matrix4> placements;
    std::vector<std::shared_ptr<WallSegment>> trails;
    LightList lights;
    Matrix4 frame;
    float eye[3];
    float eyeDistance;
    RadixSort sorter;
    std::vector<Object3DRef> scene;
    std::vector<kelvo::ObjectRef> sorted;
    int walls = 0;
    ScenePass pass{pic};
    SceneContent content;

    Arena() {
        kelvo::platform::Randomize(5);  // the surroundings' heights: every arena alike
        surroundings->initialize(300, 100, 10, "", "", behavior, 5, 50, 150);
        GridSolid3DYFac flat;
        floor->initialize(0, -10, 30, 0, -10, 10, kelvo::platform::rgb(0, 120, 200), flat, behavior);

        const auto bytes = prismMeshBytes(4, 23, 1.2f, 0.8f);  // 4 x 25 = 100 faces
        // Fixed seeds make two Arenas identical, which the picture comparison in BM_ArenaFrame
        // depends on.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> across(-280, -10), down(-90, -10);
        for (int rider = 0; rider < 36; ++rider) {
            auto cycle = std::make_shared<CycleMesh>();
            // Each rider parses its own copy of the mesh, so placing and transforming one cycle
            // leaves the others' points alone.
            for (const auto& s : OrbrinMeshIOClient::parse(bytes, "cycle")) cycle->addSolid(s);
            cycles.push_back(cycle);
            Matrix4 place;
            M3Ops::translationMatrix(place, across(rng), 0, down(rng));
            placements.push_back(place);

            // A trail of about 83 walls zig-zagging over the floor.
            auto trail = std::make_shared<WallSegment>();
            // The negative samples are flipped to x in 10..280 and z in 10..90; the walls are
            // placed at the negated values, back on the floor's side of the origin.
            float x = -across(rng), z = -down(rng);
            trail->initialize(kelvo::platform::rgb(40 + 5 * rider, 200, 255 - 6 * rider), 0.5f, -x, -z, behavior);
            for (int piece = 0; piece < 83; ++piece) {
                const bool alongX = piece % 2 == 0;
                // Steps are 3 to 9 long; two positive steps are followed by two negative ones.
                // Pieces 0 to 3 move x by +3, z by +4, x by -5 and z by -6.
                const float step = float(3 + piece % 7) * (piece % 4 < 2 ? 1.0f : -1.0f);
                if (alongX)
                    x = std::clamp(x + step, 0.0f, 290.0f);
                else
                    z = std::clamp(z + step, 0.0f, 90.0f);
                trail->addFixedSegment(-x, -z);
            }
            // The total comes from the trail's own wall list, which the counters report.
            walls += int(trail->walls().size());
            trails.push_back(trail);
        }
        // Four white lights, 75 apart along x from 0 to -225.
        for (int k = 0; k < 4; ++k) {
            auto light = std::make_shared<kelvo::LightSource>();
            light->initialize(-75.0f * float(k), 40, -50, 255, 255, 255);
            light->Kdist = 100;
            light->Rmin = 20;
            lights.push_back(light);
        }

        // A chase view from above the arena's middle, as a rider's viewport sees it.
        eye[0] = -150;
        eye[1] = 45;
        eye[2] = 30;
        const float target[3] = {-150, 0, -50};
        Matrix4 view, scale, centre, both;
        M3Ops::lookAtMatrix(view, 1, eye[0], eye[1], eye[2], target[0], target[1], target[2], 0, 1, 0);
        // The eye-to-target distance: the eye is 45 above and 80 in front of the target, so the
        // square root of 8425 is about 91.8.
        eyeDistance = float(std::sqrt(45.0 * 45 + 80.0 * 80));
        // frame combines the view, a 9x scale with y flipped so that up stays up on screen, and a
        // shift to the picture's centre (512, 384).
        M3Ops::scaleMatrix(scale, 9, -9, 1);
        M3Ops::translationMatrix(centre, kWidth / 2.0f, kHeight / 2.0f, 0);
        M3Ops::multiplyMatrix(both, scale, centre);
        M3Ops::multiplyMatrix(frame, view, both);
        pic.setFillStyle(kelvo::platform::vbFSSolid);

        // View, lights and content are set once; each frame only renders.
        pass.setView(frame, eye[0], eye[1], eye[2], eyeDistance);
        pass.setLights(lights);
        const Matrix4 world = Matrix4::identity();
        // The surroundings and the floor form the backdrop at the identity placement; the cycles
        // take their own placements and the trails stay at the identity.
        content.backdrop = {{surroundings, world}, {floor, world}};
        for (std::size_t k = 0; k < cycles.size(); ++k) content.items.push_back({cycles[k], placements[k]});
        for (const auto& t : trails) content.items.push_back({t, world});
    }

    // Everything is placed in the world copy (Coord2) first: culling, the view and the
    // lighting's fade all work on it.
    int drawFrame() {
        // The picture is cleared every frame, so nothing of the previous one stays.
        pic.cls();
        return pass.render(content);
    }

    // The same picture written out step by step: the reference the scene pass is timed against.
    int drawFrameByHand() {
        pic.cls();
        DrawContext ctx;
        ctx.target = &pic;
        ctx.lights = &lights;
        ctx.eyeX = eye[0];
        ctx.eyeY = eye[1];
        ctx.eyeZ = eye[2];
        const Matrix4 world = Matrix4::identity();
        // The scenery is drawn at once, before anything is sorted, so the sorted cycles and walls
        // paint over it.
        surroundings->Culled(false);
        floor->Culled(false);
        for (Object3D* scenery : {static_cast<Object3D*>(surroundings.get()), static_cast<Object3D*>(floor.get())}) {
            scenery->transform(world, Slot::Coord, Slot::Coord2);
            scenery->reset();
            scenery->cull(eye[0], eye[1], eye[2], true);
            scenery->transform(frame, Slot::Coord2, Slot::Trans);
            scenery->clipEye(eyeDistance);
            scenery->draw(ctx);
        }

        scene.clear();
        for (std::size_t k = 0; k < cycles.size(); ++k) {
            // Place the model in the world, then cull and view the placed copy.
            CycleMesh& c = *cycles[k];
            c.Culled(false);
            c.transform(placements[k], Slot::Coord, Slot::Coord2);
            c.resetTransformedPoints();
            c.Culled(false);
            c.cull(eye[0], eye[1], eye[2], true);
            // A culled cycle is neither viewed nor sorted.
            if (c.isCulled()) continue;
            c.transform(frame, Slot::Coord2, Slot::Trans);
            c.clipEye(eyeDistance);
            // SetZMax gives the object its depth key for the sort.
            c.SetZMax();
            scene.push_back(cycles[k]);
        }
        for (const auto& t : trails) {
            t->Culled(false);
            t->transform(world, Slot::Coord, Slot::Coord2);
            t->resetTransformedPoints();
            t->cull(eye[0], eye[1], eye[2], true);
            t->transform(frame, Slot::Coord2, Slot::Trans);
            t->clipEye(eyeDistance);
            t->SetZMax();
            // A trail adds its visible wall segments one by one, so each wall is sorted by its own
            // depth and not the whole trail at one depth.
            t->appendVisibleWallSegments(scene);
        }
        // The sorter starts over every frame.
        sorter.reset(8);
        for (const auto& o : scene) sorter.addObject(o, o->zmax());
        sorter.getSortedObjects(sorted);
        // Objects are drawn in the sorter's order, so the order decides which one covers another.
        for (const auto& o : sorted)
            static_cast<Object3D&>(*o).draw(ctx);
        for (const auto& t : trails) t->resetTransformedPoints();
        // The count covers the cycles that were not culled plus the visible wall segments.
        return int(sorted.size());
    }
};

void BM_ArenaFrame(benchmark::State& state) {
    Arena arena;
    // Saves one frame as an image when the variable names a file.
    if (const char* out = std::getenv("KELVO_BENCH_FRAME_PNG")) {  // to look at the frame
        arena.drawFrame();
        arena.pic.image().save(out);
    }
    // The pass must draw what the hand-written sequence draws, also on the frames after the first.
    Arena reference;
    bool same = true;
    // Three frames, so state carried from one frame to the next would show up as a difference.
    for (int frame = 0; frame < 3; ++frame) {
        arena.drawFrame();
        reference.drawFrameByHand();
        same = same && arena.pic.image() == reference.pic.image();
    }
    // A mismatch skips the case instead of timing a pass that draws something else.
    if (!same) state.SkipWithError("the scene pass draws another picture than the hand-written frame");
    int drawn = 0;
    for (auto _ : state) {
        drawn = arena.drawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["walls"] = arena.walls;
    state.counters["sorted_objects"] = drawn;
    // The face total counts 100 per cycle and two per wall.
    state.counters["faces"] =
        double(arena.surroundings->GetFaceNum() + arena.floor->GetFaceNum() + 36 * 100 + 2 * arena.walls);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond);

void BM_ArenaFrameByHand(benchmark::State& state) {
    Arena arena;
    int drawn = 0;
    for (auto _ : state) {
        drawn = arena.drawFrameByHand();
        benchmark::ClobberMemory();
    }
    state.counters["sorted_objects"] = drawn;
}
BENCHMARK(BM_ArenaFrameByHand)->Unit(benchmark::kMillisecond);

// The cost of clearing alone, which both frame benchmarks include.
void BM_ClearFrame(benchmark::State& state) {
    kelvo::platform::Picture pic(Arena::kWidth, Arena::kHeight);
    for (auto _ : state) {
        pic.cls();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond);

// 10,000 depth keys in [-200, 200) from a fixed seed, the same on every call.
std::vector<float> sortKeys() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> keys(-200, 200);
    std::vector<float> out(10000);
    for (float& k : out) k = keys(rng);
    return out;
}

// Reset, fill and sort every iteration, as a frame does.
void BM_RadixSort10k(benchmark::State& state) {
    const auto keys = sortKeys();
    std::vector<kelvo::ObjectRef> objects;
    for (std::size_t k = 0; k < keys.size(); ++k) objects.push_back(std::make_shared<kelvo::Object>());
    RadixSort sorter;
    std::vector<kelvo::ObjectRef> out;
    for (auto _ : state) {
        sorter.reset(8);
        for (std::size_t k = 0; k < keys.size(); ++k) sorter.addObject(objects[k], keys[k]);
        sorter.getSortedObjects(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RadixSort10k)->Unit(benchmark::kMicrosecond);

// The library's stable sort on the same keys; copying the items back is inside the timed loop.
void BM_StableSort10k(benchmark::State& state) {
    const auto keys = sortKeys();
    std::vector<std::pair<float, kelvo::ObjectRef>> items;
    for (float k : keys) items.emplace_back(k, std::make_shared<kelvo::Object>());
    std::vector<std::pair<float, kelvo::ObjectRef>> work;
    for (auto _ : state) {
        work = items;
        std::stable_sort(work.begin(), work.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_StableSort10k)->Unit(benchmark::kMicrosecond);

// A 20,000-face mesh file: 800 prisms of 25 faces.
const fs::path& bigMeshFile() {
    // The static lambda writes the file once, on first use in the process; later calls return the
    // same path.
    static const fs::path path = [] {
        const fs::path p = fs::temp_directory_path() / "kelvo_bench_20k.xqm";
        const auto bytes = prismMeshBytes(800, 23, 1, 1);
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }();
    return path;
}

// Each iteration opens and parses the whole file again.
void BM_LoadMesh20kFaces(benchmark::State& state) {
    OrbrinMeshIOClient reader;
    for (auto _ : state) {
        auto solids = reader.OpenFile(bigMeshFile().string());
        benchmark::DoNotOptimize(solids.data());
    }
}
BENCHMARK(BM_LoadMesh20kFaces)->Unit(benchmark::kMillisecond);

// Only the raw read of the same bytes, so the load time can be split into reading and parsing.
void BM_ReadMeshBytes20kFaces(benchmark::State& state) {
    const auto size = fs::file_size(bigMeshFile());
    std::vector<char> bytes(size);
    for (auto _ : state) {
        std::ifstream in(bigMeshFile(), std::ios::binary);
        in.read(bytes.data(), std::streamsize(size));
        benchmark::DoNotOptimize(bytes.data());
    }
    // Each solid takes 2,112 bytes (4 + 46 points x 12 + 4 + 23 side faces x 56 + 2 caps x 132),
    // so the file is 800 x 2,112 + 4 = 1,689,604 bytes.
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ReadMeshBytes20kFaces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
