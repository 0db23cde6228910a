/*
 * Converts between the editor's solids (Transformed3d items holding a Solid3d) and the flat
 * MeshData view, and uses that conversion to save and open mesh files. Saving flattens the solids,
 * refuses non-finite numbers, encodes, and hands the bytes to an atomic save. Opening cleans the
 * name, checks the size, reads at most the size limit, decodes, and rebuilds one item per solid.
 * Opening reports trouble by raising kelvo errors; saving turns any exception into false.
 */
#include "modeler/core/OrbrinMeshIO.h"

#include <QFileInfo>

#include "engine3d/shared/MeshLimits.h"
#include "modeler/core/Tokens.h"
#include "platform/Error.h"
#include "platform/io/RecordFile.h"

namespace kelvo::modeler {

std::string OrbrinMeshIO::prepareName(const std::string& filename) {
    // Control characters go before trimming, so " a\tb " becomes " ab " and then "ab".
    std::string name = Tokens::trimSpaces(Tokens::withoutControlCharacters(filename));
    const std::string ext = ".xqm";
    // The length test keeps compare in range for short names: "" becomes ".xqm". Because the match
    // is case-sensitive, "m.XQM" becomes "m.XQM.xqm".
    if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) name += ext;
    return name;
}

MeshData toMeshData(const SolidList& solids) {
    MeshData data;
    data.reserve(solids.size());
    for (const auto& item : solids) {
        // saveFile catches this raise and returns false.
        if (!item || !item->getSolid()) kelvo::raise(91, "OrbrinMeshIO.saveFile", "A solid to save is missing.");
        const Solid3d& solid = *item->getSolid();
        MeshSolid out;
        out.points.reserve(static_cast<std::size_t>(solid.pointCount()));
        // Points run from 1 to pointCount, the same 1-based numbers that faces store.
        for (int32_t k = 1; k <= solid.pointCount(); ++k) {
            const float* c = coord(solid.pointAt(k));
            out.points.push_back({c[0], c[1], c[2]});
        }
        out.faces.reserve(solid.Faces.size());
        for (const auto& f : solid.Faces) {
            MeshFace face;
            face.orderNumber = f->getOrderNum();
            // Point numbers are copied as they stand and are not checked against the point count
            // here.
            face.points = f->pointIndex;
            face.ambient[0] = f->AmbientKr;
            face.ambient[1] = f->AmbientKg;
            face.ambient[2] = f->AmbientKb;
            face.diffuse[0] = f->DiffuseKr;
            face.diffuse[1] = f->DiffuseKg;
            face.diffuse[2] = f->DiffuseKb;
            face.specularK = f->SpecularK;
            face.specularN = f->SpecularN;
            out.faces.push_back(std::move(face));
        }
        data.push_back(std::move(out));
    }
    return data;
}

SolidList fromMeshData(MeshData data) {
    SolidList result;
    result.reserve(data.size());
    std::vector<float> coords;
    for (MeshSolid& in : data) {
        auto solid = std::make_shared<Solid3d>();
        coords.clear();
        // coords is reused for every solid, so its buffer grows only to the largest solid.
        coords.reserve(in.points.size() * 3);
        for (const auto& p : in.points) coords.insert(coords.end(), p.begin(), p.end());
        // Each solid's stream copy goes as soon as it is converted, to keep the peak low.
        std::vector<std::array<float, 3>>().swap(in.points);
        solid->addPointsArray(coords.data(), coords.size());
        for (const MeshFace& f : in.faces) {
            auto face = std::make_shared<Face3d>();
            // The face is tied to its solid by hand, because AddFace3D only appends it. The order
            // number comes from the file and is not renumbered.
            face->setSolidContainer(solid);
            face->setOrderNumber(f.orderNumber);
            face->pointIndex = f.points;
            // NumPts is kept equal to the number of point indices.
            face->NumPts = static_cast<int32_t>(f.points.size());
            face->AmbientKr = f.ambient[0];
            face->AmbientKg = f.ambient[1];
            face->AmbientKb = f.ambient[2];
            face->DiffuseKr = f.diffuse[0];
            face->DiffuseKg = f.diffuse[1];
            face->DiffuseKb = f.diffuse[2];
            face->SpecularK = f.specularK;
            face->SpecularN = f.specularN;
            solid->AddFace3D(face);
        }
        auto item = std::make_shared<Transformed3d>();
        item->setSolid(solid);
        result.push_back(std::move(item));
    }
    return result;
}

bool OrbrinMeshIO::saveFile(const SolidList& solids, std::string filename) const {
    try {
        const MeshData data = toMeshData(solids);
        // isFinite runs before anything is written, so a NaN or infinity leaves the existing file
        // untouched.
        return MeshFile::isFinite(data) && platform::io::saveAtomically(prepareName(filename), MeshFile::encode(data));
    } catch (const std::exception&) {
        return false;
    }
}

SolidList OrbrinMeshIO::OpenFile(std::string& filename) const {
    // The cleaned name is written back first, so the caller has it even when a raise follows.
    filename = prepareName(filename);
    const QFileInfo info(QString::fromStdString(filename));
    // An oversized file is reported as damaged before any byte is read. A missing path fails
    // isFile and is left for readAll, which leads to error 53.
    if (info.isFile() && static_cast<uint64_t>(info.size()) > mesh_limits::kLargestFile)
        kelvo::raise(62, "OrbrinMeshIO.OpenFile", "Damaged mesh file " + filename + ": too large");
    std::optional<MeshData> data;
    std::string error;
    {
        const auto bytes = MeshFile::readAll(filename, mesh_limits::kLargestFile);
        if (!bytes) kelvo::raise(53, "OrbrinMeshIO.OpenFile", "File not found: " + filename);
        data = MeshFile::decode(bytes->data(), bytes->size(), &error);
    }
    if (!data) kelvo::raise(62, "OrbrinMeshIO.OpenFile", "Damaged mesh file " + filename + ": " + error);
    // The data is moved in so fromMeshData can free each solid's points as it goes.
    return fromMeshData(std::move(*data));
}

}  // namespace kelvo::modeler
