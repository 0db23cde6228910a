#pragma once
// Small habits of the forms runtime's windows.
#include <initializer_list>

class QWidget;

namespace kelvo::platform {

// A fixed-size dialog-style window: title bar and close box, no minimise or maximise box,
// sized to what its layout needs. Call once the window's controls are laid out.
void makeFixedDialogWindow(QWidget* window);

// The keyboard focus moves through `widgets` in the order given.
void setTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace kelvo::platform
