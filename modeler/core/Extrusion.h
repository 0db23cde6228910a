#pragma once
// Extrusion of a profile into a swept solid: what the extrusion dialog does once
// it has collected its values. The profile moves along its plane's normal over
// the length in s equal steps, each step followed by the additional
// transformations (each divided by s); the running products of the repeated
// step list become the swept solid's transformations.
//
// The dialog keeps one ExtrusionBuilder: initialize(profile), then extrude(input)
// on Extrude, which shows the refusal itself and returns null, or the solid.
// extrudeSelectedProfiles runs that for every selected profile.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modeler/core/Profile.h"
#include "modeler/core/Transformed3d.h"
#include "modeler/core/Vector3D.h"

namespace kelvo::modeler {

enum class ExtrudeOrientation { In = 0, Out = 1, Split = 2 };

// One additional transformation: "Translate", "Rotate" (radians about X, then Y,
// then Z) or "Scale", with its three values. Other kinds add nothing.
struct TransformationEntry {
    std::string kind;
    float x = 0, y = 0, z = 0;
};

// The entry text "Kind(x,y,z)", values as typed.
std::string formatTransformationEntry(const std::string& kind, const std::string& x, const std::string& y,
                                      const std::string& z);
// The entry dialog's kinds, in list order, and the title and prompts of the
// three input boxes (default text "0") that ask for a kind's values.
struct EntryPrompts {
    const char* kind;
    const char* title;
    const char* prompts[3];
};
const std::vector<EntryPrompts>& transformationKinds();
// Nullopt unless the text holds a kind and exactly three numbers.
std::optional<TransformationEntry> parseTransformationEntry(const std::string& text);

// The surface section of the dialog; an empty value means "Use ..." is not ticked.
struct SurfaceChoice {
    std::optional<int32_t> ambientColor;   // 0x00BBGGRR, each channel / 256
    std::optional<int32_t> diffuseColor;
    std::optional<int> specularKPercent;   // 0..100, / 100
    std::optional<int> specularN;          // 0..100
};

// Everything the dialog collects.
struct ExtrusionInput {
    std::string lengthText = "1";
    std::string incrementsText = "1";
    ExtrudeOrientation orientation = ExtrudeOrientation::In;
    std::vector<std::string> entries;  // the list's texts, top to bottom
    bool capEnds = true;
    SurfaceChoice surface;
};

// Why Extrude refused: the message box's text and title, and the box to empty.
struct ExtrusionRefusal {
    enum class Field { Length, Increments, Entries };
    Field field;
    std::string message;
    std::string title;
};

// Checked numbers of an extrusion, as the content generator passes them.
struct ExtrusionValues {
    ExtrudeOrientation orientation = ExtrudeOrientation::In;
    float length = 1;
    double subdivisions = 1;
    std::vector<TransformationEntry> entries;
    bool capEnds = true;
};

// The profile's plane normal by Newell's method over its points (the closing
// repetition adds nothing); its direction follows the winding, so a concave
// first corner does not turn it over. Zero for a degenerate outline.
void profileNormal(const Profile& profile, float& nx, float& ny, float& nz);

// The step list for one step: translation by n / s, then per entry its matrices.
std::vector<Matrix4> extrusionStepList(float nx, float ny, float nz, double s,
                                       const std::vector<TransformationEntry>& entries);
// The step list taken 1 + nearest(s - 1) times (halves to even), accumulated:
// P(1) = M(1), P(j) = P(j - 1) x M(j).
std::vector<Matrix4> accumulatedTransformations(const std::vector<Matrix4>& stepList, double s);

// Checks the dialog's texts; nullopt when Extrude may go on.
std::optional<ExtrusionRefusal> validateExtrusion(const ExtrusionInput& input, int profilePointCount);
// Reads checked texts into values (call after validateExtrusion).
ExtrusionValues extrusionValues(const ExtrusionInput& input);

// Sweeps `profile` along `unitNormal` (length 1) with checked values; faces face
// outward for In, Out and Split of either sign. Raises kelvo::Error for values
// that validateExtrusion would refuse.
std::shared_ptr<Transformed3d> sweepProfile(const Profile& profile, const Vector3D& unitNormal,
                                            const ExtrusionValues& values);
void applySurface(Transformed3d& solid, const SurfaceChoice& surface);

class ExtrusionBuilder {
public:
    // Keeps the profile and computes its unit normal. Reports a missing profile
    // or an un-extrudable shape itself and returns false.
    bool initialize(std::shared_ptr<Profile> prof);
    // Validates (reporting a refusal, returning null) and builds the solid.
    std::shared_ptr<Transformed3d> extrude(const ExtrusionInput& input);
    std::shared_ptr<Transformed3d> getExtrusion() const { return result_; }
    const std::shared_ptr<Profile>& profile() const { return profile_; }
    // Cancel or closing the window.
    void cancel() { result_.reset(); }
    // The unit normal that Preview draws, and its start: the mean of the points.
    const Vector3D& normal() const { return normal_; }
    void previewStart(float& x, float& y, float& z) const;

private:
    std::shared_ptr<Profile> profile_;
    Vector3D normal_;
    std::shared_ptr<Transformed3d> result_;
};

// The main window's extrusion command: for every selected profile initialize,
// then `runDialog` (shows the dialog; returns the builder's extrusion or null).
// Returns the solids to append, in order. Reports "no profiles" itself.
SolidList extrudeSelectedProfiles(const std::vector<std::shared_ptr<Profile>>& selected,
                                  const std::function<std::shared_ptr<Transformed3d>(ExtrusionBuilder&)>& runDialog);

// The list of additional transformations in the dialog: Up on the top entry and
// Down on the bottom one wrap around; the moved entry stays selected.
class TransformationList {
public:
    void add(const std::string& entry);  // empty texts are not added
    void remove();
    void moveUp();
    void moveDown();
    void select(int index) { selected_ = index; }  // 0-based, -1 none
    int selected() const { return selected_; }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    int selected_ = -1;
};

}  // namespace kelvo::modeler
