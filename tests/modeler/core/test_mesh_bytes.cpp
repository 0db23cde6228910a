/*
 * Checks the mesh file byte format through MeshFile. A one-triangle mesh is encoded and compared
 * byte for byte with a hex literal, then decoded back. The remaining tests cover four cases:
 * isFinite rejects any NaN or infinite value; an empty mesh encodes to four bytes; decode ignores
 * bytes after a complete stream; and truncated or out-of-range streams make decode return nothing
 * and fill its error text. A last test checks that reading a missing path leaves no file behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "modeler/core/MeshFile.h"

using namespace kelvo::modeler;

namespace {

// Turns loosely written hex into bytes: every non-hex character, such as the spaces grouping
// kTriangleHex, is dropped first, then digits are read in pairs, so an odd trailing digit is
// ignored.
std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// One solid, three points, one triangle: the smallest useful mesh file.
const char* kTriangleHex =
    "01000000 03000000"
    " 00000000 00000000 00000000  0000803f 00000000 00000000  00000000 0000803f 00000000"
    " 01000000  01000000 03000000  01000000 02000000 03000000"
    " 0000003f 0000003f 0000003f  0000803e 0000803e 0000803e  0000003f 00004842";

// Builds the mesh that kTriangleHex spells out; the face's corners are one-based point numbers,
// and the three ambient and three diffuse channels get the same value.
MeshData triangle() {
    MeshFace face;
    face.orderNumber = 1;
    face.points = {1, 2, 3};
    face.ambient[0] = face.ambient[1] = face.ambient[2] = 0.5f;
    face.diffuse[0] = face.diffuse[1] = face.diffuse[2] = 0.25f;
    face.specularK = 0.5f;
    face.specularN = 50;
    return {MeshSolid{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {face}}};
}

// Appends v as four little-endian bytes, lowest byte first, the same order the patched lambda
// below writes.
void put(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

TEST(MeshBytes, OneTriangleFileIsExact) {
    const auto bytes = MeshFile::encode(triangle());
    // Pins the length so a layout change fails here with a clear count before the full byte
    // comparison.
    EXPECT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes, fromHex(kTriangleHex));

    // Decoding the encoder's own output must reproduce the points and every face value checked
    // below.
    const auto back = MeshFile::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].points, triangle()[0].points);
    EXPECT_EQ((*back)[0].faces[0].points, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ((*back)[0].faces[0].specularN, 50.0f);
    EXPECT_EQ((*back)[0].faces[0].diffuse[2], 0.25f);
}

TEST(MeshBytes, OnlyFiniteNumbersAreWritable) {
    auto data = triangle();
    EXPECT_TRUE(MeshFile::isFinite(data));
    // An infinite specular exponent alone is enough to make the whole mesh unwritable.
    data[0].faces[0].specularN = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(MeshFile::isFinite(data));
    data = triangle();
    // A NaN in one coordinate of the second point is refused just as an infinite coefficient is.
    data[0].points[1][2] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(MeshFile::isFinite(data));
}

TEST(MeshBytes, EmptyAndTrailingBytes) {
    const auto empty = MeshFile::encode({});
    // With no solids, only the leading solid count is written: four zero bytes.
    EXPECT_EQ(empty, fromHex("00000000"));
    auto withTail = MeshFile::encode(triangle());
    // Five extra bytes after a complete stream do not make decode fail; it still returns the one
    // solid.
    withTail.insert(withTail.end(), {0xde, 0xad, 0xbe, 0xef, 0x01});
    const auto back = MeshFile::decode(withTail.data(), withTail.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 1u);
}

TEST(MeshBytes, DamagedStreamsAreRefused) {
    const auto good = fromHex(kTriangleHex);
    struct Case { const char* name; std::vector<uint8_t> bytes; bool ok; };
    std::vector<Case> cases;
    // Every cut is shorter than the 100-byte stream, including a cut to zero bytes, so each must
    // be refused.
    for (std::size_t cut : {0u, 3u, 4u, 8u, 50u, 96u, 99u})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut), false});
    // Returns a copy of the good stream with the four bytes at offset replaced by v,
    // little-endian; the offsets below are where the case names say each count, point number or
    // value lies.
    auto patched = [&](std::size_t offset, uint32_t v) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    cases.push_back({"huge solid count", patched(0, 0x7fffffff), false});
    cases.push_back({"negative solid count", patched(0, 0xffffffff), false});
    cases.push_back({"huge point count", patched(4, 0x40000000), false});
    cases.push_back({"negative point count", patched(4, 0x80000000), false});
    cases.push_back({"huge face count", patched(44, 0x10000000), false});
    cases.push_back({"huge index count", patched(52, 0x7ffffff0), false});
    cases.push_back({"negative index count", patched(52, 0xfffffffe), false});
    cases.push_back({"point number 0", patched(56, 0), false});
    cases.push_back({"point number P+1", patched(64, 4), false});
    cases.push_back({"point number negative", patched(60, 0xffffffff), false});
    // The IEEE-754 bit patterns for a quiet NaN and for positive infinity, written over a
    // coordinate and a coefficient.
    cases.push_back({"NaN coordinate", patched(20, 0x7fc00000), false});
    cases.push_back({"infinite coefficient", patched(84, 0x7f800000), false});
    // A two-corner face is damaged geometry but a valid stream.
    std::vector<uint8_t> twoCorners;
    // Hand-built stream: one solid of two points whose six coordinates are zero bits, that is
    // 0.0f; then one face with order 1, two corners 1 and 2, and eight zero coefficients.
    put(twoCorners, 1);
    put(twoCorners, 2);
    for (int i = 0; i < 6; ++i) put(twoCorners, 0);
    put(twoCorners, 1);
    put(twoCorners, 1);
    put(twoCorners, 2);
    put(twoCorners, 1);
    put(twoCorners, 2);
    for (int i = 0; i < 8; ++i) put(twoCorners, 0);
    cases.push_back({"two-corner face", twoCorners, true});

    // Every refused case must also leave a non-empty error message, so the caller can report why.
    for (const Case& c : cases) {
        std::string error;
        const auto result = MeshFile::decode(c.bytes.data(), c.bytes.size(), &error);
        EXPECT_EQ(result.has_value(), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(MeshBytes, ReadingNeverCreatesAFile) {
    QTemporaryDir dir;
    const std::string missing = dir.filePath("missing.xqm").toStdString();
    // readAll on a missing path must fail without creating the file as a side effect, which the
    // next line checks.
    EXPECT_FALSE(MeshFile::readAll(missing));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}
