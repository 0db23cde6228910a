// The editor's mesh reader takes time and memory in proportion to the file, as the game's does:
// what it holds at its peak stays within 8 times the file's size plus 40 MB (the cost of the most
// solids a file may hold), and files beyond the game's bounds are refused as damaged.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "engine3d/shared/MeshLimits.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "platform/Error.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MeshStress.h"

namespace {

using namespace kelvo::modeler;
using namespace kelvo::testing;

long long bound(long long fileSize) { return 8 * fileSize + (40 << 20); }

void save(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(EditorMeshMemory, PeakAndCopiesStayWithinAMultipleOfTheFile) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } files[] = {
        {"points", meshOfManyPoints(1 << 20)},
        {"solids", meshOfManySolids(kelvo::mesh_limits::kMostSolids)},
        {"faces", meshOfManyFaces(100000)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::string name = dir.filePath("extreme.xqm").toStdString();
        save(name, f.bytes);
        const long long size = (long long)f.bytes.size();
        resetPeakBytes();
        const long long before = g_bytesInUse, allocatedBefore = g_bytesAllocated;
        const SolidList solids = OrbrinMeshIO().OpenFile(name);
        ASSERT_FALSE(solids.empty());
        EXPECT_LE(g_peakBytes - before, bound(size));
        EXPECT_LE(g_bytesAllocated - allocatedBefore, bound(size));
    }
}

TEST(EditorMeshMemory, FilesBeyondTheGamesBoundsAreDamaged) {
    QTemporaryDir dir;
    const std::string solids = dir.filePath("solids.xqm").toStdString();
    save(solids, meshOfManySolids(kelvo::mesh_limits::kMostSolids + 1));
    const std::string large = dir.filePath("large.xqm").toStdString();
    save(large, meshOfManySolids(1));
    std::filesystem::resize_file(large, kelvo::mesh_limits::kLargestFile + 1);  // sparse
    for (std::string name : {solids, large}) {
        try {
            OrbrinMeshIO().OpenFile(name);
            ADD_FAILURE() << name << ": accepted";
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 62) << name;
        }
    }
}

}  // namespace
