// Programs and test binaries end through std::quick_exit, which skips the leak checker's exit
// handler; endProcess runs the check itself, so a sanitized run still fails on a leak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <sys/wait.h>

#include "platform/EndProcess.h"

namespace {

#ifdef KELVO_CHECKS_LEAKS
// Many blocks, each forgotten at once: a stale copy of one pointer on the stack may still hide
// that one block from the (conservative) checker, not all of them.
[[gnu::noinline]] void forgetBlocks() {
    for (int i = 0; i < 64; ++i) {
        int* volatile block = new int[16];
        block[0] = i;
        block = nullptr;
    }
}

bool failedToExit(int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }
#endif

TEST(EndProcess, EndsWithTheGivenCodeAndRunsTheQuickExitHandlers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::at_quick_exit([] { std::fputs("handler ran\n", stderr); });
            kelvo::platform::endProcess(5);
        },
        testing::ExitedWithCode(5), "handler ran");
}

TEST(EndProcess, ASanitizedBuildStillReportsALeak) {
#ifndef KELVO_CHECKS_LEAKS
    GTEST_SKIP() << "a build without the leak checker";
#else
    if (const char* options = std::getenv("ASAN_OPTIONS"); options && std::strstr(options, "detect_leaks=0"))
        GTEST_SKIP() << "leak detection turned off";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            forgetBlocks();
            kelvo::platform::endProcess(0);
        },
        failedToExit, "detected memory leaks");
#endif
}

}  // namespace
