#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Solid3d.h"
#include "modeler/core/Trigonometry.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/draw/Picture.h"

using namespace kelvo::modeler;

namespace {

// A unit square in the plane z = 0, wound counter-clockwise seen from +z.
std::shared_ptr<Solid3d> square() {
    auto s = std::make_shared<Solid3d>();
    s->addPoints({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    s->AddFace({1, 2, 3, 4});
    return s;
}

// Screen coordinates set directly, one face per polygon.
std::shared_ptr<Solid3d> screenFaces(const std::vector<std::vector<std::array<float, 3>>>& polygons) {
    auto s = std::make_shared<Solid3d>();
    int32_t next = 1;
    for (const auto& poly : polygons) {
        std::vector<int32_t> idx;
        for (const auto& p : poly) {
            s->addPoints({p[0], p[1], p[2]});
            PointRecord r = s->getPointRecord(next);
            r.Trans[0] = p[0];
            r.Trans[1] = p[1];
            r.Trans[2] = p[2];
            r.Trans[3] = 1;
            s->setPointRecord(next, r);
            idx.push_back(next++);
        }
        s->AddFaceArray(idx);
    }
    return s;
}

kelvo::LightSource light(float x, float y, float z, float intensity) {
    kelvo::LightSource l;
    l.initialize(x, y, z, static_cast<int16_t>(intensity), static_cast<int16_t>(intensity),
                 static_cast<int16_t>(intensity));
    return l;
}

}  // namespace

TEST(Face3d, PointListEditing) {
    Face3d tri;
    for (int32_t n : {1, 2, 3}) tri.addIndex(n);
    EXPECT_FALSE(tri.deletePointIndex(2));
    EXPECT_EQ(tri.pointIndex, (std::vector<int32_t>{1, 2, 3}));

    Face3d quad;
    for (int32_t n : {7, 3, 7, 5}) quad.addIndex(n);
    EXPECT_TRUE(quad.deletePointIndex(7));
    EXPECT_EQ(quad.pointIndex, (std::vector<int32_t>{3, 7, 5}));
    EXPECT_EQ(quad.NumPts, 3);
    EXPECT_FALSE(quad.deletePointIndex(9));

    quad.switchIndexOrientation();
    EXPECT_EQ(quad.pointIndex, (std::vector<int32_t>{5, 7, 3}));
    const auto copy = quad.getIndexCollection();
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0]->getLong(), 5);
    quad.SetPoints({std::make_shared<CLong>(1), std::make_shared<CLong>(2)});
    EXPECT_EQ(quad.NumPts, 2);
    EXPECT_THROW(quad.SetPoints({}), kelvo::Error);
    EXPECT_EQ(CLong(-5).toString(), "-5");
    EXPECT_EQ(CLong().toString(), "0");
}

TEST(Face3d, CullingFollowsOrientation) {
    auto s = square();
    auto& face = *s->Faces[0];
    float nx, ny, nz;
    face.NormalVector(nx, ny, nz);
    EXPECT_EQ(nz, 1);
    face.cull(0.5f, 0.5f, 5);  // eye in front
    EXPECT_FALSE(face.IsCulled);
    face.cull(0.5f, 0.5f, -5);
    EXPECT_TRUE(face.IsCulled);
    face.cull(7, 7, 0);  // eye in the face's plane
    EXPECT_TRUE(face.IsCulled);
    face.switchIndexOrientation();
    face.cull(0.5f, 0.5f, -5);
    EXPECT_FALSE(face.IsCulled);  // assigned, not only set
    face.switchIndexOrientation();

    // A culled face: no transform, depth key 0, no clipping, no distances.
    face.IsCulled = true;
    s->resetTransformedPoints();
    Matrix4 shift;
    M3Ops::translationMatrix(shift, 5, 5, 5);
    face.ApplyFull(shift, false);
    EXPECT_EQ(s->getPointRecord(1).Trans[0], 0);
    EXPECT_EQ(face.zmax(), 0);
    float rmin, rmax;
    face.getRMinRMax(rmin, rmax, 0, 0, 0);
    EXPECT_EQ(rmin, 1e30f);
    EXPECT_EQ(rmax, -1e30f);

    face.IsCulled = false;
    face.ApplyFull(shift, false);
    EXPECT_EQ(face.zmax(), 5);
    face.clipEye(6);
    EXPECT_FALSE(face.IsCulled);
    face.clipEye(5);  // a vertex exactly at the eye distance
    EXPECT_TRUE(face.IsCulled);
    face.IsCulled = false;
    face.getRMinRMax(rmin, rmax, 0, 0, 0);
    EXPECT_EQ(rmin, 0);
    EXPECT_FLOAT_EQ(rmax, std::sqrt(2.0f));

    // Out-of-range point numbers and faces without a solid raise instead of crashing.
    s->AddFace({1, 2, 99});
    EXPECT_THROW(s->Faces[1]->cull(0, 0, 1), kelvo::Error);
    Face3d orphan;
    orphan.addIndex(1);
    EXPECT_THROW(orphan.zmax(), kelvo::Error);
}

