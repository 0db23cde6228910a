#pragma once
// Where the screens opened from the menu's pages are made: the pages ask by window name, and
// the screens are made as children of the menu window that shows them.
#include <QWidget>

namespace kelvo::shell {

// The pages built from now on open their screens in `menuWindow`.
void installScreenFactory(QWidget* menuWindow);

}  // namespace kelvo::shell
