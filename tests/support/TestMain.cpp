// The main of every test binary: GoogleTest's, ending through std::quick_exit, as the programs
// do, so that no test's result depends on the multimedia library's exit-time teardown.
#include <gtest/gtest.h>

#include "platform/EndProcess.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kelvo::platform::endProcess(RUN_ALL_TESTS());
}
