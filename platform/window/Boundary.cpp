#include "platform/window/Boundary.h"

#include <iostream>
#include <string>

#include "platform/Error.h"
#include "platform/Services.h"

namespace kelvo::platform {

void reportException(std::exception_ptr error) noexcept {
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const ProgramEnded&) {
        return;  // the program ended on purpose; the exit service already knows
    } catch (const Error& e) {
        text = "Run-time error '" + std::to_string(e.number()) + "':\n\n" + e.description();
    } catch (const std::exception& e) {
        text = std::string("Run-time error:\n\n") + e.what();
    } catch (...) {
        text = "Run-time error:\n\nUnknown error";
    }
    try {
        MsgBox(text, vbCritical);
    } catch (...) {
        // The box itself failed (a test's exit, no memory): the text is all that is left.
        std::cerr << text << '\n';
    }
}

}  // namespace kelvo::platform
