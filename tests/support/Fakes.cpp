/*
 * Implements the recording fakes: each records its arguments, then answers from a queue or script
 * its test filled, falling back to a default answer when that runs out. FakeServices installs the
 * five fakes into services() for its lifetime. ensureApplication creates the process's single
 * QApplication on first use.
 */
#include "tests/support/Fakes.h"

#include <QApplication>

namespace kelvo::platform {

int FakeMessageBox::show(const std::string& text, int style, const std::string& title) {
    calls.push_back({text, style, title});
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return firstButton(style);
}

std::string FakeInputBox::show(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    calls.push_back({prompt, title, defaultText});
    if (answers.empty()) return defaultText;
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

void FakeExit::endNow(int code) {
    calls.push_back(code);
    // The call is recorded before the throw, so a test that catches ProgramEnded still sees the
    // exit code in calls.
    throw ProgramEnded(code);
}

float FakeRandom::next() {
    if (script.empty()) return generator_.next();
    // The modulo wraps the script: with {0.1, 0.9}, calls give 0.1, 0.9, 0.1, and so on.
    const float v = script[at_ % script.size()];
    ++at_;
    return v;
}

void FakeRandom::seed(uint64_t s) {
    seeds.push_back(s);
    generator_.seed(s);
    // Seeding also restarts the script from its first value.
    at_ = 0;
}

FakeServices::FakeServices() {
    auto& s = services();
    s.setMessageBox(messageBox);
    s.setInputBox(inputBox);
    s.setExit(exit);
    s.setClock(clock);
    s.setRandom(random);
}

// Restores the defaults rather than whatever was installed before, so nested FakeServices leave
// the defaults in place once the inner one ends.
FakeServices::~FakeServices() { services().restoreDefaults(); }

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Offscreen is chosen only when the variable is unset or empty; a platform set explicitly is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kelvo-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: other statics (fonts, pictures) may outlive main.
    new QApplication(argc, argv);
}

}  // namespace kelvo::platform
