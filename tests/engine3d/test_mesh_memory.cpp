// The game's mesh reader takes time and memory in proportion to the file: every point is copied a
// bounded number of times, and what the reader holds at its peak stays within 7 times the file's
// size plus 20 MB (the cost of the most solids a file may hold), whatever the file holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "MeshBytes.h"
#include "engine3d/MeshIO.h"
#include "engine3d/shared/MeshLimits.h"
#include "platform/Error.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MeshStress.h"

namespace {

using namespace kelvo::engine;
using namespace kelvo::testing;

using MeshMemoryTest = TempFolderTest;

long long bound(long long fileSize) { return 7 * fileSize + (20 << 20); }

TEST_F(MeshMemoryTest, PeakAndCopiesStayWithinAMultipleOfTheFile) {
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } files[] = {
        {"points", meshOfManyPoints(1 << 20)},  // 12 MB, past 32 chunks of 32767 points
        {"solids", meshOfManySolids(kelvo::mesh_limits::kMostSolids)},
        {"faces", meshOfManyFaces(100000)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        MeshBytes m;
        m.bytes = f.bytes;
        m.save(dir / "extreme.xqm");
        const long long size = (long long)f.bytes.size();
        resetPeakBytes();
        const long long before = g_bytesInUse, allocatedBefore = g_bytesAllocated;
        const auto solids = OrbrinMeshIOClient().OpenFile((dir / "extreme").string());
        ASSERT_FALSE(solids.empty());
        EXPECT_LE(g_peakBytes - before, bound(size));
        // What was allocated in all bounds the bytes copied: a reader that regrows its points
        // chunk by chunk copies them over and over.
        EXPECT_LE(g_bytesAllocated - allocatedBefore, bound(size));
    }
}

TEST_F(MeshMemoryTest, FilesBeyondTheBoundsAreDamaged) {
    MeshBytes m;
    m.bytes = meshOfManySolids(kelvo::mesh_limits::kMostSolids + 1);
    m.save(dir / "solids.xqm");
    // Sparse: nothing is written, and a reader that read it first would hold all of it.
    m.bytes = meshOfManySolids(1);
    m.save(dir / "large.xqm");
    std::filesystem::resize_file(dir / "large.xqm", kelvo::mesh_limits::kLargestFile + 1);
    for (const char* name : {"solids", "large"}) {
        try {
            OrbrinMeshIOClient().OpenFile((dir / name).string());
            ADD_FAILURE() << name << ": accepted";
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 1) << name;
        }
    }
}

}  // namespace
