/*
 * Helpers for form windows: one fixes a window at its laid-out size with only a title bar and a
 * close button, and the other chains a list of widgets into the tab order.
 */
#include "platform/forms/FormWindow.h"

#include <QLayout>
#include <QWidget>

namespace kelvo::platform {

void makeFixedDialogWindow(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The layout is activated first so that sizeHint reflects the placed children before the size
    // is fixed.
    if (QLayout* layout = window->layout()) layout->activate();
    window->setFixedSize(window->sizeHint());
}

void setTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Each widget is linked after the one before it, so a list of n widgets makes n - 1 links.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace kelvo::platform
