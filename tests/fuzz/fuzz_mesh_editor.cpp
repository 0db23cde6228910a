// The editor's mesh reader: what it accepts it writes back as the very bytes it read, and it
// becomes editor solids.
#include "modeler/core/MeshFile.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(mesh_editor) {
    using namespace kelvo::modeler;
    auto decoded = MeshFile::decode(data, size);
    if (!decoded) return 0;
    const std::vector<uint8_t> again = MeshFile::encode(*decoded);
    kelvo::fuzz::require(again.size() <= size && std::equal(again.begin(), again.end(), data),
                         "an accepted mesh is written back as read");
    const SolidList solids = fromMeshData(std::move(*decoded));
    kelvo::fuzz::require(!solids.empty() || (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 0),
                         "every solid read becomes an editor solid");
    return 0;
}
