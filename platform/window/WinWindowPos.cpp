#include "platform/window/WinWindowPos.h"

#include <QWidget>

namespace kelvo::platform {
namespace {

// Changing a window's flags hides it; a window that was up is shown again.
void setTopMost(QWidget& frm, bool topMost) {
    if (frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) return;
    const bool visible = frm.isVisible();
    frm.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (visible) frm.show();
}

}  // namespace

void WinWindowPos::setFormTopMost(QWidget& frm) {
    setTopMost(frm, true);
    frm.raise();
}

void WinWindowPos::setFormBottomMost(QWidget& frm) {
    setTopMost(frm, false);
    frm.lower();
}

void WinWindowPos::setFormAboveAllNonTopMost(QWidget& frm) {
    setTopMost(frm, false);
    frm.raise();
}

void WinWindowPos::setFormTop(QWidget& frm) { frm.raise(); }

}  // namespace kelvo::platform
