// A four-rider split screen drawn by the scene pass must be, byte for byte, what the engine's one
// order written out by hand draws: every viewport moves the world under its rider, lights from
// shifted lights fitted to the cycles, sorts trails wall by wall, and a map of every trail seen
// from above is drawn over it. The pictures are also pinned to a checksum taken from the
// hand-written order, so a change inside an object's own steps shows too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Scenery.h"
#include "engine3d/Values.h"
#include "engine3d/VisualTransformer.h"
#include "engine3d/Walls.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "platform/Services.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;
using kelvo::LightSource;
using kelvo::ObjectRef;
using kelvo::platform::Picture;

constexpr int kRiders = 12;
constexpr float kWidth = 300, kHeight = 300;

struct Rider {
    float x, z;  // grid position; the world has it at (-x, -z)
    float heading;
};

// What one viewport's picture is made of.
struct View {
    Matrix4 world, toScreen;
    float eye[3], light[3], eyeDistance;
    int32_t shiftX, shiftZ;
    std::optional<float> countedFaces;
    std::vector<Matrix4> cycleMoves;
};

struct SplitScreen {
    std::shared_ptr<SolidBehavior> behavior = std::make_shared<SolidBehavior>();
    std::shared_ptr<StaticEnvironmentFlat> surroundings = std::make_shared<StaticEnvironmentFlat>();
    std::shared_ptr<GridSolid3D> floor = std::make_shared<GridSolid3D>();
    std::vector<std::shared_ptr<CycleMesh>> cycles;
    std::vector<std::shared_ptr<WallSegment>> trails;
    std::vector<Rider> riders;
    LightList lights;
    VisualTransformerRef carrierTint = std::make_shared<VisualTransformer>();
    Matrix4 mapScreen;

    SplitScreen() {
        kelvo::platform::Randomize(7);
        surroundings->initialize(kWidth, kHeight, 10, "\\MESH\\dc\\murs\\", "\\MESH\\dc\\edifices\\", behavior, 5, 50,
                                 150);
        GridSolid3DYFac flat;
        floor->initialize(0, -10, 30, 0, -10, 30, kelvo::platform::rgb(0, 90, 160), flat, behavior);
        carrierTint->initialize(0x3399CC, 0x3399CC, 0, 1);

        const char* meshes[4] = {"\\mesh\\pathfinder.xqm", "\\mesh\\striker.xqm", "\\mesh\\inferno.xqm",
                                 "\\mesh\\bulwark.xqm"};
        for (int i = 0; i < kRiders; ++i) {
            // Riders gathered round the middle so that every viewport sees cycles and trails near.
            const float x = 70 + float((i * 53) % 160), z = 60 + float((i * 71) % 170);
            riders.push_back({x, z, float(i % 4) * 1.5707964f});

            auto cycle = std::make_shared<CycleMesh>();
            for (const Solid3dRef& solid : OrbrinMeshIOClient().OpenFile(meshes[i % 4])) {
                FaceColorSel paint;
                auto datum = std::make_shared<std::vector<ObjectRef>>();
                for (int c : {40 + 17 * i, 250 - 13 * i, 90 + 11 * i})
                    datum->push_back(std::make_shared<CSingle>(float(c) / 256.0f));
                paint.initialize(datum);
                solid->execute(paint, nullptr);
                solid->setHideSurfaces(true);
                solid->setIsConvex(false);
                solid->setSolidBehavior(behavior);
                cycle->addSolid(solid);
            }
            cycles.push_back(cycle);

            // A zigzag trail of about 150 walls ending at the rider; one rider's is half sunk.
            auto trail = std::make_shared<WallSegment>();
            trail->initialize(kelvo::platform::rgb(40 + 17 * i, 250 - 13 * i, 90 + 11 * i), 3, -(x - 40), -z, behavior);
            float tx = x - 40, tz = z;
            for (int piece = 0; piece < 150; ++piece) {
                if (piece % 2 == 0)
                    tx = std::min(tx + float(1 + piece % 5), kWidth - 20);
                else
                    tz = std::clamp(tz + float(piece % 4 < 2 ? 4 : -4), 20.0f, kHeight - 20);
                trail->addFixedSegment(-tx, -tz);
            }
            trail->setFloatingSegment(-x, -z);
            if (i == 5) trail->lowerWallHeight(1.5f);
            trails.push_back(trail);
        }
        EXPECT_FALSE(cycles.front()->mesh()->solids().empty()) << "the cycle meshes of the program folder";

        // The arena's ten lights and a coloured light over every fourth block, as enhanced lights are.
        const float a = kWidth - 10, b = kHeight - 10;
        const float lx[5] = {-a, 0, -a, 0, a / -2.0f}, lz[5] = {-b, -b, 0, 0, b / -2.0f};
        for (float y : {3.0f, 0.0f})
            for (int k = 0; k < 5; ++k) addLight(lx[k], y, lz[k], 200, 200, 200);
        for (int k = 0; k < 22; ++k)
            addLight(float(-(100 + (k * 41) % 110) - 3), 1, float(-(95 + (k * 29) % 120) - 3), k % 3 == 0 ? 100 : 0,
                     k % 3 == 1 ? 100 : 0, k % 3 == 2 ? 100 : 0);

        // The map's screen: 0.2857 of the picture's height across the arena, in the top right.
        const float s = 384 * 0.2857143f / (kWidth - 10);
        Matrix4 scale, move;
        M3Ops::scaleMatrix(scale, s, -s, 1);
        M3Ops::translationMatrix(move, 512 - (kHeight + 10) * s, (kWidth - 10) * s, 0);
        M3Ops::multiplyMatrix(mapScreen, scale, move);
    }

