#include "records/CycleInfo.h"

#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "platform/io/Ansi.h"
#include "records/DataPaths.h"

namespace kelvo::records {

bool CCycleInfo::setMeshFilename(std::string_view filename) {
    meshFilename_ = platform::io::trimBlanks(filename);
    return true;
}

std::shared_ptr<engine::Mesh> CCycleInfo::getMesh() const {
    const engine::OrbrinMeshIOClient reader;
    const std::string extension = reader.getExtension();
    std::string name = meshFilename_;
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        name += extension;
    auto mesh = std::make_shared<engine::Mesh>();
    for (auto& solid : reader.OpenFile(dataFilePath(name).string())) mesh->addSolid(std::move(solid));
    return mesh;
}

}  // namespace kelvo::records
