#pragma once
// The mouse tools: the main window routes every viewport mouse event to its
// current tool, which may hand back a changed view record, call the window's
// public operations and draw an overlay after each rendering.
#include <cstdint>
#include <memory>
#include <vector>

#include "modeler/core/Orientation.h"
#include "modeler/core/cMathLib.h"
#include "modeler/ui/Document.h"
#include "modeler/ui/ViewRecord.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

class frmWexa4;
class ModelTree;

// The arguments every mouse handler takes, in the interface's order.
struct ToolEvent {
    platform::Picture& messageSender;  // the viewport's picture
    frmWexa4& messageReceiver;         // the main window
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    float MouseSensivity = 0;
    std::shared_ptr<viewInfo> viewSpecs{};  // a copy of the viewport's record
    SolidList* solids = nullptr;
    WorkPlaneList* workPlanes = nullptr;
    ProfileList* profiles = nullptr;
    ModelTree* treeDisplay = nullptr;
};

using ToolResult = std::shared_ptr<viewInfo>;

// The tool interface and the tool that does nothing.
class ClickHandleNothing : public kelvo::Object {
public:
    // What the tool collected (datum) and a sample of its item type (castGuide).
    virtual void getData(std::vector<kelvo::ObjectRef>& /*datum*/, std::vector<kelvo::ObjectRef>& /*castGuide*/) {}
    // Pointer shape while the left button drags: 0 default, 2 crosshair, 6, 7, 15 arrows.
    virtual int32_t getMouseIcon() const { return 0; }
    virtual ToolResult handleMouseMoveLeftClick(ToolEvent&) { return nullptr; }
    virtual ToolResult handleLeftClick(ToolEvent&) { return nullptr; }
    virtual ToolResult handleRightClick(ToolEvent&) { return nullptr; }
    virtual ToolResult handleMiddleClick(ToolEvent&) { return nullptr; }
    virtual ToolResult handleMouseMove(ToolEvent&) { return nullptr; }
    virtual bool drawDatum(ToolEvent&) { return false; }
};

// The three navigation tools: a left drag turns, pans or zooms the view.
class NavigationTool : public ClickHandleNothing {
public:
    ToolResult handleMouseMoveLeftClick(ToolEvent& e) override;
    ToolResult handleLeftClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleRightClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleMiddleClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleMouseMove(ToolEvent& e) override { return e.viewSpecs; }

protected:
    // Changes the record by a drag of (dX, dY) pixels at sensitivity s.
    virtual void drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const = 0;
};

class ClickHandleRotate final : public NavigationTool {
public:
    int32_t getMouseIcon() const override { return 15; }

protected:
    void drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const override;
};

class ClickHandleScroll final : public NavigationTool {
public:
    int32_t getMouseIcon() const override { return 6; }

protected:
    void drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const override;
};

class ClickHandleZoom final : public NavigationTool {
public:
    int32_t getMouseIcon() const override { return 7; }

protected:
    void drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const override;
};

// The picking tools: a left click clears every selection, then selects every
// object of the tool's kind whose projected outline holds the click.
class SelectorTool : public ClickHandleNothing {
public:
    int32_t getMouseIcon() const override { return 2; }
    ToolResult handleMouseMoveLeftClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleRightClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleMiddleClick(ToolEvent& e) override { return e.viewSpecs; }
    ToolResult handleMouseMove(ToolEvent& e) override { return e.viewSpecs; }
};

class ClickHandleWorkPlaneSelector final : public SelectorTool {
public:
    ToolResult handleLeftClick(ToolEvent& e) override;
};

class ClickHandleFaceSelector final : public SelectorTool {
public:
    void getData(std::vector<kelvo::ObjectRef>& datum, std::vector<kelvo::ObjectRef>& castGuide) override;
    ToolResult handleLeftClick(ToolEvent& e) override;
};

class ClickHandleSolidSelector final : public SelectorTool {
public:
    ToolResult handleLeftClick(ToolEvent& e) override;
};

class ClickHandleProfileSelector final : public ClickHandleNothing {
public:
    int32_t getMouseIcon() const override { return 2; }
    ToolResult handleLeftClick(ToolEvent& e) override;
};

// Draws a profile point by point on the one selected workplane.
class ClickHandleProfile final : public ClickHandleNothing {
public:
    void getData(std::vector<kelvo::ObjectRef>& datum, std::vector<kelvo::ObjectRef>& castGuide) override;
    int32_t getMouseIcon() const override { return 2; }
    ToolResult handleLeftClick(ToolEvent& e) override;
    ToolResult handleMiddleClick(ToolEvent& e) override;
    ToolResult handleMouseMove(ToolEvent& e) override;
    bool drawDatum(ToolEvent& e) override;

    // The model point under viewport (x, y), or nothing when the view cannot be inverted.
    std::optional<PointRecord> mapToModel(const ViewRecord& view, int width, int height, float x, float y) const;

private:
    cMathLib math_;
    int32_t lastClickX_ = -1, lastClickY_ = -1;
    PointRecord lastPoint_{};
    int32_t mouseX_ = 0, mouseY_ = 0;
    Orientation2D guess_;
};

}  // namespace kelvo::modeler