    void addLight(float x, float y, float z, int16_t r, int16_t g, int16_t b) {
        auto light = std::make_shared<LightSource>();
        light->initialize(x, y, z, r, g, b);
        lights.push_back(light);
    }

    // Rider k's chase view (k from 0); the fourth viewport's rider is respawning.
    View view(int k) const {
        const Rider& me = riders[std::size_t(k)];
        View v;
        M3Ops::translationMatrix(v.world, me.x, 0, me.z);
        for (const Rider& r : riders) {
            Matrix4 turn, move, both;
            M3Ops::rotationMatrixY(turn, r.heading);
            M3Ops::translationMatrix(move, me.x - r.x, 0, me.z - r.z);
            M3Ops::multiplyMatrix(both, turn, move);
            v.cycleMoves.push_back(both);
        }
        const float azimuth = me.heading + 3.1415927f + 0.000314159265f, elevation = 0.2855993f;
        v.eyeDistance = 40;
        M3Ops::sphericalToCartesian(v.eyeDistance, azimuth, elevation, v.eye[0], v.eye[1], v.eye[2]);
        Matrix4 look, scaling, centre, screen;
        M3Ops::lookAtMatrixSpherical(look, 1, v.eyeDistance, elevation, azimuth, 0, 1, 0, 0, 1, 0);
        M3Ops::scaleMatrix(scaling, 64, -64, 1);
        M3Ops::translationMatrix(centre, 256, float(192 + 384 / 3.5), 0);
        M3Ops::multiplyMatrix(screen, scaling, centre);
        M3Ops::multiplyMatrix(v.toScreen, look, screen);
        v.light[0] = 0;
        v.light[1] = 1;
        v.light[2] = 0;
        v.shiftX = int32_t(std::nearbyint(me.x));
        v.shiftZ = int32_t(std::nearbyint(me.z));
        if (k == 3) v.countedFaces = 9;
        return v;
    }

    // What the game does before each viewport: shift the lights, queue the carrier's tint.
    void beforePicture(const View& v) {
        for (const auto& light : lights) light->ShiftLightSource(v.shiftX, v.shiftZ);
        for (const auto& t : trails) t->deQueueVisualTransformer();
        for (const auto& c : cycles) c->deQueueVisualTransformer();
        trails[2]->enQueueVisualTransformer(carrierTint);
        cycles[2]->enQueueVisualTransformer(carrierTint);
    }

