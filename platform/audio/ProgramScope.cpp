#include "platform/audio/ProgramScope.h"

#include <clocale>

#include "platform/EndProcess.h"
#include "platform/Services.h"
#include "platform/audio/AudioOutput.h"
#include "platform/forms/WidgetServices.h"

namespace kelvo::platform {

ProgramScope::ProgramScope(int& argc, char** argv, const char* title) : app_(argc, argv) {
    std::setlocale(LC_NUMERIC, "C");  // numbers are shown and read with a period everywhere
    setProgramTitle(title);
    installWidgetServices();  // questions and file choices now show as windows
}

// The body runs before the application member is destroyed.
ProgramScope::~ProgramScope() { audio::shutdownOutput(); }

// The sound output's own quick-exit handler stops its thread, without the settling time that
// a teardown needs.
void ProgramScope::leave(int code) { endProcess(code); }

}  // namespace kelvo::platform
