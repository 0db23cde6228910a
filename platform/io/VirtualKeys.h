#pragma once
// The one table from Qt key events to the Windows virtual-key codes that the key maps store.
#include <Qt>

class QKeyEvent;

namespace kelvo::platform::io {

// The virtual-key code of a Qt key; 0 when the key has none. Keys pressed on the numeric
// keypad (the keypad modifier set) give the keypad codes: digits 96..105, "*" 106, "+" 107,
// "-" 109, "." 110, "/" 111. Shifted symbols give the code of their key ("!" is the "1" key).
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

int virtualKeyCode(const QKeyEvent& event);

}  // namespace kelvo::platform::io