    // The riders move on between frames: every trail's floating wall follows.
    void advance() {
        for (std::size_t i = 0; i < riders.size(); ++i) {
            Rider& r = riders[i];
            if (i % 2 == 0)
                r.x += 1.5f;
            else
                r.z -= 1.5f;
            trails[i]->setFloatingSegment(-r.x, -r.z);
        }
    }

    // --- through the scene pass ---------------------------------------------------------------------

    // The pass is told the shift and the carrier's tint as options of the picture; the lights
    // and the tint queues stay as they are.
    void drawWithPass(ScenePass& pass, Picture& pic, const View& v) {
        SceneContent content;
        content.backdrop = {{surroundings, v.world}, {floor, v.world}};
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            content.items.push_back({cycles[i], v.cycleMoves[i], i == 2 ? carrierTint : nullptr});
            content.lightTargets.push_back(cycles[i].get());
        }
        for (std::size_t i = 0; i < trails.size(); ++i)
            content.items.push_back({trails[i], v.world, i == 2 ? carrierTint : nullptr});
        pass.setTarget(pic);
        pass.setView(v.toScreen, v.eye[0], v.eye[1], v.eye[2], v.eyeDistance);
        pass.setLightingEye(v.light[0], v.light[1], v.light[2]);
        pass.setLights(lights);
        pass.setAmbient(200);
        ScenePass::Options options;
        options.lightShift = {v.shiftX, v.shiftZ};
        options.countedFaces = v.countedFaces;
        pass.setOptions(options);
        pass.render(content);
    }

    void drawMapWithPass(ScenePass& pass, Picture& pic) {
        const float saved = behavior->getCullDistance();
        behavior->setCullDistance(kWidth * kHeight * 10);
        SceneContent content;
        // Reset wall by wall; the carrier's trail is drawn in its tint, which the hand-written
        // order takes from the queue.
        for (std::size_t i = 0; i < trails.size(); ++i)
            content.backdrop.push_back({trails[i], std::nullopt, i == 2 ? carrierTint : nullptr});
        float eye[3];
        Matrix4 full;
        mapView(eye, full);
        pass.setTarget(pic);
        pass.setView(full, eye[0], eye[1], eye[2], std::numeric_limits<float>::infinity());
        pass.setLights({});
        pass.setAmbient(200);
        ScenePass::Options options;
        options.useCoord2 = false;
        options.backdropPartByPart = true;  // as the game's map draws
        pass.setOptions(options);
        pass.render(content);
        behavior->setCullDistance(saved);
    }

    void mapView(float* eye, Matrix4& full) const {
        M3Ops::sphericalToCartesian(10, 0, 1.5697963f, eye[0], eye[1], eye[2]);
        Matrix4 look;
        M3Ops::lookAtMatrixSpherical(look, 0, 10, 1.5697963f, 0, 0, 0, 0, 0, 1, 0);
        M3Ops::multiplyMatrix(full, look, mapScreen);
    }

    // --- the same, step by step ----------------------------------------------------------------------

    void drawByHand(Picture& pic, const View& v) {
        beforePicture(v);
        std::vector<std::pair<Object3DRef, const Matrix4*>> backdrop = {{surroundings, &v.world}, {floor, &v.world}};
        std::vector<std::pair<Object3DRef, const Matrix4*>> items;
        for (std::size_t i = 0; i < cycles.size(); ++i) items.push_back({cycles[i], &v.cycleMoves[i]});
        for (const auto& t : trails) items.push_back({t, &v.world});

        auto place = [&](Object3D& o, const Matrix4& move) {
            o.Culled(false);
            o.transform(move, Slot::Coord, Slot::Coord2);
            o.reset();
            o.cull(v.eye[0], v.eye[1], v.eye[2], true);
        };
        for (auto& [o, m] : backdrop) place(*o, *m);
        for (auto& [o, m] : items) place(*o, *m);

        std::vector<Object3DRef> visible;
        for (auto& [o, m] : items) ScenePass::collectVisible(o, visible);
        auto project = [&](Object3D& o) {
            o.transform(v.toScreen, Slot::Coord2, Slot::Trans);
            o.clipEye(v.eyeDistance);
        };
        for (auto& [o, m] : backdrop) project(*o);
        RadixSort sorter;
        sorter.reset(8);
        for (const auto& o : visible) {
            project(*o);
            o->SetZMax();
            sorter.addObject(o, o->zmax());
        }
        std::vector<ObjectRef> sorted;
        sorter.getSortedObjects(sorted);

        for (const auto& light : lights) {
            float nearest = 1e30f, farthest = -1e30f;
            for (const auto& c : cycles) {
                float rmin, rmax;
                c->getRMinRMax(rmin, rmax, light->X, light->Y, light->z);
                if (nearest > rmin) nearest = rmin;
                if (rmax > farthest) farthest = rmax;
            }
            light->Rmin = nearest;
            light->Kdist = farthest - 2 * nearest;
        }

        auto draw = [&](Object3D& o) {
            int32_t r = -1, g = -1, b = -1;
            if (v.countedFaces)
                o.draw(drawWith(pic, lights, 200, v.light[0], v.light[1], v.light[2], true, true, true, r, g, b, v.countedFaces));
            else
                o.draw(drawWith(pic, lights, 200, v.light[0], v.light[1], v.light[2], true, true, true, r, g, b));
            o.reset();
        };
        for (auto& [o, m] : backdrop) draw(*o);
        for (const auto& o : sorted) draw(static_cast<Object3D&>(*o));
    }

    void drawMapByHand(Picture& pic) {
        const float saved = behavior->getCullDistance();
        behavior->setCullDistance(kWidth * kHeight * 10);
        float eye[3];
        Matrix4 full;
        mapView(eye, full);
        for (const auto& t : trails) {
            t->reset();
            t->Culled(false);
            t->cull(eye[0], eye[1], eye[2], false);
        }
        for (const auto& t : trails) {
            t->transform(full, Slot::Coord, Slot::Trans);
            t->clipEye(std::numeric_limits<float>::infinity());
        }
        for (const auto& t : trails) {
            int32_t r = -1, g = -1, b = -1;
            t->draw(drawWith(pic, {}, 200, eye[0], eye[1], eye[2], false, true, false, r, g, b));
            t->reset();
        }
        behavior->setCullDistance(saved);
    }
};

