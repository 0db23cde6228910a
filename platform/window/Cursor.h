#pragma once
// The mouse cursor's display count, as the runtime keeps it: each hide lowers it, each show
// raises it, and the cursor is visible over the program's windows while it is 0 or more.

namespace kelvo::platform {

// Raises (`show` true) or lowers the display count and returns the new count.
int ShowCursor(bool show);

}  // namespace kelvo::platform
