/*
 * Tests OrbrinMeshIO, which saves and opens lists of Transformed3d items as mesh files. A swept
 * square must save to exactly the bytes the Bytes helper builds. A save-then-open round trip must
 * keep points, corner lists, order numbers and the eight coefficients of each face, while curve
 * points and transformations do not come back. Other tests pin how prepareName normalises file
 * names and how failures behave: failed saves leave an existing file unchanged, while opening a
 * missing or damaged file throws kelvo::Error with a distinct number.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "modeler/core/M3Ops.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

namespace {

// Builds an expected file image; i and f each append four little-endian bytes and return *this so
// calls chain.
class Bytes {
public:
    Bytes& i(int32_t v) {
        for (int k = 0; k < 4; ++k) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    // Writes the float's raw IEEE bits, copied with memcpy, so the expected bytes match exactly
    // rather than by value.
    Bytes& f(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i(static_cast<int32_t>(bits));
    }
    std::vector<uint8_t> data;
};

// The closed unit square swept one unit along +z, capped, default surface.
std::shared_ptr<Transformed3d> extrudedSquare() {
    // Five curve points close the square by repeating the first; Transform(true) sweeps it one
    // unit along z and adds the two caps, and the coefficients set here are the ones the expected
    // bytes repeat.
    auto t = std::make_shared<Transformed3d>();
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}})
        t->AddCurvePoint(x, y, 0);
    Matrix4 m;
    M3Ops::translationMatrix(m, 0, 0, 1);
    t->SetTransformation(m);
    t->Transform(true);
    t->SetAmbientCoefficients(0.5f, 0.5f, 0.5f);
    t->SetDiffuseCoefficients(0.5f, 0.5f, 0.5f);
    t->setSpecularK(0.5f);
    t->setSpecularN(50);
    return t;
}

// An unreadable file yields an empty vector, so comparing against it also catches a missing file.
std::vector<uint8_t> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

}  // namespace

TEST(OrbrinMeshIO, ExtrudedSquareFileIsExact) {
    Bytes want;
    // Solid count 1, then 10 points: each of the 5 curve points gives a near point at z 0 and a
    // far point at z 1, interleaved.
    want.i(1).i(10);
    const float xy[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const auto& p : xy) want.f(p[0]).f(p[1]).f(0).f(p[0]).f(p[1]).f(1);
    // Face count 10: the square's four sides give two triangles each, and the two caps make ten.
    want.i(10);
    int32_t order = 1;
    // Seven 0.5 values (three ambient, three diffuse, the specular coefficient), then the specular
    // exponent 50.
    auto coefficients = [&] {
        for (int k = 0; k < 7; ++k) want.f(0.5f);
        want.f(50);
    };
    // For c = 4, 6, 8, 10 each side gives two triangles; c = 4 yields {1,3,2} and {3,4,2}, odd
    // numbers being near points and even numbers far ones.
    for (int32_t c = 4; c <= 10; c += 2) {
        want.i(order++).i(3).i(c - 3).i(c - 1).i(c - 2);
        coefficients();
        want.i(order++).i(3).i(c - 1).i(c).i(c - 2);
        coefficients();
    }
    // The near cap lists the odd points backwards, the far cap the even points forwards, each with
    // four corners.
    want.i(order++).i(4).i(7).i(5).i(3).i(1);
    coefficients();
    want.i(order++).i(4).i(4).i(6).i(8).i(10);
    coefficients();
    // 8 header bytes, 120 for ten points of three floats, 4 for the face count, 8 triangles of 52
    // bytes and 2 caps of 56 bytes: 8 + 120 + 4 + 416 + 112 = 660.
    ASSERT_EQ(want.data.size(), 660u);

    QTemporaryDir dir;
    const QString path = dir.filePath("square.xqm");
    ASSERT_TRUE(OrbrinMeshIO().saveFile({extrudedSquare()}, path.toStdString()));
    EXPECT_EQ(readFile(path), want.data);
}

TEST(OrbrinMeshIO, RoundTripKeepsEverythingTheFileHolds) {
    auto square = extrudedSquare();
    // Face 3 gets distinct values and order number 42 so a round trip that mixed up faces or
    // fields would show.
    auto& face = *square->getFaces()[3];
    face.AmbientKr = 0.1f;
    face.DiffuseKb = 0.7f;
    face.SpecularK = 0.33f;
    face.SpecularN = 7;
    face.setOrderNumber(42);
    auto loose = std::make_shared<Transformed3d>();
    auto solid = std::make_shared<Solid3d>();
    // Nine floats make three points; the face {1, 3} leaves point 2 unused and has only two
    // corners, and both must survive saving.
    solid->addPoints({1.5f, -2.25f, 3e-7f, 9, 9, 9, 4, 5, 6});  // point 2 belongs to no face
    solid->AddFace({1, 3});  // two corners survive too
    loose->setSolid(solid);

    QTemporaryDir dir;
    std::string name = dir.filePath("both").toStdString();
    OrbrinMeshIO io;
    ASSERT_TRUE(io.saveFile({square, loose}, name));
    const SolidList back = io.OpenFile(name);
    // OpenFile rewrites the caller's name to the prepared one, here with the .xqm extension added.
    EXPECT_EQ(name, dir.filePath("both.xqm").toStdString());
    ASSERT_EQ(back.size(), 2u);
    // The file holds only solids, so loaded items have no curve points or transformations.
    EXPECT_EQ(back[0]->curvePointCount(), 0);
    EXPECT_EQ(back[0]->transformationCount(), 0);

    const SolidList original{square, loose};
    for (std::size_t s = 0; s < 2; ++s) {
        const Solid3d& a = *original[s]->getSolid();
        const Solid3d& b = *back[s]->getSolid();
        ASSERT_EQ(a.pointCount(), b.pointCount());
        for (int32_t k = 1; k <= a.pointCount(); ++k) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(a.pointAt(k).Coord[i], b.pointAt(k).Coord[i]);
            // The file stores three coordinates per point; loading sets the fourth to 1.
            EXPECT_EQ(b.pointAt(k).Coord[3], 1);
        }
        ASSERT_EQ(a.Faces.size(), b.Faces.size());
        for (std::size_t f = 0; f < a.Faces.size(); ++f) {
            const Face3d& x = *a.Faces[f];
            const Face3d& y = *b.Faces[f];
            EXPECT_EQ(x.pointIndex, y.pointIndex);
            EXPECT_EQ(x.getOrderNum(), y.getOrderNum());
            // Each loaded face must point back to the solid it was loaded into.
            EXPECT_EQ(y.getSolidContainer().get(), back[s]->getSolid().get());
            const float xs[8] = {x.AmbientKr, x.AmbientKg, x.AmbientKb, x.DiffuseKr, x.DiffuseKg, x.DiffuseKb, x.SpecularK, x.SpecularN};
            const float ys[8] = {y.AmbientKr, y.AmbientKg, y.AmbientKb, y.DiffuseKr, y.DiffuseKg, y.DiffuseKb, y.SpecularK, y.SpecularN};
            for (int i = 0; i < 8; ++i) EXPECT_EQ(xs[i], ys[i]);
        }
    }
    EXPECT_EQ(back[0]->getFaces()[3]->getOrderNum(), 42);
}

TEST(OrbrinMeshIO, NamePreparation) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"part.XQM", "part.XQM.xqm"},   {"part.xqm", "part.xqm"},       {"  part  ", "part.xqm"},
        {std::string("part\0", 5), "part.xqm"}, {"", ".xqm"},           {"f\xc3\xa9ld/p\tart", "f\xc3\xa9ld/part.xqm"},
    };
    // Per the cases above: an uppercase .XQM is not treated as the extension, surrounding spaces
    // and a trailing NUL are dropped, an empty name still gets .xqm, a tab is removed, and UTF-8
    // letters and the slash are kept.
    for (const Case& c : cases) EXPECT_EQ(OrbrinMeshIO::prepareName(c.in), c.out) << c.in;
    EXPECT_EQ(OrbrinMeshIO().getExtension(), ".xqm");
}

TEST(OrbrinMeshIO, FailuresLeaveFilesAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xqm");
    OrbrinMeshIO io;
    ASSERT_TRUE(io.saveFile({extrudedSquare(), extrudedSquare()}, path.toStdString()));
    const auto before = readFile(path);

    // An item without a solid: false, and the old file is untouched.
    EXPECT_FALSE(io.saveFile({extrudedSquare(), std::make_shared<Transformed3d>()}, path.toStdString()));
    // A null item is refused as well, again without touching the file.
    EXPECT_FALSE(io.saveFile({nullptr}, path.toStdString()));
    auto unloadable = extrudedSquare();
    unloadable->getFaces()[0]->SpecularN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(io.saveFile({unloadable}, path.toStdString()));  // the game would refuse it
    EXPECT_EQ(readFile(path), before);

    // Saving fewer solids replaces the whole file.
    ASSERT_TRUE(io.saveFile({extrudedSquare()}, path.toStdString()));
    // 660 bytes is exactly one extruded square, so the longer two-solid file was replaced whole,
    // not overwritten in place.
    EXPECT_EQ(readFile(path).size(), 660u);
    // An empty list still saves, and opening that file yields no solids rather than an error.
    ASSERT_TRUE(io.saveFile({}, path.toStdString()));
    std::string name = path.toStdString();
    EXPECT_TRUE(io.OpenFile(name).empty());

    // A missing file is reported and not created.
    std::string missing = dir.filePath("missing").toStdString();
    try {
        io.OpenFile(missing);
        ADD_FAILURE() << "opened a missing file";
    } catch (const kelvo::Error& e) {
        // A missing file is reported as number 53, and the check after the try confirms nothing
        // was created.
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));

    // A damaged file is reported as such.
    QFile damaged(dir.filePath("damaged.xqm"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray::fromHex("01000000ffffff7f"));
    damaged.close();
    std::string damagedName = damaged.fileName().toStdString();
    try {
        io.OpenFile(damagedName);
        ADD_FAILURE() << "opened a damaged file";
    } catch (const kelvo::Error& e) {
        // Content that cannot be decoded is reported as number 62, distinct from the missing-file
        // number.
        EXPECT_EQ(e.number(), 62);
    }
}
