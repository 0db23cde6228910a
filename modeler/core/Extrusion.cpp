/*
 * Turns a closed profile and the extrusion dialog's texts into a swept Transformed3d.
 * validateExtrusion checks the texts and extrusionValues reads them. sweepProfile places the
 * outline, builds the per-step matrices with extrusionStepList, chains them with
 * accumulatedTransformations and then transforms the solid; applySurface sets its lighting
 * coefficients afterwards. ExtrusionBuilder holds the profile and its unit normal from initialize
 * to extrude, and extrudeSelectedProfiles drives one builder over every selected profile.
 * TransformationList is the dialog's editable list of entry texts with a single selection.
 */
#include "modeler/core/Extrusion.h"

#include <cmath>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Tokens.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/NumericText.h"

namespace kelvo::modeler {

namespace {

// Both validateExtrusion and sweepProfile check this limit against the subdivisions, the matrix
// count (per-step matrices × copies) and the profile's point count.
constexpr int kMaxCount = 32767;  // curve points and transformations are 16-bit counts
const char* const kInputTitle = "Invalid Extrusion Input";
const char* const kShapeMessage = "Profile is of un-extrudable shape.  Please redraw or alter profile.";
const char* const kShapeTitle = "Unable to Extrude Profile";

// Empty optional when the text is not a number; platform::readNumber decides what counts as
// numeric.
std::optional<double> typedNumber(const std::string& text) {
    return platform::readNumber(QString::fromStdString(text));
}

// The number of extra copies of the step list beyond the first: s = 3 gives 2 and s = 1 gives 0,
// so the step list is used 1 + repeatCount(s) times.
int64_t repeatCount(double s) { return static_cast<int64_t>(kelvo::nearest(s - 1)); }

// The entries that add matrices, and how many each adds.
int matricesOf(const TransformationEntry& e) {
    // Must agree with extrusionStepList, which pushes one matrix for Translate and Scale and three
    // for Rotate, or the count checked in validateExtrusion would differ from the matrices
    // actually built.
    if (e.kind == "Translate" || e.kind == "Scale") return 1;
    if (e.kind == "Rotate") return 3;
    return 0;
}

}  // namespace

// ---- entries ----

std::string formatTransformationEntry(const std::string& kind, const std::string& x, const std::string& y,
                                      const std::string& z) {
    // Values are joined as typed, so "Rotate", "0", "1.5", "0" gives "Rotate(0,1.5,0)", the form
    // that parseTransformationEntry reads back.
    return kind + "(" + x + "," + y + "," + z + ")";
}

const std::vector<EntryPrompts>& transformationKinds() {
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const std::vector<EntryPrompts> kinds = {
        {"Translate", "Translate Setting", {"X Translation:", "Y Translation:", "Z Translation:"}},
        {"Rotate", "Rotation Setting", {"X Rotation:", "Y Rotation:", "Z Rotation:"}},
        {"Scale", "Scale Setting", {"X Scale:", "Y Scale:", "Z Scale:"}},
    };
    return kinds;
}

std::optional<TransformationEntry> parseTransformationEntry(const std::string& text) {
    std::string rest = text;
    TransformationEntry entry;
    entry.kind = Tokens::getNextToken(rest, "(");
    std::vector<std::string> values;
    Tokens::tokenizeString(Tokens::removeString(rest, ")"), ",", values);
    // An entry is refused when no kind was found or the values do not come to exactly three.
    if (entry.kind.empty() || values.size() != 3) return std::nullopt;
    float* targets[3] = {&entry.x, &entry.y, &entry.z};
    for (int i = 0; i < 3; ++i) {
        // Each value must read as a single-precision number; one bad value refuses the whole
        // entry, so no partial entry is returned.
        const auto v = platform::readSingle(QString::fromStdString(values[static_cast<std::size_t>(i)]));
        if (!v) return std::nullopt;
        *targets[i] = *v;
    }
    return entry;
}

// ---- normal, steps, repetition ----

void profileNormal(const Profile& profile, float& nx, float& ny, float& nz) {
    // Newell's sums are taken in double, one edge per point, with the last point joined back to
    // the first through (i + 1) % n; the result is not normalized, and for a planar outline its
    // length is twice the enclosed area.
    double sx = 0, sy = 0, sz = 0;
    const int n = profile.getPointCount();
    const PointList points = profile.getPoints();
    for (int i = 0; i < n; ++i) {
        const PointRecord a = points[static_cast<std::size_t>(i)]->getRecord();
        const PointRecord b = points[static_cast<std::size_t>((i + 1) % n)]->getRecord();
        const float* p = coord(a);
        const float* q = coord(b);
        sx += (static_cast<double>(p[1]) - q[1]) * (static_cast<double>(p[2]) + q[2]);
        sy += (static_cast<double>(p[2]) - q[2]) * (static_cast<double>(p[0]) + q[0]);
        sz += (static_cast<double>(p[0]) - q[0]) * (static_cast<double>(p[1]) + q[1]);
    }
    nx = static_cast<float>(sx);
    ny = static_cast<float>(sy);
    nz = static_cast<float>(sz);
}

std::vector<Matrix4> extrusionStepList(float nx, float ny, float nz, double s,
                                       const std::vector<TransformationEntry>& entries) {
    // Every step value is the entry's total divided by s; for example, a Translate of 6 with s = 3
    // moves 2 per step.
    auto step = [s](float v) { return static_cast<float>(v / s); };
    // The first matrix is always the move along the normal, so the list is never empty.
    std::vector<Matrix4> list(1);
    M3Ops::translationMatrix(list.back(), step(nx), step(ny), step(nz));
    for (const TransformationEntry& e : entries) {
        Matrix4 m;
        if (e.kind == "Translate") {
            M3Ops::translationMatrix(m, step(e.x), step(e.y), step(e.z));
            list.push_back(m);
        } else if (e.kind == "Rotate") {
            // Rotate becomes three separate matrices, X then Y then Z, each taking its own angle
            // divided by s.
            M3Ops::rotationMatrixX(m, step(e.x));
            list.push_back(m);
            M3Ops::rotationMatrixY(m, step(e.y));
            list.push_back(m);
            M3Ops::rotationMatrixZ(m, step(e.z));
            list.push_back(m);
        } else if (e.kind == "Scale") {
            M3Ops::scaleMatrix(m, step(e.x), step(e.y), step(e.z));
            list.push_back(m);
        }
    }
    return list;
}

std::vector<Matrix4> accumulatedTransformations(const std::vector<Matrix4>& stepList, double s) {
    // The max with 0 guarantees at least one copy of the step list.
    const int64_t copies = 1 + std::max<int64_t>(0, repeatCount(s));
    std::vector<Matrix4> out;
    out.reserve(static_cast<std::size_t>(copies) * stepList.size());
    // The running product carries across copies: a two-matrix step list with s = 3 gives six
    // matrices, the last being M1·M2·M1·M2·M1·M2, so each copy continues from where the previous
    // one ended.
    for (int64_t c = 0; c < copies; ++c) {
        for (const Matrix4& m : stepList) {
            if (out.empty())
                out.push_back(m);
            else
                out.push_back(M3Ops::product(out.back(), m));
        }
    }
    return out;
}

// ---- validation ----

std::optional<ExtrusionRefusal> validateExtrusion(const ExtrusionInput& input, int profilePointCount) {
    using Field = ExtrusionRefusal::Field;
    // Checks run in the order length, increments, entries, size, and the first failure found is
    // the one returned.
    const auto length = typedNumber(input.lengthText);
    if (!length) return ExtrusionRefusal{Field::Length, "Invalid Extrusion Length.  Value must be present and numeric.", kInputTitle};
    // A length of 0 is taken (the rings coincide and their bands have no area, which the
    // editor and the game both draw as nothing); one beyond the reals would put points at
    // infinity.
    if (!std::isfinite(static_cast<float>(*length)))
        return ExtrusionRefusal{Field::Length, "Invalid Extrusion Length.  Value is out of range.", kInputTitle};
    const auto s = typedNumber(input.incrementsText);
    if (!s || *s < 1)
        return ExtrusionRefusal{Field::Increments,
                                "Invalid Extrusion Increment.  Value must be present and greater than or equal to 1.",
                                kInputTitle};

    // Starts at 1 for the translation along the normal that every step list begins with.
    int64_t perStep = 1;
    for (const std::string& text : input.entries) {
        // Blank list texts are skipped rather than refused.
        if (text.empty()) continue;
        const auto entry = parseTransformationEntry(text);
        if (!entry)
            return ExtrusionRefusal{Field::Entries,
                                    "Invalid Additional Transformation.  Each entry needs three numeric values: " + text,
                                    kInputTitle};
        perStep += matricesOf(*entry);
    }
    // perStep × copies is the matrix count that sweepProfile will build; for example, one Rotate
    // (perStep 4) with s = 10000 gives 4 × 10000 = 40000, which is refused.
    if (*s > kMaxCount || perStep * (1 + repeatCount(*s)) > kMaxCount || profilePointCount > kMaxCount)
        return ExtrusionRefusal{Field::Increments,
                                "Invalid Extrusion Increment.  Too many subdivisions and transformations for one solid.",
                                kInputTitle};
    return std::nullopt;
}

ExtrusionValues extrusionValues(const ExtrusionInput& input) {
    ExtrusionValues v;
    v.orientation = input.orientation;
    // A missing or unreadable number falls back to 0 instead of failing, so only validated input
    // gives meaningful values.
    v.length = static_cast<float>(typedNumber(input.lengthText).value_or(0));
    v.subdivisions = typedNumber(input.incrementsText).value_or(0);
    v.capEnds = input.capEnds;
    for (const std::string& text : input.entries)
        if (auto e = parseTransformationEntry(text)) v.entries.push_back(*e);
    return v;
}

// ---- the sweep ----

std::shared_ptr<Transformed3d> sweepProfile(const Profile& profile, const Vector3D& unitNormal,
                                            const ExtrusionValues& values) {
    const float L = values.length;
    const double s = values.subdivisions;
    // These raises repeat validateExtrusion's limits for values built elsewhere; writing the test
    // as !(s >= 1) also rejects NaN.
    if (!std::isfinite(L)) kelvo::raise(5, "sweepProfile", "The extrusion length is out of range.");
    if (!(s >= 1) || s > kMaxCount) kelvo::raise(5, "sweepProfile", "Subdivisions must lie between 1 and 32767.");
    if (profile.getPointCount() < 2 || profile.getPointCount() > kMaxCount)
        kelvo::raise(5, "sweepProfile", "A profile needs between 2 and 32767 points.");

    // n: the normal given the extrusion's signed length.
    Vector3D n;
    n.initializeVector3D(unitNormal);
    // In always sweeps along the normal and Out always against it, while Split follows the sign of
    // L.
    switch (values.orientation) {
        case ExtrudeOrientation::In: n.setAmplitude(std::fabs(L)); break;
        case ExtrudeOrientation::Out: n.setAmplitude(-std::fabs(L)); break;
        case ExtrudeOrientation::Split: n.setAmplitude(L); break;
    }

    // The curve runs so that its winding's normal points along n: the faces then
    // face outward. Out and a negative Split start from the reversed outline.
    const bool reversed = values.orientation == ExtrudeOrientation::Out ||
                          (values.orientation == ExtrudeOrientation::Split && L < 0);
    // Only the clone is reversed; the caller's profile is left as it is.
    auto curve = profile.clone();
    if (reversed) curve->changeOrientation();
    Matrix4 start;
    M3Ops::identityMatrix(start);
    // For Split the outline starts half of n behind the plane, so a length of 4 runs from 2 behind
    // it to 2 in front.
    if (values.orientation == ExtrudeOrientation::Split) {
        Vector3D half;
        half.initializeVector3D(n);
        half.setAmplitude(-n.getAmplitude() / 2);
        M3Ops::translationMatrix(start, half.getX(), half.getY(), half.getZ());
    }

    auto result = std::make_shared<Transformed3d>();
    for (const auto& p : curve->getPoints()) {
        PointRecord r = p->getRecord();
        float placed[4];
        // Every outline point is placed through start, which stays the identity except for Split.
        M3Ops::transformPoint(coord(r), start, placed);
        result->AddCurvePoint(placed[0], placed[1], placed[2]);
    }

    const auto steps = extrusionStepList(n.getX(), n.getY(), n.getZ(), s, values.entries);
    // The same count as validateExtrusion's perStep × copies, checked again against the step list
    // actually built.
    if (static_cast<int64_t>(steps.size()) * (1 + repeatCount(s)) > kMaxCount)
        kelvo::raise(6, "sweepProfile", "Too many transformations for one solid.");
    for (const Matrix4& m : accumulatedTransformations(steps, s)) result->SetTransformation(m);
    result->Transform(values.capEnds);
    return result;
}

void applySurface(Transformed3d& solid, const SurfaceChoice& surface) {
    // An unset colour becomes mid-grey 0.5. A set one is unpacked low byte first as red, then
    // green, then blue, each divided by 256, so 0x0000FF gives red 255 / 256 ≈ 0.996.
    auto channels = [](std::optional<int32_t> color, float out[3]) {
        if (!color) {
            out[0] = out[1] = out[2] = 0.5f;
            return;
        }
        out[0] = static_cast<float>(*color & 0xFF) / 256;
        out[1] = static_cast<float>((*color >> 8) & 0xFF) / 256;
        out[2] = static_cast<float>((*color >> 16) & 0xFF) / 256;
    };
    float ambient[3], diffuse[3];
    channels(surface.ambientColor, ambient);
    channels(surface.diffuseColor, diffuse);
    solid.SetAmbientCoefficients(ambient[0], ambient[1], ambient[2]);
    solid.SetDiffuseCoefficients(diffuse[0], diffuse[1], diffuse[2]);
    // When a box is not ticked, the defaults are specular K 0.5 and exponent 50; a K of 40 percent
    // becomes 0.4.
    solid.setSpecularK(surface.specularKPercent ? static_cast<float>(*surface.specularKPercent) / 100 : 0.5f);
    solid.setSpecularN(surface.specularN ? static_cast<float>(*surface.specularN) : 50.0f);
}

// ---- the dialog's model ----

bool ExtrusionBuilder::initialize(std::shared_ptr<Profile> prof) {
    // Cleared first, so after a failed initialize getExtrusion returns null rather than a solid
    // from an earlier profile.
    result_.reset();
    if (!prof) {
        platform::MsgBox(
            "No profile selected for extrusion.  Please select a profile using the profile selector tool.  Now "
            "exitting extrusion",
            platform::vbInformation, "Extrusion Error");
        return false;
    }
    profile_ = std::move(prof);
    float nx, ny, nz;
    profileNormal(*profile_, nx, ny, nz);
    // A shape is refused for fewer than three points, an all-zero Newell normal (a collinear or
    // zero-area outline) or a non-finite component; NaN components pass the zero test and are
    // caught by isfinite.
    if (profile_->getPointCount() < 3 || !(nx != 0 || ny != 0 || nz != 0) || !std::isfinite(nx) ||
        !std::isfinite(ny) || !std::isfinite(nz)) {
        platform::MsgBox(kShapeMessage, platform::vbInformation, kShapeTitle);
        return false;
    }
    normal_ = Vector3D{};
    normal_.initializeXYZ(nx, ny, nz);
    // The check above guarantees a non-zero, finite length before normalizing.
    normal_.normalize();
    return true;
}

std::shared_ptr<Transformed3d> ExtrusionBuilder::extrude(const ExtrusionInput& input) {
    // Without a successful initialize there is no profile, and nothing is shown.
    if (!profile_) return nullptr;
    if (const auto refusal = validateExtrusion(input, profile_->getPointCount())) {
        // On refusal result_ is left as it was, so an earlier successful extrusion still answers
        // getExtrusion.
        platform::MsgBox(refusal->message, platform::vbInformation, refusal->title);
        return nullptr;
    }
    auto solid = sweepProfile(*profile_, normal_, extrusionValues(input));
    applySurface(*solid, input.surface);
    // Kept so that getExtrusion returns it after the dialog closes; cancel clears it.
    result_ = solid;
    return solid;
}

void ExtrusionBuilder::previewStart(float& x, float& y, float& z) const {
    x = y = z = 0;
    // With no profile or no points the start stays at the origin, which also avoids dividing by a
    // zero count.
    if (!profile_ || profile_->getPointCount() == 0) return;
    double sx = 0, sy = 0, sz = 0;
    for (const auto& p : profile_->getPoints()) {
        const PointRecord r = p->getRecord();
        sx += coord(r)[0];
        sy += coord(r)[1];
        sz += coord(r)[2];
    }
    const double count = profile_->getPointCount();
    x = static_cast<float>(sx / count);
    y = static_cast<float>(sy / count);
    z = static_cast<float>(sz / count);
}

SolidList extrudeSelectedProfiles(const std::vector<std::shared_ptr<Profile>>& selected,
                                  const std::function<std::shared_ptr<Transformed3d>(ExtrusionBuilder&)>& runDialog) {
    SolidList added;
    if (selected.empty()) {
        platform::MsgBox("Unable to extrude since no profiles were selected.  Please select profile before extruding.",
                         platform::vbInformation, "Extrusion Error");
        return added;
    }
    ExtrusionBuilder builder;
    // One builder serves every profile in turn; initialize resets its result each time.
    for (const auto& profile : selected) {
        try {
            // A profile that fails initialize is skipped after its message, and the loop goes on
            // to the next one.
            if (!builder.initialize(profile)) continue;
            if (auto solid = runDialog(builder)) added.push_back(std::move(solid));
        } catch (const std::exception&) {
            platform::MsgBox(kShapeMessage, platform::vbInformation, kShapeTitle);
            break;
        }
    }
    return added;
}

// ---- the list ----

void TransformationList::add(const std::string& entry) {
    // Duplicates are allowed, and the order of adding is the list order.
    if (!entry.empty()) entries_.push_back(entry);
}

void TransformationList::remove() {
    // An out-of-range selection, including -1, does nothing; after a removal nothing is selected.
    if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) return;
    entries_.erase(entries_.begin() + selected_);
    selected_ = -1;
}

void TransformationList::moveUp() {
    const int n = static_cast<int>(entries_.size());
    if (selected_ < 0 || selected_ >= n) return;
    std::string item = entries_[static_cast<std::size_t>(selected_)];
    entries_.erase(entries_.begin() + selected_);
    // The item is erased before it is reinserted, so for n = 3 and selected 0 it goes to index 2,
    // the end of the shortened list: the top entry wraps to the bottom.
    const int to = selected_ == 0 ? n - 1 : selected_ - 1;
    entries_.insert(entries_.begin() + to, std::move(item));
    selected_ = to;
}

void TransformationList::moveDown() {
    const int n = static_cast<int>(entries_.size());
    if (selected_ < 0 || selected_ >= n) return;
    std::string item = entries_[static_cast<std::size_t>(selected_)];
    entries_.erase(entries_.begin() + selected_);
    // For selected n - 1 the target is 0, so the bottom entry wraps to the top.
    const int to = selected_ == n - 1 ? 0 : selected_ + 1;
    entries_.insert(entries_.begin() + to, std::move(item));
    selected_ = to;
}

}  // namespace kelvo::modeler
