#pragma once
// A rider's cycle as the game, the garage and the contact sheet show it: one way to load it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine3d/Mesh.h"

namespace kelvo::engine {

// The mesh file a cycle record names: a plain name ("striker" or "striker.xqm") lies in the
// program's mesh folder, a name with a folder is taken as written. The reader adds the
// extension where it is missing, so records may hold either form.
std::string cycleMeshFile(std::string_view recordName);

// How a loaded cycle's solids behave when drawn: culled by `cull` (a default one when null);
// each solid's faces sorted at every draw (the match's riders) or drawn in file order (the
// garage's turning model).
struct CycleBehaviour {
    std::shared_ptr<SolidBehavior> cull = nullptr;
    bool sortFaces = true;
};

// Whether the mesh file a cycle record names is there (a file without solids is there).
bool cycleMeshExists(std::string_view recordName);

// The cycle of the mesh file, the faces marked for it painted in the rider's colour
// (0x00BBGGRR; none leaves the file's colours). A missing file gives a cycle without solids; a
// damaged one raises as the reader does.
std::shared_ptr<CycleMesh> loadRiderCycle(std::string_view recordName, std::optional<uint32_t> colour,
                                          const CycleBehaviour& behaviour);

}  // namespace kelvo::engine
