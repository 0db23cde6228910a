#pragma once
// The mesh editor's document: the solids, workplanes and profiles, the profile
// being drawn, the selection and whether the solids changed since the last New,
// Open or Save, with the operations on them. It has no window: questions and
// messages go through the platform services, and the window hears of selection
// changes through `onSelectionChanged`.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modeler/core/Extrusion.h"
#include "modeler/core/Orientation.h"
#include "modeler/core/Profile.h"
#include "modeler/core/Transformed3d.h"
#include "modeler/core/WorkPlane.h"

namespace kelvo::modeler {

using WorkPlaneList = std::vector<std::shared_ptr<WorkPlane>>;
using ProfileList = std::vector<std::shared_ptr<Profile>>;
using SelectedFaces = std::vector<std::shared_ptr<Face3d>>;

// Removes `item` from `list` by identity; false when it is not there.
template <class T>
bool removeByIdentity(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return true;
        }
    return false;
}

class MeshDocument {
public:
    const SolidList& getSolids() const { return solids; }
    const WorkPlaneList& getWorkPlanes() const { return workPlanes; }
    const ProfileList& getProfiles() const { return profiles; }
    const SolidList& getSelectedSolids() const { return selectedSolids; }
    const SelectedFaces& getSelectedFaces() const { return selectedFaces; }
    const WorkPlaneList& getSelectedWorkplanes() const { return selectedWorkplanes; }
    const ProfileList& getSelectedProfiles() const { return selectedProfiles; }
    // The profile being drawn (the last of the profiles), or null.
    const std::shared_ptr<Profile>& getCurrentProfile() const { return currentProfile; }
    bool hasSelection() const {
        return !selectedSolids.empty() || !selectedFaces.empty() || !selectedWorkplanes.empty() ||
               !selectedProfiles.empty();
    }
    // The solids changed since the last New, Open or Save.
    bool isDirty() const { return dirty; }
    void markChanged() { dirty = true; }
    void markSaved() { dirty = false; }

    // ---- the whole document ----
    // New: empties the document.
    void clear();
    // Open: the loaded solids replace the solids, unselected.
    void replaceSolids(SolidList loaded);

    // ---- adding and removing (1-based positions; false when out of range) ----
    void addWorkplane(std::shared_ptr<WorkPlane> wp) { workPlanes.push_back(std::move(wp)); }
    // Extrudes every selected profile through `runDialog` and appends the solids made.
    SolidList extrudeSelectedProfiles(const std::function<std::shared_ptr<Transformed3d>(ExtrusionBuilder&)>& runDialog);
    // A removed item leaves the selection too, so no command acts on what the document lost.
    bool removeSolid(int index);
    bool removeWorkplane(int index);
    // The profile being drawn goes by Cancel, not here.
    bool removeProfile(int index);

    // ---- the profile being drawn ----
    // Starts a profile on the one selected workplane; null (after the message) when
    // none or several are selected.
    std::shared_ptr<Profile> startProfile();
    // Adds one point (model coordinates, on the selected workplane) to the profile being drawn.
    void addProfilePoint(PointRecord record);
    // Closes the profile being drawn: `ask` gets it closed and answers the orientation
    // confirmed, or nothing to drop the profile. Null when nothing was closed or it was dropped.
    std::shared_ptr<Profile> closeProfile(const std::function<std::optional<OrientationCode>()>& ask);
    // Forgets the profile being drawn, removing it from the document.
    void discardProfileInProgress();

    // ---- the selection ----
    void resetSelection();
    void resetSelectFaces();
    void resetSelectSolids();
    void resetSelectWorkplanes();
    void resetSelectProfiles();
    // Several faces or solids are kept only when the user says so; otherwise they are unmarked.
    void setSelectedFaces(SelectedFaces faces);
    void setSelectedSolids(SolidList chosen);
    void setSelectedWorkplanes(WorkPlaneList chosen);
    void setSelectedProfiles(ProfileList chosen);

    std::function<void()> onSelectionChanged;

private:
    void selectionChanged() {
        if (onSelectionChanged) onSelectionChanged();
    }

    SolidList solids;
    WorkPlaneList workPlanes;
    ProfileList profiles;
    std::shared_ptr<Profile> currentProfile;
    SelectedFaces selectedFaces;
    SolidList selectedSolids;
    WorkPlaneList selectedWorkplanes;
    ProfileList selectedProfiles;
    bool dirty = false;
};

}  // namespace kelvo::modeler
