/*
 * A mesh as a list of solids. Counts, regions and script runs are passed to each solid in turn and
 * their results gathered. Each draw first reorders the solids by their refreshed zmax. Then either
 * every solid draws a rounded face count, or every solid draws under a picture tint that is undone
 * at the end. CycleMesh wraps a mesh draw in solid fill and outline styles.
 */
#include "engine3d/Mesh.h"

#include <algorithm>

#include "engine3d/GDIRegion.h"
#include "engine3d/MeshIO.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"

namespace kelvo::engine {

int32_t Mesh::GetFaceNum() const {
    int32_t n = 0;
    for (const auto& s : parts_) n += s->GetFaceNum();
    return n;
}

std::vector<std::shared_ptr<GDIRegion>> Mesh::getGDIRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                            int regionFillMode) const {
    std::vector<std::shared_ptr<GDIRegion>> out;
    for (const auto& s : parts_) {
        auto regions = s->createRegions(useSortedFaces, excludeCulledFaces, regionFillMode);
        out.insert(out.end(), regions.begin(), regions.end());
    }
    return out;
}

int32_t Mesh::execute(IFaceInit& script, const ObjectRef& additionalDatum) {
    int32_t code = 0;
    // Every solid runs the script, but only the last solid's code is returned; with no solids, the
    // result is 0.
    for (const auto& s : parts_) code = s->execute(script, additionalDatum);
    return code;
}

void Mesh::sortSolids() {
    sorter_.reset(8);
    for (const auto& s : parts_) {
        // Each solid's zmax is recomputed before it is added, so the order reflects the current
        // transform.
        s->SetZMax();
        sorter_.addObject(s, s->zmax());
    }
    sorter_.getSortedObjects(sorted_);
    // The sorted order is written back over parts_, which relies on the sorter returning as many
    // objects as were added.
    for (std::size_t k = 0; k < sorted_.size(); ++k) parts_[k] = std::static_pointer_cast<Solid3d>(sorted_[k]);
    sorted_.clear();
    sorter_.reset(8);
}

bool Mesh::draw(const DrawContext& ctx) {
    sortSolids();
    if (ctx.countedFaces) {
        // The count is rounded, and each solid draws up to that many of its own faces; it is not a
        // total for the mesh. No tint is applied on this path.
        const int32_t faces = nearestLong(*ctx.countedFaces);
        for (const auto& s : parts_) s->drawFaces(ctx, faces);
        return true;
    }
    Picture& pic = ctx.picture();
    // saved is set from the picture before any tint is applied and reapplied after all solids have
    // drawn, so the tint lasts only for this mesh.
    VisualTransformer saved;
    saved.initializePictureBox(pic);
    // A tint from the context takes precedence over the mesh's own first tint.
    if (ctx.tint)
        ctx.tint->transformPictureBox(pic);
    else if (!tints_.empty())
        tints_.front()->transformPictureBox(pic);
    for (const auto& s : parts_) s->draw(ctx);
    saved.transformPictureBox(pic);
    return true;
}

namespace {
// Solid fill and solid outline while `draw` runs; the picture's two styles are put back after.
template <class Draw>
bool withSolidStyles(Picture& pic, Draw draw) {
    const int fillStyle = pic.fillStyle(), drawStyle = pic.drawStyle();
    pic.setFillStyle(platform::vbFSSolid);
    pic.setDrawStyle(platform::vbSolid);
    draw();
    pic.setFillStyle(fillStyle);
    pic.setDrawStyle(drawStyle);
    return true;
}
}  // namespace

bool CycleMesh::draw(const DrawContext& ctx) {
    // The mesh's own result is ignored; CycleMesh always reports true.
    return withSolidStyles(ctx.picture(), [&] { mesh()->draw(ctx); });
}

}  // namespace kelvo::engine
