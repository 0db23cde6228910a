/*
 * Carries out the document's operations on its solids, workplanes, profiles, selection lists, the
 * profile being drawn and the dirty flag. Removals by 1-based position also take the item out of
 * its selection list and then notify the window through selectionChanged. A profile is drawn in
 * order: startProfile appends a new current profile, addProfilePoint feeds it, and closeProfile or
 * discardProfileInProgress ends it. Refusals and questions go through platform::MsgBox.
 */
#include "modeler/ui/Document.h"

#include "platform/Services.h"

namespace kelvo::modeler {

void MeshDocument::clear() {
    // Discarding first resets currentProfile; otherwise it would outlive the emptied profile list.
    discardProfileInProgress();
    // The reset unmarks every selected object before the collections are emptied, so no object
    // still held elsewhere stays marked.
    resetSelection();
    solids.clear();
    profiles.clear();
    workPlanes.clear();
    dirty = false;
}

void MeshDocument::replaceSolids(SolidList loaded) {
    // Only solids and faces are deselected; workplanes, profiles and their selections survive an
    // Open.
    resetSelectSolids();
    resetSelectFaces();
    solids = std::move(loaded);
    dirty = false;
}

SolidList MeshDocument::extrudeSelectedProfiles(
    const std::function<std::shared_ptr<Transformed3d>(ExtrusionBuilder&)>& runDialog) {
    // The free function does the extrusion; the document only appends what it returns.
    const SolidList added = modeler::extrudeSelectedProfiles(selectedProfiles, runDialog);
    for (const auto& solid : added) {
        solids.push_back(solid);
        // Set inside the loop, so an extrusion that made no solid leaves the flag as it was.
        dirty = true;
    }
    return added;
}

bool MeshDocument::removeSolid(int index) {
    // With three solids only 1, 2 and 3 pass; 0 or 4 return false with nothing changed.
    if (index < 1 || index > static_cast<int>(solids.size())) return false;
    // A copy of the pointer keeps the solid alive after the erase, while its faces are taken out
    // of the selection.
    const auto solid = solids[static_cast<std::size_t>(index - 1)];
    solids.erase(solids.begin() + (index - 1));
    removeByIdentity(selectedSolids, solid);
    for (const auto& f : solid->getFaces()) removeByIdentity(selectedFaces, f);
    dirty = true;
    selectionChanged();
    return true;
}

bool MeshDocument::removeWorkplane(int index) {
    if (index < 1 || index > static_cast<int>(workPlanes.size())) return false;
    // Deselected before the erase, because the reference passed points into the list element that
    // the erase removes.
    removeByIdentity(selectedWorkplanes, workPlanes[static_cast<std::size_t>(index - 1)]);
    workPlanes.erase(workPlanes.begin() + (index - 1));
    selectionChanged();
    return true;
}

bool MeshDocument::removeProfile(int index) {
    if (index < 1 || index > static_cast<int>(profiles.size())) return false;
    // The profile being drawn is refused here just as an out-of-range index is.
    if (profiles[static_cast<std::size_t>(index - 1)] == currentProfile) return false;
    removeByIdentity(selectedProfiles, profiles[static_cast<std::size_t>(index - 1)]);
    profiles.erase(profiles.begin() + (index - 1));
    selectionChanged();
    return true;
}

// ---- the profile being drawn ----

std::shared_ptr<Profile> MeshDocument::startProfile() {
    // Drawing needs exactly one selected workplane; zero and several each get their own message
    // and a null result.
    if (selectedWorkplanes.empty()) {
        platform::MsgBox("No workplane was selected for profile creation.  Please select a workplane by using the "
                         "workplane selector.",
                         platform::vbInformation, "Cannot create profile");
        return nullptr;
    }
    if (selectedWorkplanes.size() > 1) {
        platform::MsgBox("Only one workplane can be selected for use in profile creation.  Please reselect one "
                         "workplane to continue.",
                         platform::vbInformation, "Cannot create profile");
        return nullptr;
    }
    currentProfile = std::make_shared<Profile>();
    // Appended last, which is why the current profile is the last of the profiles.
    profiles.push_back(currentProfile);
    return currentProfile;
}

void MeshDocument::addProfilePoint(PointRecord record) {
    // With no profile being drawn the point is dropped without a message.
    if (!currentProfile) return;
    if (selectedWorkplanes.empty()) {
        platform::MsgBox("Cannot add profile point since no workplanes were selected.  Please select a workplane using "
                         "the workplane selector and proceed with profile creation.",
                         platform::vbInformation, "Cannot add profile point");
        return;
    }
    if (selectedWorkplanes.size() > 1) {
        platform::MsgBox("Cannot add profile point since more than one workplane are currently selected.  Make sure "
                         "that only one workplane is selected, then proceed with profile creation.",
                         platform::vbInformation, "Cannot add profile point");
        return;
    }
    // The tool placed the point on the workplane already, in whichever viewport it was clicked.
    for (int i = 0; i < 4; ++i) record.Trans[i] = record.Coord[i];
    currentProfile->addPointRecord(record);
}

std::shared_ptr<Profile> MeshDocument::closeProfile(const std::function<std::optional<OrientationCode>()>& ask) {
    if (!currentProfile) {
        platform::MsgBox("No profiles have been created that can be closed.  First create a workplane, then create a "
                         "profile on that workplane.  Only then is the profile closable",
                         platform::vbOKOnly, "Error Closing Profile");
        return nullptr;
    }
    // With fewer than two points nothing is closed and the profile stays current, so drawing can
    // go on.
    if (currentProfile->getPointCount() < 2) return nullptr;
    const std::shared_ptr<Profile> profile = currentProfile;
    // The point at position 1 is appended again before `ask` runs, so the question sees the
    // profile already closed.
    profile->addCPoint(profile->getCPoint(1));
    const std::optional<OrientationCode> confirmed = ask();
    // Cleared whether the profile is kept or dropped, so a new profile can be started next.
    currentProfile.reset();
    // No answer drops the profile from both the profiles and the selected profiles.
    if (!confirmed) {
        removeByIdentity(profiles, profile);
        removeByIdentity(selectedProfiles, profile);
        return nullptr;
    }
    if (*confirmed == CounterClockwise) profile->changeOrientation();
    return profile;  // not a change to the file: Open keeps profiles
}

void MeshDocument::discardProfileInProgress() {
    if (!currentProfile) return;
    removeByIdentity(profiles, currentProfile);
    removeByIdentity(selectedProfiles, currentProfile);
    currentProfile.reset();
}

// ---- the selection ----

void MeshDocument::resetSelection() {
    // Each reset unmarks its objects and empties its list; the solid, face and workplane resets
    // also notify the window.
    resetSelectSolids();
    resetSelectFaces();
    resetSelectWorkplanes();
    resetSelectProfiles();
}

void MeshDocument::resetSelectFaces() {
    for (const auto& f : selectedFaces) f->setSelected(false);
    selectedFaces.clear();
    selectionChanged();
}

void MeshDocument::resetSelectSolids() {
    for (const auto& s : selectedSolids) s->setSelected(false);
    selectedSolids.clear();
    selectionChanged();
}

void MeshDocument::resetSelectWorkplanes() {
    for (const auto& w : selectedWorkplanes) w->setSelected(false);
    selectedWorkplanes.clear();
    selectionChanged();
}

void MeshDocument::resetSelectProfiles() {
    for (const auto& p : selectedProfiles) p->setSelected(false);
    selectedProfiles.clear();
}

void MeshDocument::setSelectedFaces(SelectedFaces faces) {
    // One face is stored without a question; with two or more, any answer but Yes unmarks the new
    // faces and leaves the stored list as it was.
    if (faces.size() >= 2 &&
        platform::MsgBox("The face selector has selected more than one face.  Do you want to keep them both?  No will "
                         "undo new selection.",
                         platform::vbYesNo, "Multiple face selection") != platform::vbYes) {
        for (const auto& f : faces) f->setSelected(false);
    } else {
        selectedFaces = std::move(faces);
    }
    // The window is told in either branch.
    selectionChanged();
}

void MeshDocument::setSelectedSolids(SolidList chosen) {
    if (chosen.size() >= 2 &&
        platform::MsgBox("The solid selector has selected more than one solid.  Do you want to keep them both?  No "
                         "will undo new selection.",
                         platform::vbYesNo, "Multiple face selection") != platform::vbYes) {
        for (const auto& s : chosen) s->setSelected(false);
    } else {
        selectedSolids = std::move(chosen);
    }
    selectionChanged();
}

void MeshDocument::setSelectedWorkplanes(WorkPlaneList chosen) {
    // Any number of workplanes is stored; startProfile and addProfilePoint check the count later.
    selectedWorkplanes = std::move(chosen);
    selectionChanged();
}

// Stored without a question and without calling onSelectionChanged.
void MeshDocument::setSelectedProfiles(ProfileList chosen) { selectedProfiles = std::move(chosen); }

}  // namespace kelvo::modeler