TEST(Solid3d, BuildingAndTransformMarks) {
    auto s = std::make_shared<Solid3d>();
    const auto fresh = s->getPoints();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->getRecord().Coord[3], 0);
    EXPECT_EQ(s->GetFaceNum(), 0);
    EXPECT_TRUE(s->SortFaces().empty());

    s->addPoints({1, 2, 3, 4, 5, 6, 7});  // seven reals: two points
    EXPECT_EQ(s->pointCount(), 2);
    const float xyzw[4] = {8, 9, 10, 1};
    s->addPointsArray(xyzw, 4);  // w ignored
    EXPECT_EQ(s->pointCount(), 3);
    EXPECT_EQ(s->getPointRecord(3).Coord[3], 1);
    s->AddFace({1, 2, 3});
    s->AddFace({1, 2, 3});
    EXPECT_EQ(s->AddFace({3, 2, 1})->getOrderNum(), 3);

    Matrix4 shift;
    M3Ops::translationMatrix(shift, 1, 0, 0);
    s->Culled(true);
    s->ApplyFull(shift, false);
    EXPECT_EQ(s->getPointRecord(1).Trans[0], 0);
    s->Culled(false);
    s->ApplyFull(shift, false);
    s->ApplyFull(shift, false);  // shared points move once until the next reset
    EXPECT_EQ(s->getPointRecord(1).Trans[0], 2);
    EXPECT_EQ(s->getPointRecord(3).Trans[0], 9);

    s->CheckVisibility(0, 0, 70, 500);
    EXPECT_TRUE(s->isVisible());
    s->CheckVisibility(0, 0, 71, 71);
    EXPECT_FALSE(s->isVisible());
}

TEST(Solid3d, PaintersOrder) {
    // Separate faces keep their order, after the culled ones (last culled first).
    auto s = screenFaces({{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
                          {{20, 0, 0}, {30, 0, 0}, {20, 10, 0}},
                          {{40, 0, 0}, {50, 0, 0}, {40, 10, 0}},
                          {{60, 0, 0}, {70, 0, 0}, {60, 10, 0}}});
    s->Faces[1]->IsCulled = true;
    s->Faces[3]->IsCulled = true;
    auto order = s->SortFaces();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], s->Faces[3]);
    EXPECT_EQ(order[1], s->Faces[1]);
    EXPECT_EQ(order[2], s->Faces[0]);
    EXPECT_EQ(order[3], s->Faces[2]);

    // A near face over a far one: the far one is drawn first.
    auto overlap = screenFaces({{{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}},
                                {{2, 2, 1}, {8, 2, 1}, {8, 8, 1}, {2, 8, 1}}});
    order = overlap->SortFaces();
    EXPECT_EQ(order[0], overlap->Faces[1]);
    EXPECT_EQ(order[1], overlap->Faces[0]);
    EXPECT_TRUE(overlap->Faces[0]->Obscures(*overlap->Faces[1]));
    EXPECT_TRUE(overlap->Faces[0]->PointInside(5, 5));
    EXPECT_FALSE(overlap->Faces[0]->PointInside(50, 5));

    // Crossing edges 0.005 apart in depth decide nothing; containment then does.
    auto close = screenFaces({{{0, 0, 1.005f}, {10, 0, 1.005f}, {10, 10, 1.005f}, {0, 10, 1.005f}},
                              {{5, -5, 1}, {15, -5, 1}, {15, 5, 1}, {5, 5, 1}}});
    EXPECT_FALSE(close->Faces[0]->Obscures(*close->Faces[1]));
}