Picture freshViewport() {
    Picture pic(512, 384);
    pic.setBackColor(0);
    pic.setFillStyle(0);
    pic.image().fill(Qt::black);
    return pic;
}

uint64_t fnv1a(const QImage& image, uint64_t h) {
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width() * 4; ++x) h = (h ^ row[x]) * 0x100000001b3ULL;
    }
    return h;
}

int litPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

TEST(SceneExact, FourViewportsDrawWhatTheHandWrittenOrderDraws) {
    SplitScreen scene;
    Picture unused(1, 1);  // the passes are given their target per picture
    ScenePass pass(unused), mapPass(unused);
    uint64_t checksum = 0xcbf29ce484222325ULL;
    int differing = 0;
    for (int frame = 0; frame < 3; ++frame) {
        for (int k = 0; k < 4; ++k) {
            const View v = scene.view(k);
            Picture fast = freshViewport(), byHand = freshViewport();
            scene.drawWithPass(pass, fast, v);
            scene.drawMapWithPass(mapPass, fast);
            scene.drawByHand(byHand, v);
            scene.drawMapByHand(byHand);
            if (fast.image() != byHand.image()) ++differing;
            EXPECT_GT(litPixels(fast.image()), 512 * 384 / 40) << "frame " << frame << ", viewport " << k;
            checksum = fnv1a(fast.image(), checksum);
        }
        scene.advance();
    }
    EXPECT_EQ(differing, 0) << "viewports the pass draws otherwise than the hand-written order";
    // Taken from the hand-written order before the pass had any path of its own.
    EXPECT_EQ(checksum, 0xa2790f71e9c98e3bULL) << std::hex << checksum;
}

}  // namespace
