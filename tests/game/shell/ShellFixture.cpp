/*
 * Stands in for the menu's message box by recording each message and answering from a queue, or
 * with a fixed answer per style. The fixture sets up the application and the menu paths, plugs
 * this box in for the life of each test, and unplugs it when the test ends.
 */
#include "ShellFixture.h"

#include "game/shell/MenuRelatedMod.h"

namespace kelvo::shell::testing {

void RecordingMenuBox::showMessage(const std::string& message, int32_t mType) {
    shown.push_back({message, mType});
    if (!answers.empty()) {
        result_ = answers.front();
        answers.pop_front();
    } else {
        // With nothing queued, style 4 answers 6, style 5 answers 4 and every other style answers
        // 1.
        result_ = mType == 4 ? 6 : mType == 5 ? 4 : 1;
    }
}

ShellTest::ShellTest() {
    platform::ensureApplication();
    MenuRelatedMod::setPaths();
    setMenuMessageBox(box);
}

ShellTest::~ShellTest() { setMenuMessageBox(nullptr); }

}  // namespace kelvo::shell::testing
