#pragma once
// Plovane's main window and the owner of the document: solids, workplanes and
// profiles, the four lights, the reference grid and axes, the four view
// records, the selection, the profile being drawn and the current mouse tool.
// Every change comes from a menu entry, a key, a tree event or a viewport
// mouse event; tools and dialogs act through the public operations below.
#include <QMainWindow>
#include <array>
#include <memory>

#include "modeler/core/OrbrinMeshIO.h"
#include "modeler/core/RadixSort.h"
#include "modeler/core/ReferenceAids.h"
#include "modeler/ui/Document.h"
#include "modeler/ui/MouseTools.h"
#include "modeler/ui/ViewRecord.h"
#include "platform/Picture.h"

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace kelvo::platform {
class PictureWidget;
}

namespace kelvo::modeler {

class ModelTree;

class frmWexa4 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kViewports = 4;
    static constexpr float kDefaultSensivity = 0.0025f;

    explicit frmWexa4(QWidget* parent = nullptr);
    ~frmWexa4() override;

    // ---- the public operations tools and dialogs call ----
    void addWorkplaneNode(const std::shared_ptr<WorkPlane>& wp, const QString& nodeCaption);
    // Closes the profile being drawn; false when nothing was closed.
    bool closeProfile();
    void removeSolid(int index, const QString& key);
    void removeWorkplane(int index, const QString& key);
    void removeProfile(int index, const QString& key);
    void resetAllSelect();
    void resetSelectFaces();
    void resetSelectSolids();
    void resetSelectWorkplanes();
    void resetSelectProfiles();
    void setMouseSensivity(float Sensivity) { mouseSensivity = Sensivity; }
    void setSelectedWorkplanes(WorkPlaneList workP);
    void setSelectedProfiles(ProfileList prof);
    void addSolidPointChildNodes(const std::shared_ptr<Transformed3d>& s, QTreeWidgetItem* nod);
    void HandleCollectedDatum() {}
    void setSelectedFaces(SelectedFaces faces);
    void setSelectedSolids(SolidList solids);
    void setCurrentProfile(std::shared_ptr<Profile> p) { currentProfile = std::move(p); }
    void createProfile();
    void AddSelectNode(QTreeWidgetItem* nod, int32_t color);
    void resetSelectNodes();
    std::shared_ptr<viewInfo> getViewInfo(int index) const;
    void getPicOrthoBounds(int& lb, int& ub) const { lb = 0, ub = kViewports - 1; }
    // Adds one point (model coordinates, on the selected workplane) to the profile being drawn.
    void addProfilePoint(PointRecord record);

    void addSolidNode(const std::shared_ptr<Transformed3d>& solid, int n, const QString& name);
    void addProfileNode(const std::shared_ptr<Profile>& profile, const QString& name);
    void rebuildTree();
    void extrudeSelectedProfiles();
    void showSelectionProperties();
    void drawAllViewports();
    // Renders one viewport; the lights are fitted to the solids first unless the caller did.
    void drawViewport(int index, bool fitLights = true);
    void layoutViewports();

    // ---- the viewport events (index 0..3; buttons 1 left, 2 right, 4 middle) ----
    void picOrtho_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picOrtho_MouseMove(int Index, int Button, int Shift, float X, float Y);
    // The window's key handler (virtual-key code), run before the focused control's.
    void Form_KeyDown(int KeyCode, int Shift);
    void TreeView1_KeyDown(int KeyCode);
    void TreeView1_NodeClick(QTreeWidgetItem* node);

