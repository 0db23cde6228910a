#pragma once
// The mesh file reader, the primitive solids and the face initialisers.
//
// A mesh file (".xqm") is a stream of 4-byte little-endian fields: solid count; per solid the
// point count, x y z per point, the face count; per face an order number (dropped), the index
// count, the 1-based point numbers and eight reals (ambient r g b, diffuse r g b, specular k n).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine3d/Solid3d.h"
#include "platform/Object.h"

namespace kelvo::engine {

class OrbrinMeshIOClient : public Object {
public:
    // The solids of the file, in file order. Past the program folder, characters outside " " to
    // "~" are blanked; blanks are trimmed from the name and ".xqm" appended unless the name ends
    // in it exactly. The name is then found by platform::resolveProgramPath. A file that does
    // not exist gives an empty list; a damaged file (counts or point numbers the bytes cannot
    // hold, non-finite numbers, over 128 MB or 65536 solids) raises error 1, a file that cannot
    // be read error 75 and a name that leaves the program folder error 52. The file is opened
    // read-only. Reading takes time linear in the file's size and at most 7 times its size plus
    // 20 MB of memory.
    std::vector<Solid3dRef> OpenFile(std::string_view filename) const;
    std::string getExtension() const { return ".xqm"; }

    // The solids laid out in `bytes`; raises as OpenFile for a damaged layout.
    static std::vector<Solid3dRef> parse(std::span<const unsigned char> bytes, const std::string& name);
    // The name as OpenFile looks for it.
    static std::string cleanFileName(std::string_view filename);
};

namespace PrimitiveMaker {
// A cube of edge `size` centred on (x, y, z); its faces sort among themselves when drawn.
Solid3dRef makeCube(float x, float y, float z, float size);
// A tetrahedron of edge sqrt(6) size whose base lies at y - 1 and apex 2 size above it.
Solid3dRef makeTetrahedron(float x, float y, float z, float size);
}  // namespace PrimitiveMaker

// Face initialisers run by Solid3d::execute over each face: 0 is success, any other value an
// error code that getErrorMesage turns into a raised error.
class IFaceInit : public Object {
public:
    virtual int32_t execute(Face3d& Face, const ObjectRef& additionalDatum) = 0;
    [[noreturn]] virtual void getErrorMesage(int32_t errorValue) = 0;
    virtual bool initialize(std::shared_ptr<std::vector<ObjectRef>> datum) = 0;
};

// Paints the marked faces (ambient and diffuse all exactly 0.5) in the colour of three CSingle.
class FaceColorSel : public IFaceInit {
public:
    bool initialize(std::shared_ptr<std::vector<ObjectRef>> datum) override {
        datum_ = std::move(datum);
        return false;
    }
    int32_t execute(Face3d& Face, const ObjectRef& additionalDatum) override;
    [[noreturn]] void getErrorMesage(int32_t errorValue) override;

private:
    std::shared_ptr<std::vector<ObjectRef>> datum_;
};

}  // namespace kelvo::engine
