/*
 * Tests the mesh file reader. Each test builds a file byte by byte with MeshBytes, saves it under
 * the test's temporary folder and opens it with OrbrinMeshIOClient, or parses the bytes directly.
 * The tests check the solids, faces and coefficients read back, how names are cleaned and resolved
 * under the program folder, and that damaged files throw kelvo::Error numbered 1. Cube and
 * tetrahedron geometry from PrimitiveMaker is also checked, along with FaceColorSel's error codes
 * and which faces it paints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "MeshBytes.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Values.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace {

using namespace kelvo::engine;
namespace fs = std::filesystem;

using MeshFileTest = TempFolderTest;

// One solid: a triangle over three points.
MeshBytes triangle(int32_t order = 0) {
    MeshBytes m;
    // Point numbers in a face are 1-based: {1, 2, 3} names the three points just written, and
    // order is stored with the face's coefficients and exponent 5.
    m.i32(1).points({0, 0, 0, 1, 0, 0, 0, 1, 0}).i32(1).face({1, 2, 3}, 0.1f, 0.2f, 0.3f, 0.4f, 5, order);
    return m;
}

TEST_F(MeshFileTest, ReadsSolidsFacesAndCoefficients) {
    MeshBytes m;
    // The second face gives only three coefficients, and a third solid with no points and no faces
    // follows, yet the count of 2 limits the result to two solids.
    m.i32(2).points({0, 0, 0, 1, 0, 0, 0, 1, 0}).i32(2).face({1, 2, 3}, 0.1f, 0.2f, 0.3f, 0.4f, 5).face({3, 2, 1}, 1, 1, 1);
    m.points({}).i32(0);  // a solid with neither points nor faces
    m.save(dir / "two.xqm");
    const auto solids = OrbrinMeshIOClient().OpenFile((dir / "two.xqm").string());
    ASSERT_EQ(solids.size(), 2u);
    ASSERT_EQ(solids[0]->GetFaceNum(), 2);
    // Faces are numbered from 1, so face 1 is the first one written, with indices {1, 2, 3}.
    const auto f = solids[0]->getFace(1);
    EXPECT_EQ(f->indices(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(f->AmbientKr, 0.1f);
    EXPECT_EQ(f->DiffuseKb, 0.3f);
    EXPECT_EQ(f->SpecularK, 0.4f);
    EXPECT_EQ(f->SpecularN, 5.0f);
    EXPECT_EQ(f->container(), solids[0].get());
    // Points are numbered from 1 too: point 2 is (1, 0, 0), so its x coordinate is 1.
    EXPECT_EQ(solids[0]->getPointRecord(2).Coord[0], 1.0f);
    EXPECT_EQ(solids[1]->GetFaceNum(), 0);
}

TEST_F(MeshFileTest, NamesAreCleanedAndMissingFilesGiveNothing) {
    triangle(7).save(dir / "cycle.xqm");
    const std::string base = (dir / "cycle").string();
    OrbrinMeshIOClient reader;
    EXPECT_EQ(reader.getExtension(), ".xqm");
    EXPECT_EQ(reader.OpenFile(base).size(), 1u);
    EXPECT_EQ(reader.OpenFile(base + ".xqm").size(), 1u);
    // Leading spaces and the trailing NULs, tab and space are stripped before the extension is
    // added, so this opens the same file.
    EXPECT_EQ(reader.OpenFile("  " + base + std::string("\0\0\t ", 4)).size(), 1u);
    // The extension test is case-sensitive, so ".xqm" is appended after an upper-case ".XQM".
    EXPECT_EQ(OrbrinMeshIOClient::cleanFileName("a.XQM"), "a.XQM.xqm");

    // A missing file in an existing folder gives an empty result, while a missing folder throws.
    EXPECT_TRUE(reader.OpenFile((dir / "absent").string()).empty());
    EXPECT_FALSE(fs::exists(dir / "absent.xqm"));  // looking never creates the file
    EXPECT_THROW(reader.OpenFile((dir / "no_folder" / "x").string()), kelvo::Error);

    // Order numbers never reach the faces; a read-only file opens.
    triangle(99).save(dir / "other.xqm");
    // With owner read as the only permission, the open must succeed without write access.
    fs::permissions(dir / "other.xqm", fs::perms::owner_read, fs::perm_options::replace);
    const auto a = reader.OpenFile(base), b = reader.OpenFile((dir / "other").string());
    // The files differ only in the order number, 7 against 99, so equal indices show that it has
    // no effect on the faces.
    EXPECT_EQ(a[0]->getFace(1)->indices(), b[0]->getFace(1)->indices());
}

// The game names meshes "<program folder>\mesh\x.xqm" in any letter case, or "\mesh\x.xqm".
TEST_F(MeshFileTest, GameStyleNamesResolveUnderTheProgramFolder) {
    fs::create_directories(dir / "Mesh");
    triangle().save(dir / "Mesh" / "Cycle.xqm");
    kelvo::platform::setProgramFolder(dir);
    OrbrinMeshIOClient reader;
    // The folder is "Mesh" and the file "Cycle.xqm" on disk, so both parts of the name must match
    // regardless of letter case.
    EXPECT_EQ(reader.OpenFile(dir.string() + "\\MESH\\cycle").size(), 1u);
    EXPECT_EQ(reader.OpenFile(dir.string() + "\\mesh\\CYCLE.xqm").size(), 1u);
    // A name starting at "\mesh" with no folder is taken under the program folder set above.
    EXPECT_EQ(reader.OpenFile("\\mesh\\cycle.xqm").size(), 1u);
    EXPECT_TRUE(reader.OpenFile(dir.string() + "\\mesh\\absent").empty());
    // Climbing out of the program folder with ".." throws instead of giving an empty result.
    EXPECT_THROW(reader.OpenFile(dir.string() + "\\mesh\\..\\..\\outside"), kelvo::Error);
    // The program folder is global state, so it is cleared to keep it from leaking into other
    // tests.
    kelvo::platform::setProgramFolder({});
}

TEST(MeshFileNames, AnInstallFolderWithNonAsciiCharactersLoads) {
    // mkdtemp replaces the trailing XXXXXX, and the folder name also holds a two-byte non-ASCII
    // sequence.
    std::string pattern = (fs::temp_directory_path() / "kelvo-\xC3\xA4-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "mesh");
    triangle().save(folder / "mesh" / "cycle.xqm");
    kelvo::platform::setProgramFolder(folder);
    // Only what follows the folder is cleaned.
    EXPECT_EQ(OrbrinMeshIOClient::cleanFileName(folder.string() + "\\mesh\\c\xC3\xA4" "y"),
              folder.string() + "\\mesh\\c  y.xqm");
    // The trailing tab is cleaned off before ".xqm" is added.
    const auto solids = OrbrinMeshIOClient().OpenFile(folder.string() + "\\mesh\\cycle\t");
    kelvo::platform::setProgramFolder({});
    fs::remove_all(folder);
    // The count is checked only after the global folder is reset and the folder removed, so those
    // steps run whatever the result.
    EXPECT_EQ(solids.size(), 1u);
}

TEST_F(MeshFileTest, DamagedFilesFailCleanly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<MeshBytes()> make;
    } cases[] = {
        {"huge solid count", [] { MeshBytes m; m.i32(0x7FFFFFFF); return m; }},
        {"negative solid count", [] { MeshBytes m; m.i32(-1); return m; }},
        {"huge point count", [] { MeshBytes m; m.i32(1).i32(0x40000000); return m; }},
        {"huge face count", [] { MeshBytes m; m.i32(1).points({0, 0, 0}).i32(100000000); return m; }},
        {"huge index count",
         [] { MeshBytes m; m.i32(1).points({0, 0, 0}).i32(1).i32(0).i32(0x7FFFFFF0); return m; }},
        {"point number 0", [] { MeshBytes m; m.i32(1).points({0, 0, 0}).i32(1).face({1, 0, 1}, 1, 1, 1); return m; }},
        {"point number past the points",
         [] { MeshBytes m; m.i32(1).points({0, 0, 0}).i32(1).face({1, 2, 1}, 1, 1, 1); return m; }},
        {"NaN coordinate", [nan] { MeshBytes m; m.i32(1).points({0, nan, 0}).i32(0); return m; }},
        {"NaN coefficient", [nan] { MeshBytes m; m.i32(1).points({0, 0, 0}).i32(1).face({1}, nan, 1, 1); return m; }},
    };
    // A single reader serves every case, so a refused file must leave it able to read the next
    // one.
    OrbrinMeshIOClient reader;
    for (const auto& c : cases) {
        // Each case overwrites the same bad.xqm.
        c.make().save(dir / "bad.xqm");
        try {
            reader.OpenFile((dir / "bad").string());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const kelvo::Error& e) {
            // Every kind of damage reports error number 1.
            EXPECT_EQ(e.number(), 1) << c.what;
        }
    }
    // Every truncation of a good file is refused; the whole file loads.
    const MeshBytes good = triangle();
    // Every proper prefix, from zero bytes up to one byte short, must be refused.
    for (std::size_t length = 0; length < good.bytes.size(); ++length) {
        MeshBytes cut;
        cut.bytes.assign(good.bytes.begin(), good.bytes.begin() + std::ptrdiff_t(length));
        EXPECT_THROW(OrbrinMeshIOClient::parse(cut.bytes, "cut"), kelvo::Error) << length;
    }
    EXPECT_EQ(OrbrinMeshIOClient::parse(good.bytes, "good").size(), 1u);
    // A zero-corner face is legal.
    MeshBytes empty;
    empty.i32(1).points({0, 0, 0}).i32(1).face({}, 1, 1, 1);
    // A face with no indices gives NumPts 0.
    EXPECT_EQ(OrbrinMeshIOClient::parse(empty.bytes, "empty")[0]->getFace(1)->NumPts(), 0);
}

TEST(Primitives, CubeAndTetrahedronGeometry) {
    // Edge 2 centred at the origin puts each corner at ±1, listed in the table's order for points
    // 1 to 8.
    auto cube = PrimitiveMaker::makeCube(0, 0, 0, 2);
    const float corners[8][3] = {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1},
                                 {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}};
    for (int k = 1; k <= 8; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(cube->getPointRecord(k).Coord[c], corners[k - 1][c]);
    EXPECT_EQ(cube->GetFaceNum(), 6);
    // The cube reports hidden surfaces on and IsConvex false.
    EXPECT_TRUE(cube->HideSurfaces());
    EXPECT_FALSE(cube->IsConvex());

    auto tetra = PrimitiveMaker::makeTetrahedron(0, 0, 0, 1);
    // Size 1: point 1 sits at y ≈ 1, point 4 at the same height, and point 2 at y = -1 with x =
    // sqrt(2).
    EXPECT_NEAR(tetra->getPointRecord(1).Coord[1], 1, 1e-6);
    EXPECT_EQ(tetra->getPointRecord(4).Coord[1], tetra->getPointRecord(1).Coord[1]);
    EXPECT_EQ(tetra->getPointRecord(2).Coord[1], -1);
    EXPECT_NEAR(tetra->getPointRecord(2).Coord[0], std::sqrt(2.0), 1e-6);
    EXPECT_EQ(tetra->getFace(1)->DiffuseKr, 1.0f);
}

TEST(FaceColorSel, PaintsOnlyMarkedFacesAndReportsBadData) {
    // Wraps the items in the shared vector that FaceColorSel::initialize takes.
    auto make = [](std::vector<kelvo::ObjectRef> items) {
        return std::make_shared<std::vector<kelvo::ObjectRef>>(std::move(items));
    };
    auto single = [](float v) { return std::make_shared<CSingle>(v); };
    Solid3d s;
    s.addPoints({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Both faces share indices. After DiffuseKb is set to 0.6, plain differs from marked only
    // there, and only marked is expected to take paint.
    auto marked = s.AddFace({1, 2, 3});
    auto plain = s.AddFace({1, 2, 3});
    s.SetAmbientCoefficients(0.5f, 0.5f, 0.5f);
    s.SetDiffuseCoefficients(0.5f, 0.5f, 0.5f);
    plain->DiffuseKb = 0.6f;

    // Each bad datum with its code: null gives 1, two values give 2, a clong among the values
    // gives 3, and a value just above 1 gives 4.
    struct Case {
        std::shared_ptr<std::vector<kelvo::ObjectRef>> datum;
        int32_t code;
    } bad[] = {
        {nullptr, 1},
        {make({single(1), single(0)}), 2},
        {make({single(1), std::make_shared<clong>(3), single(0)}), 3},
        {make({single(0), single(0), single(1.0000001f)}), 4},
    };
    for (const auto& c : bad) {
        FaceColorSel sel;
        sel.initialize(c.datum);
        // execute returns the selector's code, and the marked face keeps its 0.5 after every
        // refused datum.
        EXPECT_EQ(s.execute(sel, nullptr), c.code);
        EXPECT_EQ(marked->AmbientKr, 0.5f);  // nothing changed
        try {
            // If a kelvo::Error is thrown, it must carry the same code and name FaceColSel in its
            // text.
            sel.getErrorMesage(c.code);
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), c.code);
            EXPECT_NE(std::string(e.what()).find("FaceColSel"), std::string::npos);
        }
    }
    FaceColorSel sel;
    // Red 1, green 0, blue 0 set the marked face's ambient red to 1 and diffuse green to 0, while
    // plain stays at 0.5.
    sel.initialize(make({single(1), single(0), single(0)}));
    EXPECT_EQ(s.execute(sel, nullptr), 0);
    EXPECT_EQ(marked->AmbientKr, 1.0f);
    EXPECT_EQ(marked->DiffuseKg, 0.0f);
    EXPECT_EQ(plain->AmbientKr, 0.5f);
}

}  // namespace
