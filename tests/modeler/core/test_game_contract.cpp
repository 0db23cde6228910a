// What the editor writes, the game loads: the same floats bit for bit, the same
// point numbers and coefficients.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <random>

#include "engine3d/Math3D.h"
#include "engine3d/MeshIO.h"
#include "modeler/core/M3Ops.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "modeler/core/SweepBuilder.h"
#include "platform/Error.h"
#include "tests/modeler/core/SolidChecks.h"

using namespace kelvo::modeler;
using kelvo::modeler::checks::expectOutward;

namespace {

// Reinterprets the float's four bytes as an integer, so comparisons are exact bit for bit. With
// this, -0.0 and 0.0 count as different, and a NaN compares equal to itself, which float == would
// not give.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

// Points are numbered from 1 to pointCount. The counts and coordinates are checked with ASSERT
// because the later indexing depends on them. An ASSERT failure returns only from this helper, not
// from the calling test. The face coefficients use EXPECT, so every differing face gets reported.
void expectSameAsGame(const Solid3d& editor, const kelvo::engine::Solid3d& game, const std::string& what) {
    ASSERT_EQ(editor.pointCount(), game.pointCount()) << what;
    for (int32_t k = 1; k <= editor.pointCount(); ++k)
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(bits(editor.pointAt(k).Coord[i]), bits(game.getPointRecord(k).Coord[i])) << what << " point " << k;
    ASSERT_EQ(editor.Faces.size(), game.Faces().size()) << what;
    for (std::size_t f = 0; f < editor.Faces.size(); ++f) {
        const Face3d& a = *editor.Faces[f];
        const kelvo::engine::Face3d& b = *game.Faces()[f];
        EXPECT_EQ(a.pointIndex, b.indices()) << what;
        // Both arrays list the eight coefficients in the same order, so index i pairs like with
        // like.
        const float as[8] = {a.AmbientKr, a.AmbientKg, a.AmbientKb, a.DiffuseKr, a.DiffuseKg, a.DiffuseKb, a.SpecularK, a.SpecularN};
        const float bs[8] = {b.AmbientKr, b.AmbientKg, b.AmbientKb, b.DiffuseKr, b.DiffuseKg, b.DiffuseKb, b.SpecularK, b.SpecularN};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(bits(as[i]), bits(bs[i])) << what << " face " << f;
    }
}

}  // namespace

// Builds one solid for each of the 27 combinations: three orientations, three lengths (one of them
// negative) and three subdivision values (one of them fractional). All 27 are saved to one file,
// which is then read back by both readers.
TEST(GameContract, ExtrudedSquaresLoadIdenticallyInBothReaders) {
    QTemporaryDir dir;
    const std::vector<std::array<float, 3>> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    SolidList all;
    for (auto orientation : {ExtrudeOrientation::In, ExtrudeOrientation::Out, ExtrudeOrientation::Split}) {
        for (float length : {1.0f, 2.5f, -3.0f}) {
            for (double subdivisions : {1.0, 3.0, 2.5}) {
                ExtrusionValues v;
                v.orientation = orientation;
                v.length = length;
                v.subdivisions = subdivisions;
                auto solid = buildSweptSolid(square, v);
                setSurface(*solid, Surface::fromColors(0x3399CC, 0x102030, 0.25f, 7));
                all.push_back(solid);
            }
        }
    }
    const std::string path = dir.filePath("squares.xqm").toStdString();
    ASSERT_TRUE(saveMeshFile(all, path));

    std::string name = path;
    const SolidList editor = OrbrinMeshIO().OpenFile(name);
    const auto game = kelvo::engine::OrbrinMeshIOClient().OpenFile(path);
    ASSERT_EQ(editor.size(), all.size());
    ASSERT_EQ(game.size(), all.size());
    // Each solid is checked twice against the game reader's copy: once as built in memory and once
    // as read back by the editor. Each editor solid must also face outward. Labels count from 1.
    for (std::size_t s = 0; s < all.size(); ++s) {
        const std::string what = "solid " + std::to_string(s + 1);
        expectSameAsGame(*all[s]->getSolid(), *game[s], what);
        expectSameAsGame(*editor[s]->getSolid(), *game[s], what);
        expectOutward(*editor[s]->getSolid(), what);
    }
}