// The painter's order written plainly, one pair test after another: the sort must give the
// same order, ties, pulls to the front and the cut-off of cycles included.
FaceList plainPaintersOrder(const Solid3d& s) {
    FaceList out, work;
    for (std::size_t i = s.Faces.size(); i-- > 0;)
        if (s.Faces[i]->IsCulled) out.push_back(s.Faces[i]);
    for (const auto& f : s.Faces)
        if (!f->IsCulled) work.push_back(f);
    struct Box {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    };
    auto box = [](const Face3d& f) {
        Box b;
        f.GetExtent(b.x0, b.x1, b.y0, b.y1, b.z0, b.z1);
        return b;
    };
    std::size_t limit = work.size(), moves = 0;
    while (!work.empty()) {
        const Face3d& P = *work.front();
        const Box p = box(P);
        std::size_t conflict = 0;
        for (std::size_t j = 1; j < work.size() && conflict == 0; ++j) {
            const Box q = box(*work[j]);
            if (q.x1 > p.x0 && q.x0 < p.x1 && q.y1 > p.y0 && q.y0 < p.y1 && q.z0 < p.z1 && !work[j]->IsAbove(P) &&
                !P.IsBelow(*work[j]) && P.Obscures(*work[j]))
                conflict = j;
        }
        if (conflict != 0 && moves < limit) {
            auto q = work[conflict];
            work.erase(work.begin() + std::ptrdiff_t(conflict));
            work.insert(work.begin(), q);
            ++moves;
            continue;
        }
        out.push_back(work.front());
        work.erase(work.begin());
        limit = s.Faces.size();
        moves = 0;
    }
    return out;
}

TEST(Solid3d, PaintersOrderAgreesWithThePlainLoopOnCrowdedFaces) {
    // Tilted quads piled on a small screen: many overlaps, faces pulled to the front and
    // cycles that only the move limit ends; some culled, some with shared corners.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(0, 40), size(3, 15), depth(0, 10), tilt(-0.6f, 0.6f);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::vector<std::array<float, 3>>> polygons;
        const int faces = 5 + round * 3;
        for (int k = 0; k < faces; ++k) {
            const float x = at(rng), y = at(rng), w = size(rng), h = size(rng), z = depth(rng), tx = tilt(rng),
                        ty = tilt(rng);
            auto corner = [&](float u, float v) { return std::array<float, 3>{x + u, y + v, z + tx * u + ty * v}; };
            if (k % 5 == 4)
                polygons.push_back({corner(0, 0), corner(w, 0), corner(0, h)});
            else
                polygons.push_back({corner(0, 0), corner(w, 0), corner(w, h), corner(0, h)});
        }
        auto s = screenFaces(polygons);
        for (int k = 0; k < faces; k += 7) s->Faces[std::size_t(k)]->IsCulled = true;
        const FaceList expected = plainPaintersOrder(*s);
        const FaceList order = s->SortFaces();
        ASSERT_EQ(order.size(), expected.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            ASSERT_EQ(order[k], expected[k]) << "round " << round << ", position " << k;
        EXPECT_EQ(s->SortFaces(), order);  // scratch kept between calls changes nothing
    }
}

