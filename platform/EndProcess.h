#pragma once
// The one way a program or a test binary ends: through std::quick_exit, without the static
// teardown. The multimedia library's exit-time teardown can abort while its sound-server client
// thread still runs; so nothing ends through it. The handlers given to std::at_quick_exit run
// first (the sound output stops its thread there, the game gives the desktop mode back).
// Header only, so that a test binary that links no Qt module can end this way too.
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KELVO_CHECKS_LEAKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KELVO_CHECKS_LEAKS)
#define KELVO_CHECKS_LEAKS 1
#endif
#ifdef KELVO_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace kelvo::platform {

[[noreturn]] inline void endProcess(int code) {
    std::fflush(nullptr);  // std::cout shares stdout's buffer (synchronised with stdio)
#ifdef KELVO_CHECKS_LEAKS
    // The leak checker runs from std::atexit, which std::quick_exit skips: check here, as a
    // normal exit would (a leak ends the process with the checker's own failure code).
    __lsan_do_leak_check();
#endif
    std::quick_exit(code);
}

}  // namespace kelvo::platform
