#pragma once
// The one table from Qt key events to the Windows virtual-key codes that the key maps store.
#include <Qt>

namespace kelvo::platform::io {

// The virtual-key code of a Qt key; 0 when the key has none. Keys pressed on the numeric
// keypad (the keypad modifier set) give the keypad codes: digits 96..105, "*" 106, "+" 107,
// "-" 109, "." 110, "/" 111. Shifted symbols give the code of their key ("!" is the "1" key).
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The code of a key event (QKeyEvent; a template, so the files layer needs no GUI).
template <class KeyEvent>
    requires requires(const KeyEvent& e) {
        e.key();
        e.modifiers();
    }
int virtualKeyCode(const KeyEvent& event) {
    return virtualKeyCode(event.key(), event.modifiers());
}

}  // namespace kelvo::platform::io
