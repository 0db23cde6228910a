// Polygon drawing on a 1024 x 768 picture as the engine draws a frame, against merely clearing it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/draw/Picture.h"

namespace {

using kelvo::platform::Picture;

// The frame size; the shape generators keep every corner inside it.
constexpr int kWidth = 1024, kHeight = 768;

// count says how many of the four corners are in use: 3 for triangles, 4 for quads.
struct Shape {
    QPoint corners[4];
    int count;
    uint32_t color;
};

// A triangle with its corners in the `size` square at (x, y), in a random colour.
Shape triangleNear(std::mt19937& random, int x, int y, int size) {
    Shape s{};
    s.count = 3;
    // Each corner lands in x to x + size - 1 and in y to y + size - 1.
    for (int k = 0; k < 3; ++k) s.corners[k] = {x + static_cast<int>(random() % size), y + static_cast<int>(random() % size)};
    // The mask keeps the low 24 bits and leaves the top byte zero.
    s.color = static_cast<uint32_t>(random() & 0xFFFFFF);
    return s;
}

std::vector<Shape> triangles(int n, int size) {
    // A fixed seed, so every run draws the same shapes.
    std::mt19937 random(1);
    std::vector<Shape> out;
    for (int i = 0; i < n; ++i) {
        // Origins stop size short of the edge: with size 16, x is at most 1007, so a corner
        // reaches at most 1022.
        const int x = static_cast<int>(random() % (kWidth - size)), y = static_cast<int>(random() % (kHeight - size));
        out.push_back(triangleNear(random, x, y, size));
    }
    return out;
}

// 36 meshes of about 100 faces each, as the cycles of a full arena: neighbouring faces
// lie close together on screen.
std::vector<Shape> clusteredTriangles(int meshes, int faces, int size) {
    // Centres lie at least 40 from each edge; with faces spread ±20 and size 16, x spans from at
    // least 20 to at most 983 + 19 + 15 = 1017.
    std::mt19937 random(3);
    std::vector<Shape> out;
    for (int m = 0; m < meshes; ++m) {
        const int cx = 40 + static_cast<int>(random() % (kWidth - 80)), cy = 40 + static_cast<int>(random() % (kHeight - 80));
        for (int f = 0; f < faces; ++f) {
            const int x = cx + static_cast<int>(random() % 40) - 20, y = cy + static_cast<int>(random() % 40) - 20;
            out.push_back(triangleNear(random, x, y, size));
        }
    }
    return out;
}

std::vector<Shape> quads(int n) {
    std::mt19937 random(2);
    std::vector<Shape> out;
    for (int i = 0; i < n; ++i) {
        // With x below 700 and w below 300, the right edge stays under 1000; with y below 500 and
        // h below 250, the bottom stays under 750.
        const int x = static_cast<int>(random() % 700), y = static_cast<int>(random() % 500);
        const int w = 150 + static_cast<int>(random() % 150), h = 100 + static_cast<int>(random() % 150);
        // skew pulls the corners off the axes, so the quad is not an upright rectangle.
        const int skew = static_cast<int>(random() % 60);
        out.push_back({{{x + skew, y}, {x + w, y + skew / 2}, {x + w - skew, y + h}, {x, y + h - skew / 3}}, 4, static_cast<uint32_t>(random() & 0xFFFFFF)});
    }
    return out;
}

// Each shape drawn as a lit face is: fill and outline in one colour.
void drawShapes(benchmark::State& state, const std::vector<Shape>& shapes, int drawStyle, int fillStyle) {
    Picture picture(kWidth, kHeight);
    // Styles are set once for the whole run; only the colours change from shape to shape.
    picture.setDrawStyle(drawStyle);
    picture.setFillStyle(fillStyle);
    for (auto _ : state) {
        for (const Shape& s : shapes) {
            picture.setFillColor(s.color);
            picture.setForeColor(s.color);
            picture.polygon(s.corners, s.count);
        }
        // Keeps the drawing from being dropped as unused.
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    // Items are shapes, so the rate reads as shapes per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}

void BM_ClearFrame(benchmark::State& state) {
    Picture picture(kWidth, kHeight);
    for (auto _ : state) {
        picture.image().fill(0xFF000000u);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond);

void BM_SmallTriangles(benchmark::State& state) { drawShapes(state, triangles(10000, 16), 0, 0); }
BENCHMARK(BM_SmallTriangles)->Unit(benchmark::kMillisecond);

// The same 10,000 triangles as above, differing only in draw style 5.
void BM_SmallTrianglesFillOnly(benchmark::State& state) { drawShapes(state, triangles(10000, 16), 5, 0); }
BENCHMARK(BM_SmallTrianglesFillOnly)->Unit(benchmark::kMillisecond);

void BM_ClusteredTriangles(benchmark::State& state) { drawShapes(state, clusteredTriangles(36, 100, 16), 0, 0); }
BENCHMARK(BM_ClusteredTriangles)->Unit(benchmark::kMillisecond);

void BM_LargeQuads(benchmark::State& state) { drawShapes(state, quads(500), 0, 0); }
BENCHMARK(BM_LargeQuads)->Unit(benchmark::kMillisecond);

// The floor and surroundings: outlines only.
void BM_OutlinedQuads(benchmark::State& state) { drawShapes(state, quads(3000), 0, 1); }
BENCHMARK(BM_OutlinedQuads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
