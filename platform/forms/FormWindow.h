#pragma once
// Small habits of the forms runtime's windows.
#include <QAction>
#include <QWidget>
#include <initializer_list>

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

// Gives a new control the name the window's code and tests know it by.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// Adds to a menu (or a menu bar, for a top-level command) the command `name` with `caption`,
// whose "&" marks its accelerator; choosing it runs `handler` on `receiver`.
template <class Receiver>
QAction* addMenuCommand(QWidget* menu, const QString& caption, const char* name, Receiver* receiver,
                        void (Receiver::*handler)()) {
    auto* action = new QAction(caption, receiver);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, receiver, handler);
    menu->addAction(action);
    return action;
}

// The keyboard focus moves through `widgets` in the order given.
void setTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace kelvo::platform
