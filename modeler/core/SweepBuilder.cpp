/*
 * Turns an outline and extrusion values into a swept solid, moves a built solid's points, copies
 * surface coefficients onto faces and saves solids to one mesh file. buildSweptSolid checks the
 * length and the outline's normal before it hands the profile and its unit normal to sweepProfile.
 */
#include "modeler/core/SweepBuilder.h"

#include <cmath>

#include "modeler/core/M3Ops.h"
#include "modeler/core/OrbrinMeshIO.h"
#include "platform/Error.h"

namespace kelvo::modeler {

Surface Surface::fromColors(uint32_t ambientColor, uint32_t diffuseColor, float specularK, float specularN) {
    Surface s;
    for (int i = 0; i < 3; ++i) {
        // Byte i of the colour is channel i, with red in the low byte: 0x808080 gives 128/255,
        // about 0.502, in each channel, and 0xFF gives red 1 with green and blue 0.
        s.ambient[i] = static_cast<float>((ambientColor >> (8 * i)) & 0xFF) / 255;
        s.diffuse[i] = static_cast<float>((diffuseColor >> (8 * i)) & 0xFF) / 255;
    }
    s.specularK = specularK;
    s.specularN = specularN;
    return s;
}

std::shared_ptr<Transformed3d> buildSweptSolid(const std::vector<std::array<float, 3>>& outline,
                                               const ExtrusionValues& values) {
    Profile profile;
    for (const auto& p : outline) profile.addPointRecord(modelPoint(p[0], p[1], p[2]));
    // An open outline is closed by repeating its first point; a single point, or an outline
    // already ending on its start, gets nothing added.
    if (outline.size() >= 2 && outline.front() != outline.back()) profile.addCPoint(profile.getPoints().front());

    if (values.length == 0) kelvo::raise(5, "buildSweptSolid", "The extrusion length must not be zero.");
    float nx, ny, nz;
    profileNormal(profile, nx, ny, nz);
    if ((nx == 0 && ny == 0 && nz == 0) || !std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz))
        kelvo::raise(5, "buildSweptSolid", "The outline encloses no area.");
    Vector3D normal;
    normal.initializeXYZ(nx, ny, nz);
    normal.normalize();
    return sweepProfile(profile, normal, values);
}

void placeSolid(Transformed3d& solid, const Matrix4& m) {
    const auto& s = solid.getSolid();
    if (!s) return;
    // Only the model coordinates are rewritten, in place. The curve points stay where they were,
    // so a later Transform rebuilds the solid at its unmoved position.
    for (int32_t k = 1; k <= s->pointCount(); ++k) {
        PointRecord& r = s->pointAt(k);
        M3Ops::transformPointAffine(coord(r), m, coord(r));
    }
}

void setFaceSurface(Face3d& face, const Surface& s) {
    face.AmbientKr = s.ambient[0];
    face.AmbientKg = s.ambient[1];
    face.AmbientKb = s.ambient[2];
    face.DiffuseKr = s.diffuse[0];
    face.DiffuseKg = s.diffuse[1];
    face.DiffuseKb = s.diffuse[2];
    face.SpecularK = s.specularK;
    face.SpecularN = s.specularN;
}

void setSurface(Transformed3d& solid, const Surface& surface) {
    // A Transformed3d without a solid yields no faces, so nothing changes.
    for (const auto& face : solid.getFaces()) setFaceSurface(*face, surface);
}

bool saveMeshFile(const SolidList& solids, const std::string& path) { return OrbrinMeshIO().saveFile(solids, path); }

}  // namespace kelvo::modeler