    // ---- what tests and the dialogs read ----
    const SolidList& getSolids() const { return solids; }
    const WorkPlaneList& getWorkPlanes() const { return workPlanes; }
    const ProfileList& getProfiles() const { return profiles; }
    const SolidList& getSelectedSolids() const { return selectedSolids; }
    const SelectedFaces& getSelectedFaces() const { return selectedFaces; }
    const WorkPlaneList& getSelectedWorkplanes() const { return selectedWorkplanes; }
    const ProfileList& getSelectedProfiles() const { return selectedProfiles; }
    const std::vector<QTreeWidgetItem*>& getSelectedNodes() const { return selectedNodes; }
    const std::shared_ptr<Profile>& getCurrentProfile() const { return currentProfile; }
    const std::shared_ptr<ClickHandleNothing>& getCurrentTool() const { return currentTool; }
    const ViewRecord& view(int index) const { return views.at(static_cast<std::size_t>(index - 1)); }
    ViewRecord& view(int index) { return views.at(static_cast<std::size_t>(index - 1)); }
    float getMouseSensivity() const { return mouseSensivity; }
    int getViewportMode() const { return viewportMode; }
    ModelTree* tree() const { return TreeView1; }
    platform::Picture& picOrtho(int index) { return pictures.at(static_cast<std::size_t>(index)); }
    platform::PictureWidget* viewportWidget(int index) const { return viewports.at(static_cast<std::size_t>(index)); }
    const LightList& getLights() const { return lights; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void Form_Load();
    void createLights();
    void updatePropertyMenu();
    void addSolidFaceChildNodes(const std::shared_ptr<Transformed3d>& s, int n, QTreeWidgetItem* nod);
    void removeTreeNode(const QString& key);
    void fillTree();
    void fitLightsToSolids();
    void fitLightToSolids(kelvo::LightSource& light);
    std::vector<std::shared_ptr<Transformed3d>> getSolidsSortedByDepth();
    ToolEvent toolEvent(int index, float X, float Y, std::shared_ptr<viewInfo> vi);
    void setTool(std::shared_ptr<ClickHandleNothing> tool);
    void setPointer(int index, int32_t shape);
    // Forgets the profile being drawn (removing it from the document) and idles the tool.
    void discardProfileInProgress();
    void showViewPopup();
    bool askBeforeDiscarding();

    // menu handlers
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExportToBitmap_Click();
    void mnuFileExit_Click();
    void mnuCreateWorkPlaneParameterCreation_Click();
    void mnuCreateProfile_Click();
    void mnuMouseSensivity_Click();
    void setViewportMode(int mode);
    void setProjectionAll(int type);
    void mnuViewDisplayBackface_Click();
    void mnuViewDisplayWireFrame_Click();
    void mnuProfileRedrawProfile_Click();
    void mnuProfileCancelProfile_Click();
    void popupSetView(int viewConst);
    void popupProjection(int type);
    void mnuViewPopUpBackFaceToggle_Click();
    void mnuViewPopUpWireFrame_Click();

    int viewportMode = 1;
    SolidList solids;
    LightList lights;
    WorkPlaneList workPlanes;
    GridSolid3D grid;
    SelectedFaces selectedFaces;
    SolidList selectedSolids;
    WorkPlaneList selectedWorkplanes;
    std::vector<QTreeWidgetItem*> selectedNodes;
    ProfileList profiles;
    std::shared_ptr<Profile> currentProfile;  // the profile being drawn, or null
    ProfileList selectedProfiles;
    std::array<ViewRecord, kViewports> views{};
    float mouseSensivity = kDefaultSensivity;
    int popupViewIndex = 1;
    std::shared_ptr<ClickHandleNothing> currentTool;
    OrbrinMeshIO meshFile;
    AxesXYZ referenceAxes;
    AxesXYZ zeroAxes;
    std::unique_ptr<RadixSort> depthSorter;
    bool documentChanged = false;  // the solids changed since the last New, Open or Save

    std::array<platform::Picture, kViewports> pictures;
    std::array<platform::PictureWidget*, kViewports> viewports{};
    ModelTree* TreeView1 = nullptr;
    QWidget* surface = nullptr;
    QMenu* mnuViewPopUp = nullptr;
    QAction* mnuSelectorsProperty = nullptr;
    QAction* mnuViewDisplayBackface = nullptr;
    QAction* mnuViewDisplayWireFrame = nullptr;
    QAction* mnuViewDisplayGrid = nullptr;
    QAction* mnuViewDisplayZeroAxes = nullptr;
    QAction* mnuViewDisplayReferenceAxes = nullptr;
    QAction* mnuViewPopUpBackFaceToggle = nullptr;
    QAction* mnuViewPopUpWireFrame = nullptr;
};

}  // namespace kelvo::modeler
