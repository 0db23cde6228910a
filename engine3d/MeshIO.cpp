/*
 * Turns mesh files into solids, builds two primitive solids and recolours faces. OpenFile cleans
 * and resolves the name, checks that the file exists and how large it is, reads every byte and
 * hands them to parse. parse pulls 4-byte little-endian fields through FieldReader, which checks
 * every count against the bytes left, so a bad layout raises error 1 before anything is allocated
 * for it. FaceColorSel returns codes 0 to 4 from execute, and getErrorMesage turns a nonzero code
 * into a raised error.
 */
#include "engine3d/MeshIO.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine3d/Values.h"
#include "engine3d/shared/MeshLimits.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace kelvo::engine {

namespace {

constexpr const char* kSource = "OrbrinMeshIOClient";


// Never returns: it always raises error 1, naming the file by its display path.
[[noreturn]] void damaged(const std::string& name, const char* what) {
    raise(1, kSource, "The mesh file " + platform::displayPath(name) + " is damaged: " + what + ".");
}

// Reads the fields in order, never past the end, and checks every count against what is left.
class FieldReader {
public:
    FieldReader(std::span<const unsigned char> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    // Counts whole fields only, so 1 to 3 trailing bytes count as nothing.
    std::size_t fieldsLeft() const { return (bytes_.size() - at_) / 4; }

    int32_t integer(const char* what) {
        uint32_t v = word(what);
        // The word is read as two's complement, so 0xFFFFFFFF gives -1, which count then rejects.
        return static_cast<int32_t>(v);
    }
    float real(const char* what) {
        const uint32_t v = word(what);
        float f;
        std::memcpy(&f, &v, 4);
        // Rejects NaN and both infinities.
        if (!std::isfinite(f)) damaged(name_, "a number is not finite");
        return f;
    }
    // A count of items that need at least `fieldsEach` fields apiece in what is left.
    int32_t count(const char* what, std::size_t fieldsEach) {
        const int32_t n = integer(what);
        if (n < 0) damaged(name_, what);
        // For example, a face count of 3 at 10 fields each needs 30 fields left; with 29 left it
        // raises.
        if (std::size_t(n) * fieldsEach > fieldsLeft()) damaged(name_, what);
        return n;
    }

private:
    uint32_t word(const char* what) {
        // Checked before advancing, so at_ never passes the end and the subtraction cannot wrap.
        if (bytes_.size() - at_ < 4) damaged(name_, what);
        const unsigned char* p = bytes_.data() + at_;
        at_ += 4;
        // Low byte first: the bytes 01 00 00 00 give 1.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
    const std::string& name_;
};

}  // namespace

std::string OrbrinMeshIOClient::cleanFileName(std::string_view filename) {
    // The program folder is kept as it is: an install folder may hold any characters.
    std::string name(filename);
    // Only characters after the program folder prefix are blanked; anything below space or above
    // '~' becomes a space.
    for (std::size_t i = platform::programFolderPrefix(filename); i < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) < ' ' || static_cast<unsigned char>(name[i]) > '~') name[i] = ' ';
    const auto first = name.find_first_not_of(' ');
    // A name that is all blanks becomes just ".xqm".
    if (first == std::string::npos) return ".xqm";
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // The compare is case-sensitive, so "a.XQM" becomes "a.XQM.xqm".
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xqm") != 0) name += ".xqm";
    return name;
}

std::vector<Solid3dRef> OrbrinMeshIOClient::OpenFile(std::string_view filename) const {
    const std::string name = cleanFileName(filename);
    namespace fs = std::filesystem;
    const fs::path path = platform::resolveProgramPath(name);
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A missing file with an existing folder gives an empty list; a missing folder raises 76.
    if (status.type() == fs::file_type::not_found) {
        if (!fs::is_directory(path.parent_path(), ec)) raise(76, kSource, "Path not found");
        return {};
    }
    // A directory or any other non-regular file raises 75.
    if (!fs::is_regular_file(status)) raise(75, kSource, "Path/File access error");
    const auto size = fs::file_size(path, ec);
    if (ec) raise(75, kSource, "Path/File access error");
    // The size is checked before the buffer is allocated.
    if (size > mesh_limits::kLargestFile) damaged(name, "it is too large");

    std::ifstream in(path, std::ios::binary | std::ios::in);
    if (!in) raise(75, kSource, "Path/File access error");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // A zero-byte file skips the read; parse then raises because it cannot read the solid count.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        raise(75, kSource, "Path/File access error");
    return parse(bytes, name);
}

std::vector<Solid3dRef> OrbrinMeshIOClient::parse(std::span<const unsigned char> bytes, const std::string& name) {
    FieldReader in(bytes, name);
    std::vector<Solid3dRef> solids;
    // Each solid needs at least its point and face counts.
    const int32_t solidCount = in.count("solid count", 2);
    if (solidCount > mesh_limits::kMostSolids) damaged(name, "too many solids");
    solids.reserve(std::size_t(solidCount));
    // Reused for each solid; resize keeps the capacity it has grown to.
    std::vector<float> coords;
    for (int32_t s = 0; s < solidCount; ++s) {
        auto solid = std::make_shared<Solid3d>();
        const int32_t pointCount = in.count("point count", 3);
        coords.resize(std::size_t(pointCount) * 3);
        for (float& c : coords) c = in.real("point coordinate");
        // A solid with no points skips addAllPoints.
        if (!coords.empty()) solid->addAllPoints(coords);

        // A face needs its order number, index count and eight coefficients.
        const int32_t faceCount = in.count("face count", 10);
        solid->Faces().reserve(std::size_t(faceCount));
        for (int32_t f = 0; f < faceCount; ++f) {
            auto face = std::make_shared<Face3d>();
            face->setSolidContainer(solid.get());
            // The order number is read and dropped.
            in.integer("order number");
            const int32_t indexCount = in.count("index count", 1);
            // count only made sure there is one field per index; this also requires the 8
            // coefficients after them, so 4 indexes need 12 fields left.
            if (std::size_t(indexCount) + 8 > in.fieldsLeft()) damaged(name, "index count");
            for (int32_t k = 0; k < indexCount; ++k) {
                const int32_t index = in.integer("point number");
                // Point numbers are 1-based: with 8 points, 1 to 8 pass, while 0 or 9 raise.
                if (index < 1 || index > pointCount) damaged(name, "a point number is out of range");
                face->addIndex(index);
            }
            // Read in file order: ambient r g b, diffuse r g b, then specular k and n.
            face->AmbientKr = in.real("coefficient");
            face->AmbientKg = in.real("coefficient");
            face->AmbientKb = in.real("coefficient");
            face->DiffuseKr = in.real("coefficient");
            face->DiffuseKg = in.real("coefficient");
            face->DiffuseKb = in.real("coefficient");
            face->SpecularK = in.real("coefficient");
            face->SpecularN = in.real("coefficient");
            solid->AddFace3D(std::move(face));
        }
        solids.push_back(std::move(solid));
    }
    return solids;
}

namespace PrimitiveMaker {

Solid3dRef makeCube(float x, float y, float z, float size) {
    auto s = std::make_shared<Solid3d>();
    // h is the half-edge: a size of 2 puts the corners at plus or minus 1 around the centre.
    const float h = size / 2;
    s->addPoints({x + h, y + h, z + h, x + h, y + h, z - h, x + h, y - h, z + h, x + h, y - h, z - h,
                  x - h, y + h, z - h, x - h, y + h, z + h, x - h, y - h, z + h, x - h, y - h, z - h});
    s->AddFace({1, 2, 5, 6});
    s->AddFace({1, 3, 4, 2});
    s->AddFace({1, 6, 7, 3});
    s->AddFace({8, 7, 6, 5});
    s->AddFace({8, 5, 2, 4});
    s->AddFace({8, 4, 3, 7});
    s->setIsConvex(false);
    s->setHideSurfaces(true);
    s->SetDiffuseCoefficients(0.5f, 1.0f, 0.5f);
    s->SetAmbientCoefficients(0.5f, 1.0f, 0.5f);
    s->SetSpecularCoefficients(0.5f, 50);
    return s;
}

Solid3dRef makeTetrahedron(float x, float y, float z, float size) {
    auto s = std::make_shared<Solid3d>();
    // e equals sqrt(2) times size, so the apex is y + 2 size - 1; for size 1, A is about 2.449, e
    // about 1.414, the apex at y + 1 and the base at y - 1.
    const float A = float(std::sqrt(6.0) * size);
    const float e = float(A / std::sqrt(3.0));
    const float apexY = float(y + e * std::sqrt(2.0) - 1);
    const float baseY = y - 1;
    s->addPoints({x, apexY, z});
    s->addPoints({x + e, baseY, z});
    s->addPoints({float(x - e / 2.0), baseY, float(z - A / 2.0)});
    // Point 4 repeats point 1 and is the apex for the second and third faces.
    s->addPoints({x, apexY, z});
    s->addPoints({float(x - e / 2.0), baseY, float(z + A / 2.0)});
    s->AddFace({1, 2, 3});
    s->AddFace({4, 3, 5});
    s->AddFace({4, 5, 2});
    s->AddFace({2, 5, 3});
    s->setIsConvex(true);
    s->setHideSurfaces(true);
    s->SetDiffuseCoefficients(1.0f, 0.5f, 0.5f);
    s->SetAmbientCoefficients(1.0f, 0.5f, 0.5f);
    s->SetSpecularCoefficients(0.5f, 50);
    return s;
}

}  // namespace PrimitiveMaker

int32_t FaceColorSel::execute(Face3d& Face, const ObjectRef&) {
    // Codes: 1 no datum, 2 not exactly three items, 3 an item that is not a CSingle, 4 a value
    // outside 0 to 1.
    if (!datum_) return 1;
    if (datum_->size() != 3) return 2;
    float rgb[3];
    for (int k = 0; k < 3; ++k) {
        const auto* c = dynamic_cast<const CSingle*>((*datum_)[std::size_t(k)].get());
        if (!c) return 3;
        rgb[k] = c->getValue();
    }
    for (float v : rgb)
        if (!(v >= 0 && v <= 1)) return 4;
    // Only faces with all six ambient and diffuse coefficients exactly 0.5 are recoloured; any
    // other face is left as it is and still returns 0.
    const bool marked = Face.AmbientKb == 0.5f && Face.AmbientKg == 0.5f && Face.AmbientKr == 0.5f &&
                        Face.DiffuseKb == 0.5f && Face.DiffuseKg == 0.5f && Face.DiffuseKr == 0.5f;
    if (marked) {
        Face.AmbientKr = Face.DiffuseKr = rgb[0];
        Face.AmbientKg = Face.DiffuseKg = rgb[1];
        Face.AmbientKb = Face.DiffuseKb = rgb[2];
    }
    return 0;
}

void FaceColorSel::getErrorMesage(int32_t errorValue) {
    // A code outside 1 to 4 raises with empty text.
    const char* text = "";
    switch (errorValue) {
        case 1: text = "No datum was specified in FaceColSel.initialize(datum).  Algorithm cannot succeed."; break;
        case 2: text = "Invalid parameter amount specified in FaceColSel.initialize(datum).  Must have 3 CSingle."; break;
        case 3:
            text = "Class Cast Exception.  Initialized datum in FaceColSel.initialize(datum) must be of type CSingle.";
            break;
        case 4:
            text = "Invalid parameter given in FaceColSel.intialize(datum).  Datum must contain 3 CSingle which have "
                   "value from 0 to 1 inclusive.";
            break;
    }
    // The code itself becomes the raised error's number.
    raise(errorValue, "FaceColorSel", text);
}

}  // namespace kelvo::engine
