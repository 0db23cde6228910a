// A rider's cycle is loaded one way: the record's plain name found in the mesh folder, with or
// without the extension, the marked faces in the rider's colour, the faces sorted or not.
#include <gtest/gtest.h>

#include <filesystem>

#include "MeshBytes.h"
#include "engine3d/RiderCycle.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace {

using namespace kelvo::engine;
namespace fs = std::filesystem;

using RiderCycleTest = TempFolderTest;

// Two solids: a marked triangle (ambient and diffuse 0.5, painted with the rider's colour) and
// an unmarked one.
MeshBytes cycleBytes() {
    MeshBytes m;
    m.i32(2);
    m.points({0, 0, 0, 1, 0, 0, 0, 1, 0}).i32(1).face({1, 2, 3}, 0.5f, 0.5f, 0.5f);
    m.points({0, 0, 1, 1, 0, 1, 0, 1, 1}).i32(1).face({1, 2, 3}, 0.1f, 0.2f, 0.3f);
    return m;
}

TEST_F(RiderCycleTest, PlainNamesLieInTheMeshFolderWithOrWithoutTheExtension) {
    fs::create_directories(dir / "mesh");
    cycleBytes().save(dir / "mesh" / "striker.xqm");
    kelvo::platform::setProgramFolder(dir);
    for (const char* name : {"striker", "striker.xqm", "\\mesh\\striker.xqm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadRiderCycle(name, std::nullopt, {})->mesh()->solids().size(), 2u);
    }
    EXPECT_EQ(cycleMeshFile("striker"), "\\mesh\\striker");
    EXPECT_EQ(cycleMeshFile((dir / "striker.xqm").string()), (dir / "striker.xqm").string());  // taken as written
    // A missing file: a cycle without solids. The extension test is exact: "striker.XQM" is
    // looked for as "striker.XQM.xqm".
    EXPECT_TRUE(loadRiderCycle("absent", 0, {})->mesh()->solids().empty());
    EXPECT_TRUE(loadRiderCycle("striker.XQM", 0, {})->mesh()->solids().empty());
    // A damaged file is the reader's error, passed on.
    MeshBytes damaged;
    damaged.i32(0x7FFFFFFF);
    damaged.save(dir / "mesh" / "bad.xqm");
    EXPECT_THROW(loadRiderCycle("bad", 0, {}), kelvo::Error);
    kelvo::platform::setProgramFolder({});
}

TEST_F(RiderCycleTest, TheMarkedFacesTakeTheRidersColourAndTheSolidsTheBehaviour) {
    cycleBytes().save(dir / "c.xqm");
    const std::string name = (dir / "c.xqm").string();
    auto cull = std::make_shared<SolidBehavior>();
    cull->setCullDistance(42);

    const auto rider = loadRiderCycle(name, kelvo::platform::rgb(255, 128, 0), {.cull = cull});
    const auto& solids = rider->mesh()->solids();
    ASSERT_EQ(solids.size(), 2u);
    const auto marked = solids[0]->getFace(1), unmarked = solids[1]->getFace(1);
    EXPECT_FLOAT_EQ(marked->AmbientKr, 255 / 256.0f);
    EXPECT_FLOAT_EQ(marked->DiffuseKg, 128 / 256.0f);
    EXPECT_FLOAT_EQ(marked->AmbientKb, 0);
    EXPECT_FLOAT_EQ(unmarked->AmbientKr, 0.1f);
    for (const auto& s : solids) {
        EXPECT_TRUE(s->HideSurfaces());
        EXPECT_FALSE(s->IsConvex());
        EXPECT_EQ(s->getSolidBehavior(), cull);
    }

    // The garage's turning model: the file's order and colours, a behaviour of its own.
    const auto asInFile = loadRiderCycle(name, std::nullopt, {.sortFaces = false});
    for (const auto& s : asInFile->mesh()->solids()) {
        EXPECT_FALSE(s->HideSurfaces());
        EXPECT_FLOAT_EQ(s->getSolidBehavior()->getCullDistance(), 190);
    }
    EXPECT_FLOAT_EQ(asInFile->mesh()->solids()[0]->getFace(1)->AmbientKr, 0.5f);
}

}  // namespace