// A one-triangle mesh encodes to exactly 100 bytes, and the game parser accepts it. Each damaged
// variant must then be refused twice: the editor decoder returns a false result, and the game
// parser throws kelvo::Error.
TEST(GameContract, GameReaderSurvivesWhatTheEditorRefuses) {
    MeshFace face;
    face.orderNumber = 1;
    face.points = {1, 2, 3};
    const MeshData triangle{MeshSolid{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {face}}};
    const auto good = MeshFile::encode(triangle);
    ASSERT_EQ(good.size(), 100u);
    EXPECT_EQ(kelvo::engine::OrbrinMeshIOClient::parse(good, "t").size(), 1u);

    // Copies the good bytes and writes v as four bytes at offset, low byte first. For example,
    // 0x7fffffff at offset 0 gives ff ff ff 7f.
    auto patched = [&](std::size_t offset, uint32_t v) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    // The first variant is the good file cut to its first 50 bytes. Each of the other five
    // overwrites one 32-bit word.
    const std::vector<std::vector<uint8_t>> damaged = {
        {good.begin(), good.begin() + 50}, patched(0, 0x7fffffff), patched(4, 0xffffffff),
        patched(56, 0),                    patched(64, 4),         patched(52, 0x7ffffff0),
    };
    for (const auto& bytes : damaged) {
        EXPECT_FALSE(MeshFile::decode(bytes.data(), bytes.size()));
        EXPECT_THROW(kelvo::engine::OrbrinMeshIOClient::parse(bytes, "t"), kelvo::Error);
    }
}

// The matrix operations the editor takes from engine3d/shared compute what the game's
// renderer computes, bit for bit, on awkward values (wide exponents, signs, aliasing).
TEST(GameContract, SharedMatrixOperationsMatchTheGamesBitForBit) {
    namespace game = kelvo::engine::M3Ops;
    // A fixed seed makes every run draw the same 2000 rounds, so a failure reproduces.
    std::mt19937 random(24);
    std::uniform_real_distribution<float> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-20, 20);
    // A mantissa in [-1, 1) is scaled by 2^e with e in [-20, 20]. Magnitudes therefore reach about
    // 1e6 (2^20), and the smallest exponent gives about 1e-6.
    auto value = [&] { return std::ldexp(mantissa(random), exponent(random)); };
    auto matrix = [&] {
        kelvo::Matrix4 m;
        for (auto& row : m.m)
            for (float& v : row) v = value();
        return m;
    };
    auto expectSame = [](const kelvo::Matrix4& a, const kelvo::Matrix4& b, const char* what) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) ASSERT_EQ(bits(a.m[i][j]), bits(b.m[i][j])) << what << " " << i << j;
    };
    for (int round = 0; round < 2000; ++round) {
        const kelvo::Matrix4 a = matrix(), b = matrix();
        kelvo::Matrix4 ours, theirs;
        M3Ops::multiplyMatrixAffine(ours, a, b);
        game::multiplyMatrixAffine(theirs, a, b);
        expectSame(ours, theirs, "affine product");
        kelvo::Matrix4 inPlace = a;
        // Passes the same matrix as both the output and the first factor. The result must still
        // equal the game's product of the separate a and b, so a must not be overwritten before
        // all of its entries are read.
        M3Ops::multiplyMatrixAffine(inPlace, inPlace, b);
        expectSame(inPlace, theirs, "affine product into its first factor");

        const float p[4] = {value(), value(), value(), value()};
        float q[4], r[4];
        M3Ops::transformPointAffine(p, a, q);
        game::transformPointAffine(p, a, r);
        for (int i = 0; i < 4; ++i) ASSERT_EQ(bits(q[i]), bits(r[i])) << "affine point " << i;

        const float x = value(), y = value(), z = value();
        // Scale and translation are built from the same three random values as the point test.
        M3Ops::scaleMatrix(ours, x, y, z);
        game::scaleMatrix(theirs, x, y, z);
        expectSame(ours, theirs, "scale");
        M3Ops::translationMatrix(ours, x, y, z);
        game::translationMatrix(theirs, x, y, z);
        expectSame(ours, theirs, "translation");
    }
    // The identity is checked once, outside the loop. ours starts value-initialized.
    kelvo::Matrix4 ours = kelvo::Matrix4{}, theirs;
    M3Ops::identityMatrix(ours);
    game::identityMatrix(theirs);
    expectSame(ours, theirs, "identity");
}
