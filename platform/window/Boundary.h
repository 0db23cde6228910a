#pragma once
// Exceptions never cross into Qt: every handler a window gives to Qt runs inside guarded(),
// which reports an escaping exception through the message box service and goes on.
#include <exception>
#include <utility>

namespace kelvo::platform {

// Shows `error` as the runtime showed an unhandled error: a critical message box with the
// error's number and description (MsgBox, so tests see it in the recording box).
void reportException(std::exception_ptr error) noexcept;

// Runs `handler`; an exception that escapes it is reported and swallowed. A program end asked
// for inside the handler (ProgramEnded, from a test's exit) is swallowed without a report.
template <class Handler>
void guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportException(std::current_exception());
    }
}

}  // namespace kelvo::platform
