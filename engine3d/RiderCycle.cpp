/*
 * Turns a cycle record's name into a mesh file path, checks that the file is there, and loads its
 * solids into one CycleMesh. The mesh reader is opened once per load. Each solid it returns may be
 * painted with the rider's colour, gets its face hiding set and shares one cull behaviour before
 * it is added.
 */
#include "engine3d/RiderCycle.h"

#include "engine3d/MeshIO.h"
#include "engine3d/Values.h"
#include "platform/Paths.h"

#include <filesystem>

namespace kelvo::engine {

std::string cycleMeshFile(std::string_view recordName) {
    // Either slash counts as a folder, so "bikes/striker" comes back unchanged, while "striker"
    // becomes "\mesh\striker".
    if (recordName.find_first_of("/\\") != std::string_view::npos) return std::string(recordName);
    return "\\mesh\\" + std::string(recordName);
}

bool cycleMeshExists(std::string_view recordName) {
    // The name goes through the mesh reader's cleanFileName before it is resolved against the
    // program path.
    const std::string name = OrbrinMeshIOClient::cleanFileName(cycleMeshFile(recordName));
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    return std::filesystem::is_regular_file(platform::resolveProgramPath(name), ec);
}

std::shared_ptr<CycleMesh> loadRiderCycle(std::string_view recordName, std::optional<uint32_t> colour,
                                          const CycleBehaviour& behaviour) {
    // All solids of this cycle share this one cull behaviour. Without one, a fresh SolidBehavior
    // is made for this call only.
    const auto cull = behaviour.cull ? behaviour.cull : std::make_shared<SolidBehavior>();
    FaceColorSel paint;
    if (colour) {
        auto channels = std::make_shared<std::vector<ObjectRef>>();
        // Shifts 0, 8 and 16 take the lowest byte first, which is red in 0x00BBGGRR. Dividing by
        // 256 turns 0xFF into 255/256 ≈ 0.996, so a channel never reaches 1.
        for (int shift : {0, 8, 16})
            channels->push_back(std::make_shared<CSingle>(static_cast<float>((*colour >> shift) & 0xFF) / 256.0f));
        paint.initialize(channels);
    }
    auto cycle = std::make_shared<CycleMesh>();
    for (const Solid3dRef& solid : OrbrinMeshIOClient().OpenFile(cycleMeshFile(recordName))) {
        if (colour)
            if (const int32_t code = solid->execute(paint, nullptr); code != 0) paint.getErrorMesage(code);
        if (behaviour.sortFaces) {
            // Hiding surfaces on and convexity off is the pair that makes a solid's faces sorted
            // at each draw.
            solid->setHideSurfaces(true);
            solid->setIsConvex(false);
        }
        solid->setSolidBehavior(cull);
        cycle->addSolid(solid);
    }
    return cycle;
}

}  // namespace kelvo::engine
