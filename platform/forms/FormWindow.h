#pragma once
// Small habits of the forms runtime's windows.
#include <initializer_list>

class QWidget;

namespace kelvo::platform {

// A fixed-size dialog-style window: title bar and close box, no minimise or maximise box,
// sized to what its layout needs. Call once the window's controls are laid out.
void makeFixedDialogWindow(QWidget* window);

// Holds a window's re-entry flag set for one scope and gives it back its earlier value on
// every way out, so a nested handler cannot clear the flag under its caller.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

// The keyboard focus moves through `widgets` in the order given.
void setTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace kelvo::platform
