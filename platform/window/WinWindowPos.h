#pragma once
// Places a window of the program in the desktop's stacking order. Position and size stay.
class QWidget;

namespace kelvo::platform {

class WinWindowPos {
public:
    // Into the topmost group, above every window outside it.
    void setFormTopMost(QWidget& frm);
    // Out of the topmost group, to the bottom of the stacking order.
    void setFormBottomMost(QWidget& frm);
    // Out of the topmost group, above every window outside it.
    void setFormAboveAllNonTopMost(QWidget& frm);
    // To the top of its own group.
    void setFormTop(QWidget& frm);
};

}  // namespace kelvo::platform