// The inside test as a sum of angle steps round the corners, every corner's angle taken.
bool windingSaysInside(const std::vector<std::array<float, 3>>& corners, float x, float y) {
    constexpr float kTwoPi = 6.28318530717958f;
    constexpr float kPi = 3.14159265358979f;
    auto angleOf = [&](const std::array<float, 3>& t) {
        float a = Arctan::arcTan2(t[1] - y, t[0] - x, true);
        if (a < 0) a += kTwoPi;
        return a;
    };
    float previous = angleOf(corners.back()), sum = 0;
    for (const auto& t : corners) {
        const float a = angleOf(t);
        float delta = a - previous;
        if (delta > kPi) delta -= kTwoPi;
        if (delta < -kPi) delta += kTwoPi;
        sum += delta;
        previous = a;
    }
    return std::fabs(sum) > 0.001f;
}

TEST(Face3d, PointInsideAgreesWithTheFullAngleSum) {
    // Points just clear of the face's box and inside it, faces thin and wide, near the largest
    // coordinates the quick answer takes and beyond, with many corners.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    const float spans[] = {2, 50, 4000, 9e4f, 3e5f};
    int inside = 0;
    for (int round = 0; round < 400; ++round) {
        const float span = spans[round % 5];
        const int n = round % 7 == 0 ? 200 : 3 + round % 5;
        std::vector<std::array<float, 3>> corners;
        const float cx = (unit(rng) - 0.5f) * span, cy = (unit(rng) - 0.5f) * span;
        const float rx = span * (round % 3 == 0 ? 1e-5f : unit(rng)) / 2, ry = span * unit(rng) / 2;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * 3.14159265358979 * k / n + unit(rng) * 0.2;
            corners.push_back({cx + rx * float(std::cos(a)), cy + ry * float(std::sin(a)), 0});
        }
        auto s = screenFaces({corners});
        const Face3d& face = *s->Faces[0];
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (const auto& c : corners) {
            x0 = std::min(x0, c[0]), x1 = std::max(x1, c[0]), y0 = std::min(y0, c[1]), y1 = std::max(y1, c[1]);
        }
        const std::vector<std::array<float, 2>> points = {
            {x0 - 1, cy}, {x1 + 1, cy}, {cx, y0 - 1}, {cx, y1 + 1}, {x0 - 1.5f, y1 + 7}, {x1 + 300, y0 - 2},
            {cx, cy}, {x0, y0}, {(x0 + x1) / 2, y1 + 0.5f}, {x0 - 0.25f, cy},
        };
        for (const auto& p : points) {
            const bool expected = windingSaysInside(corners, p[0], p[1]);
            inside += expected;
            ASSERT_EQ(face.PointInside(p[0], p[1]), expected) << "round " << round << " at " << p[0] << ", " << p[1];
        }
    }
    EXPECT_GT(inside, 100);  // the table reaches both answers
}

