// The game's mesh reader: any bytes give solids whose faces name only their own points, or
// error 1.
#include "engine3d/MeshIO.h"
#include "platform/Error.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(mesh_game) {
    try {
        const auto solids = kelvo::engine::OrbrinMeshIOClient::parse({data, size}, "fuzz");
        for (const auto& s : solids)
            for (const auto& f : s->Faces())
                for (const int32_t n : f->indices())
                    kelvo::fuzz::require(n >= 1 && n <= s->pointCount(), "a face names a point its solid lacks");
    } catch (const kelvo::Error& e) {
        kelvo::fuzz::require(e.number() == 1, "a damaged mesh raises error 1");
    }
    return 0;
}
