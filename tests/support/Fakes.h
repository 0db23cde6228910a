#pragma once
// Recording stand-ins for the services, for tests: no modal box ever opens and the program
// never really ends. FakeServices installs all of them for its lifetime.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace kelvo::platform {

class FakeMessageBox final : public MessageBoxService {
public:
    struct Call {
        std::string text;
        int style;
        std::string title;
    };
    int show(const std::string& text, int style, const std::string& title) override;

    std::vector<Call> calls;
    // Answers given in turn; when none is queued, the first button of the style answers.
    std::deque<int> answers;
};

class FakeInputBox final : public InputBoxService {
public:
    struct Call {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };
    std::string show(const std::string& prompt, const std::string& title, const std::string& defaultText) override;

    std::vector<Call> calls;
    // Answers given in turn ("" is Cancel); when none is queued, the default text answers.
    std::deque<std::string> answers;
};

// Throws ProgramEnded so that the code after an "end at once" never runs.
class FakeExit final : public ExitService {
public:
    [[noreturn]] void endNow(int code) override;
    std::vector<int> calls;
};

// A clock that moves only when told. The high-resolution counter counts microseconds.
class FakeClock final : public ClockService {
public:
    uint32_t tickCount() override { return static_cast<uint32_t>(ms); }
    int64_t counter() override { return ms * 1000 + microseconds; }
    int64_t counterFrequency() override { return 1'000'000; }
    double secondsSinceMidnight() override { return secondsOfDay; }
    void advance(int64_t milliseconds) {
        ms += milliseconds;
        secondsOfDay += milliseconds / 1000.0;
    }
    // Moves by a time that need not be whole milliseconds (the tick count follows whole ones).
    void advanceMicroseconds(int64_t us) {
        const int64_t total = microseconds + us;
        ms += total / 1000;
        microseconds = total % 1000;
        secondsOfDay += us / 1e6;
    }

    int64_t ms = 0;
    int64_t microseconds = 0;  // past `ms`, 0 to 999
    double secondsOfDay = 0;
};

// Gives the scripted values in turn (repeating the list), or the seeded generator's when none
// are scripted; records every seed.
class FakeRandom final : public RandomSource {
public:
    float next() override;
    void seed(uint64_t s) override;

    std::vector<float> script;
    std::vector<uint64_t> seeds;

private:
    std::size_t at_ = 0;
    PcgRandom generator_;
};

class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    std::shared_ptr<FakeMessageBox> messageBox = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeInputBox> inputBox = std::make_shared<FakeInputBox>();
    std::shared_ptr<FakeExit> exit = std::make_shared<FakeExit>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
};

// Creates the one widget application tests need for fonts, text and windows (offscreen
// platform); does nothing when one exists.
void ensureApplication();

}  // namespace kelvo::platform
