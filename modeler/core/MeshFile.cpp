/*
 * Converts a list of solids to and from a flat stream of 32-bit little-endian fields, and reads
 * whole files into memory. The stream holds a solid count, then per solid a point count, three
 * reals per point and a face count, then per face its order number, index count, one-based point
 * numbers, ambient and diffuse coefficients and the specular K and N. decode checks every count
 * against the bytes left before allocating, rejects non-finite reals and out-of-range point
 * numbers, and reports the byte offset where it stopped.
 */
#include "modeler/core/MeshFile.h"

#include <QFile>
#include <cmath>
#include <cstring>

#include "engine3d/shared/MeshLimits.h"

namespace kelvo::modeler::MeshFile {

namespace {

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    // Integers and the raw bits of reals go low byte first, whatever the host's byte order.
    void integer(int32_t v) { field(static_cast<uint32_t>(v)); }
    void real(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        field(bits);
    }

private:
    void field(uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Counts whole fields only; pos_ never passes size_, so the subtraction cannot wrap.
    std::size_t fieldsLeft() const { return (size_ - pos_) / 4; }
    bool integer(int32_t& v) {
        uint32_t bits;
        if (!field(bits)) return false;
        v = static_cast<int32_t>(bits);
        return true;
    }
    bool real(float& v) {
        uint32_t bits;
        if (!field(bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    std::size_t offset() const { return pos_; }

private:
    // Fails without moving when fewer than four bytes remain.
    bool field(uint32_t& v) {
        if (size_ - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Each item of a count needs at least `fieldsEach` fields still in the file.
bool countFits(int32_t count, std::size_t fieldsEach, const Reader& in) {
    // Divides rather than multiplies so a huge count cannot overflow: with 10 fields left and 3
    // per point, 3 points fit and 4 do not. This bounds every resize by the file size.
    return count >= 0 && static_cast<std::size_t>(count) <= in.fieldsLeft() / fieldsEach;
}

std::optional<MeshData> fail(std::string* error, const std::string& what, const Reader& in) {
    if (error) *error = what + " at byte " + std::to_string(in.offset());
    return std::nullopt;
}

bool finite(const MeshFace& f) {
    for (float v : f.ambient)
        if (!std::isfinite(v)) return false;
    for (float v : f.diffuse)
        if (!std::isfinite(v)) return false;
    return std::isfinite(f.specularK) && std::isfinite(f.specularN);
}

constexpr std::size_t kSolidFields = 2;  // point count, face count
constexpr std::size_t kFaceFields = 10;  // order number, index count, eight reals

}  // namespace

bool isFinite(const MeshData& solids) {
    for (const MeshSolid& solid : solids) {
        for (const auto& p : solid.points)
            for (float v : p)
                if (!std::isfinite(v)) return false;
        for (const MeshFace& face : solid.faces)
            if (!finite(face)) return false;
    }
    return true;
}

std::vector<uint8_t> encode(const MeshData& solids) {
    // Reserves exactly: for one solid with 4 points and one triangle, 1 + 2 + 12 + 10 + 3 = 28
    // fields, 112 bytes.
    std::size_t fields = 1;
    for (const MeshSolid& solid : solids) {
        fields += kSolidFields + 3 * solid.points.size();
        for (const MeshFace& face : solid.faces) fields += kFaceFields + face.points.size();
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(4 * fields);
    Writer out(bytes);
    out.integer(static_cast<int32_t>(solids.size()));
    for (const MeshSolid& solid : solids) {
        out.integer(static_cast<int32_t>(solid.points.size()));
        for (const auto& p : solid.points)
            for (float v : p) out.real(v);
        out.integer(static_cast<int32_t>(solid.faces.size()));
        for (const MeshFace& face : solid.faces) {
            out.integer(face.orderNumber);
            out.integer(static_cast<int32_t>(face.points.size()));
            for (int32_t n : face.points) out.integer(n);
            for (float v : face.ambient) out.real(v);
            for (float v : face.diffuse) out.real(v);
            out.real(face.specularK);
            out.real(face.specularN);
        }
    }
    return bytes;
}

std::optional<MeshData> decode(const uint8_t* data, std::size_t size, std::string* error) {
    Reader in(data, size);
    int32_t solidCount = 0;
    if (!in.integer(solidCount)) return fail(error, "missing solid count", in);
    if (!countFits(solidCount, kSolidFields, in) || solidCount > mesh_limits::kMostSolids)
        return fail(error, "solid count out of range", in);
    MeshData solids(static_cast<std::size_t>(solidCount));
    for (MeshSolid& solid : solids) {
        int32_t pointCount = 0;
        if (!in.integer(pointCount)) return fail(error, "missing point count", in);
        if (!countFits(pointCount, 3, in)) return fail(error, "point count out of range", in);
        solid.points.resize(static_cast<std::size_t>(pointCount));
        for (auto& p : solid.points)
            for (float& v : p)
                if (!in.real(v) || !std::isfinite(v)) return fail(error, "coordinate not a finite number", in);
        int32_t faceCount = 0;
        if (!in.integer(faceCount)) return fail(error, "missing face count", in);
        // Ten fields per face is only a lower bound, since indices come on top; each index count
        // is checked again below.
        if (!countFits(faceCount, kFaceFields, in)) return fail(error, "face count out of range", in);
        solid.faces.resize(static_cast<std::size_t>(faceCount));
        for (MeshFace& face : solid.faces) {
            int32_t indexCount = 0;
            if (!in.integer(face.orderNumber) || !in.integer(indexCount))
                return fail(error, "truncated face", in);
            // Each index is one field, so this bound means the reads below cannot run short.
            if (indexCount < 0 || static_cast<std::size_t>(indexCount) > in.fieldsLeft())
                return fail(error, "index count out of range", in);
            face.points.resize(static_cast<std::size_t>(indexCount));
            for (int32_t& n : face.points) {
                in.integer(n);
                // Point numbers are one-based within this solid: with 4 points, 1 to 4 pass and 0
                // or 5 fail.
                if (n < 1 || n > pointCount) return fail(error, "point number out of range", in);
            }
            bool ok = true;
            // The && chain stops reading at the first short field; finiteness is tested once all
            // reals are in.
            for (float& v : face.ambient) ok = ok && in.real(v);
            for (float& v : face.diffuse) ok = ok && in.real(v);
            ok = ok && in.real(face.specularK) && in.real(face.specularN);
            if (!ok) return fail(error, "truncated face coefficients", in);
            if (!finite(face)) return fail(error, "coefficient not a finite number", in);
        }
    }
    // Bytes after the last solid are not examined.
    return solids;
}

std::optional<std::vector<uint8_t>> readAll(const std::string& path, std::size_t largest) {
    QFile file(QString::fromStdString(path));
    // Missing, unopenable, oversized or short-read files give nullopt; an empty file gives an
    // empty vector.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > largest) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(bytes.data()), size) != size) return std::nullopt;
    return bytes;
}

}  // namespace kelvo::modeler::MeshFile
