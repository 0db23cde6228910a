#pragma once
// The editor's writer and reader of mesh files (".xqm", format in MeshFile.h).
// Saving replaces the target only once the whole stream is on disk; opening is
// read-only, never creates a file, and refuses a damaged stream.
#include <memory>
#include <string>
#include <vector>

#include "modeler/core/MeshFile.h"
#include "modeler/core/Transformed3d.h"

namespace kelvo::modeler {

class OrbrinMeshIO {
public:
    // True when the whole stream was written; false (old file intact) otherwise,
    // also for an item without a solid or a number that is not finite.
    bool saveFile(const SolidList& solids, std::string filename) const;
    // The solids in file order, each holding only its Solid3d. `filename` receives
    // the cleaned name. A missing or damaged file raises kelvo::Error (53 not
    // found, 62 damaged; a file over 128 MB or of more than 65536 solids is damaged).
    SolidList OpenFile(std::string& filename) const;
    std::string getExtension() const { return ".xqm"; }

    // Control characters are removed (other bytes, UTF-8 included, stay), blanks at both ends go,
    // and ".xqm" is appended unless the name already ends in it (case-sensitive).
    static std::string prepareName(const std::string& filename);
};

// The stream's view of editor solids, and back.
MeshData toMeshData(const SolidList& solids);
SolidList fromMeshData(MeshData data);

}  // namespace kelvo::modeler