TEST(Face3d, Shading) {
    auto s = square();
    auto& face = *s->Faces[0];
    face.AmbientKr = face.AmbientKg = face.AmbientKb = 0.5f;
    face.DiffuseKr = face.DiffuseKg = face.DiffuseKb = 1;
    face.SpecularK = 0.5f;
    face.SpecularN = 0;
    LightList none;
    ShadeContext ctx{&none, 50, 0.5f, 0.5f, 10, false};
    EXPECT_EQ(face.shadeNoForceColor(ctx), 25 + 256 * 25 + 65536 * 25);

    // A light in the face's plane or behind it adds nothing.
    LightList side{std::make_shared<kelvo::LightSource>(light(5, 0.5f, 0, 100)),
                   std::make_shared<kelvo::LightSource>(light(0.5f, 0.5f, -5, 100))};
    ctx.lights = &side;
    EXPECT_EQ(face.shadeNoForceColor(ctx), 25 + 256 * 25 + 65536 * 25);

    // Straight above vertex 1, attenuation 1: diffuse 100, specular (n = 0) 100 x 0.5.
    LightList above{std::make_shared<kelvo::LightSource>(light(0, 0, 4, 100))};
    above[0]->Rmin = 4;
    ctx.lights = &above;
    EXPECT_EQ(face.shadeNoForceColor(ctx), 175 + 256 * 175 + 65536 * 175);

    // Base colours clamp per channel.
    ctx.lights = &none;
    face.AmbientKr = face.AmbientKg = face.AmbientKb = 0;
    EXPECT_EQ(face.shadeForceColor(ctx, 300, -20, 0), 255);

    // A degenerate face cannot be shaded; drawing falls back to the ambient colour.
    auto flat = std::make_shared<Solid3d>();
    flat->addPoints({0, 0, 0, 1, 0, 0, 2, 0, 0});
    auto& line = *flat->AddFace({1, 2, 3});
    line.AmbientKr = 1;
    EXPECT_FALSE(line.shadeNoForceColor(ctx));
    EXPECT_EQ(line.ambientColor(ctx, 0, 0, 0), 50);

    // A first vertex on a light cannot be shaded either; a huge ambient coefficient then
    // overflows the fallback as it would the lit colour: error 6, never an unchecked conversion.
    LightList onVertex{std::make_shared<kelvo::LightSource>(light(0, 0, 0, 100))};
    ctx.lights = &onVertex;
    face.AmbientKr = 1e30f;
    EXPECT_FALSE(face.shadeNoForceColor(ctx));
    try {
        face.ambientColor(ctx, 0, 0, 0);
        ADD_FAILURE() << "no overflow";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(Face3d, DrawingRestoresThePicture) {
    kelvo::platform::Picture pic(40, 40);
    pic.setBackColor(0);
    pic.cls();
    auto s = screenFaces({{{5, 5, 0}, {30, 5, 0}, {30, 30, 0}, {5, 30, 0}}});
    auto& face = *s->Faces[0];
    face.AmbientKr = 1;
    pic.setFillStyle(kelvo::platform::vbFSTransparent);
    pic.setDrawStyle(kelvo::platform::vbDot);
    pic.setForeColor(0x123456);
    pic.setFillColor(0x654321);
    LightList none;
    ShadeContext ctx{&none, 100, 0, 0, 10, false};
    face.DrawNoForceColor(pic, ctx, true);  // wire frame: outline in the face colour
    EXPECT_EQ(pic.pixel(5, 15), 100u);
    EXPECT_EQ(pic.pixel(15, 15), 0u);
    EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbFSTransparent);
    EXPECT_EQ(pic.drawStyle(), kelvo::platform::vbDot);
    EXPECT_EQ(pic.foreColor(), 0x123456u);
    EXPECT_EQ(pic.fillColor(), 0x654321u);

    // Filled through the solid (on a solid brush): face colour inside.
    pic.setFillStyle(kelvo::platform::vbFSSolid);
    s->draw(pic, ctx, true, false, -1, 0, 0, 0, 0, 0);
    EXPECT_EQ(pic.pixel(15, 15), 100u);
    // A forced base colour needs all three channels; selected faces use the face colour.
    s->draw(pic, ctx, true, false, 10, 20, 30, 0, 0, 0);
    EXPECT_EQ(pic.pixel(15, 15), kelvo::platform::rgb(110, 20, 30));
    face.setSelected(true);
    s->draw(pic, ctx, true, false, 10, 20, 30, 0, 200, 0);
    EXPECT_EQ(pic.pixel(15, 15), kelvo::platform::rgb(100, 200, 0));

    // Every corner off the picture: not drawn although it covers it.
    pic.cls();
    auto big = screenFaces({{{-10, -10, 0}, {100, -10, 0}, {100, 100, 0}, {-10, 100, 0}}});
    big->Faces[0]->AmbientKr = 1;
    big->draw(pic, ctx, true, false, -1, -1, -1, 0, 0, 0);
    EXPECT_EQ(pic.pixel(20, 20), 0u);
}
