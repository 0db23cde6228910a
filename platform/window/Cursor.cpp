#include "platform/window/Cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace kelvo::platform {
namespace {

int displayCount = 0;
bool blanked = false;

}  // namespace

int ShowCursor(bool show) {
    displayCount += show ? 1 : -1;
    const bool hide = displayCount < 0;
    if (hide != blanked && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // An override cursor of our own, so no widget's cursor setting undoes the hiding.
        if (hide)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else
            QGuiApplication::restoreOverrideCursor();
        blanked = hide;
    }
    return displayCount;
}

}  // namespace kelvo::platform
