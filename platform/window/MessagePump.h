#pragma once
// The runtime's message pumping: programs run their own loops and pump window messages from
// them, and a modal show blocks its caller while the window is up.
#include <QWidget>
#include <functional>

namespace kelvo::platform {

// Delivers the events waiting now (input, paints, timers, posted events) and returns; never
// waits for new ones.
void DoEvents();

// True when keyboard or mouse input may be waiting, so a loop that pumps only then never
// leaves a key unread. Qt reads the X connection on a thread of its own, out of sight of the
// caller, so whenever a window system is present the answer is yes; without a
// QGuiApplication there is no input at all.
bool GetInputState();

// Shows `window` application-modal and returns when it is hidden or destroyed. `whileShown`,
// when given, runs once the window is up (the window's load work, or its own frame loop);
// an exception from it reaches the caller. Without it, this waits in an event loop.
void showModal(QWidget& window, const std::function<void()>& whileShown = {});

// As showModal, for a window that shows itself once it has drawn its first picture (a window
// mapped before it drew flashes the window system's background): `body` runs with the window
// application-modal but not yet shown, and this returns when the window is hidden again.
void runModal(QWidget& window, const std::function<void()>& body);

}  // namespace kelvo::platform
