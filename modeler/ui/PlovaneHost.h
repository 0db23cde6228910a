#pragma once
// What the mouse tools and the dialogs may ask of the editor's window: the
// document, the viewports' views and pictures, redrawing, the model tree's
// highlights, the pointer and the window's two commands a tool starts. The
// window implements it; tests put a recording stand-in behind it.
#include <QString>
#include <cstdint>
#include <memory>

#include "modeler/ui/Document.h"
#include "modeler/ui/ViewRecord.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

class PlovaneHost {
public:
    virtual ~PlovaneHost() = default;

    virtual MeshDocument& document() = 0;

    // ---- views ----
    // The bounds of the viewports' indexes (0 .. 3).
    virtual void getPicOrthoBounds(int& lb, int& ub) const = 0;
    // A copy of the view record of viewport `index` (1-based), or null outside the bounds.
    virtual std::shared_ptr<viewInfo> getViewInfo(int index) const = 0;
    virtual platform::Picture& picOrtho(int index) = 0;
    // Shows what was drawn into a viewport's picture since its last rendering.
    virtual void present(int index) = 0;
    // Renders every viewport again.
    virtual void redraw() = 0;

    // ---- the model tree ----
    // Highlights the node with `key` in `color`; a key without a node is passed over.
    virtual void highlightNode(const QString& key, int32_t color) = 0;
    // Clears every selection of the document and every highlight of the tree.
    virtual void deselectAll() = 0;

    // ---- the pointer ----
    virtual void setMouseSensivity(float sensivity) = 0;
    // Closes the profile being drawn (asking its orientation); false when nothing was closed.
    virtual bool closeProfile() = 0;
};

}  // namespace kelvo::modeler
