#pragma once
// Building mesh content from code, as the content generator builds the game's
// cycles and logo: the same sweep the editor's extrusion makes, without dialogs.
//
//   using namespace kelvo::modeler;
//   ExtrusionValues v;                       // In / Out / Split, length, subdivisions,
//   v.orientation = ExtrudeOrientation::Split;   // additional transforms, caps
//   v.length = 0.4f;
//   v.subdivisions = 2;
//   v.entries = {{"Scale", 1, 1, 1}, {"Rotate", 0, 0.3f, 0}};  // each divided by the subdivisions
//   auto body = buildSweptSolid({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, v);
//   setSurface(*body, Surface::fromColors(0x808080, 0xC0C0C0, 0.5f, 50));   // every face
//   setFaceSurface(*body->getFaces()[3], Surface::fromColors(0xFF, 0xFF, 0.2f, 10));  // one face
//   placeSolid(*wheel, M3Ops::product(rotation, translation));  // move a built solid
//   saveMeshFile({body, wheel}, "mesh/cycle1.xqm");   // several solids in one file
//
// Solids of any other shape: fill a std::make_shared<Solid3d>() with addPoints and
// AddFace / AddFaceArray (1-based point numbers), then Transformed3d::setSolid.
//
// The outline is a planar polygon in any plane (closed or not; the closing point
// is added); faces face outward for every orientation and sign of the length.
// Faces left at ambient and diffuse 0.5 are the ones the game paints in the
// rider's colour.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modeler/core/Extrusion.h"
#include "modeler/core/Transformed3d.h"

namespace kelvo::modeler {

struct Surface {
    float ambient[3] = {0.5f, 0.5f, 0.5f};
    float diffuse[3] = {0.5f, 0.5f, 0.5f};
    float specularK = 0.5f;
    float specularN = 50;
    // Colours 0x00BBGGRR, each channel / 255 (255 gives exactly 1).
    static Surface fromColors(uint32_t ambientColor, uint32_t diffuseColor, float specularK, float specularN);
};

// Raises kelvo::Error for an outline without area, a zero length or subdivisions
// outside 1..32767.
std::shared_ptr<Transformed3d> buildSweptSolid(const std::vector<std::array<float, 3>>& outline,
                                               const ExtrusionValues& values);
// Moves every point of the built solid by `m` (row vectors, translation in row 4).
void placeSolid(Transformed3d& solid, const Matrix4& m);
void setSurface(Transformed3d& solid, const Surface& surface);
void setFaceSurface(Face3d& face, const Surface& surface);
// Writes the solids, in order, to one mesh file (".xqm" appended when missing).
bool saveMeshFile(const SolidList& solids, const std::string& path);

}  // namespace kelvo::modeler
