/*
 * Routes the runtime calls (MsgBox, InputBox, End, the clock and random functions) through one
 * process-wide Services object, so that a setter can swap each implementation and null puts the
 * default back. The defaults here answer boxes without a window, end the process, read a steady
 * clock and Qt's wall time, and draw from a PCG generator. services() builds the object on its
 * first call, and the constructor installs every default, so the accessors never dereference null.
 * The free functions only forward to the current implementation, so a replacement takes effect on
 * the next call.
 */
#include "platform/Services.h"

#include "platform/EndProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace kelvo::platform {
namespace {

// Without a window system: the text goes to standard error and the first button answers.
class HeadlessMessageBox final : public MessageBoxService {
public:
    int show(const std::string& text, int style, const std::string& title) override {
        std::cerr << (title.empty() ? programTitle() : title) << ": " << text << '\n';
        // Nobody can press a button, so the answer is the one that firstButton picks for the
        // style's buttons.
        return firstButton(style);
    }
};

// Without a window system the default text answers, as if it had been accepted at once.
class HeadlessInputBox final : public InputBoxService {
public:
    std::string show(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
};

class ProcessExit final : public ExitService {
public:
    [[noreturn]] void endNow(int code) override { endProcess(code); }
};

class SystemClock final : public ClockService {
public:
    uint32_t tickCount() override {
        using namespace std::chrono;
        // Counts from this clock's construction; the cast keeps the low 32 bits, so the count
        // wraps after 2^32 ms.
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start_).count());
    }
    int64_t counter() override {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t counterFrequency() override { return 1'000'000'000; }
    double secondsSinceMidnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    void waitForEvents(double milliseconds) override {
        // Without a Qt application there is nothing to wait with; zero, negative and NaN waits
        // make the comparison false and return at once.
        if (!QCoreApplication::instance() || !(milliseconds > 0)) return;
        // The timer wakes the wait when no event comes first; rounded up, so that a step is due
        // when it does.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // The cap at 1e9 ms keeps the int conversion in range, e.g. a wait of 2.3 ms starts a 3 ms
        // timer.
        wake.start(int(std::min(std::ceil(milliseconds), 1e9)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::string& titleStorage() {
    static std::string title = "Kelvo";
    return title;
}

}  // namespace

uint32_t PcgRandom::nextBits() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The & 31 keeps the left shift below 32 when rot is 0, where a shift by 32 would be
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float PcgRandom::next() {
    // 24 bits fill a float's mantissa exactly, so the result is always below 1.
    return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
}

// Starts from zero, steps, adds the seed and steps again, so the state depends only on the seed
// and a repeated seed repeats the sequence.
void PcgRandom::seed(uint64_t seed) {
    state_ = 0;
    nextBits();
    state_ += seed;
    nextBits();
}

Services::Services() { restoreDefaults(); }

// Null counts as a request for the core default, so a test can put one service back without
// touching the others.
void Services::setMessageBox(std::shared_ptr<MessageBoxService> s) { messageBox_ = s ? std::move(s) : std::make_shared<HeadlessMessageBox>(); }
void Services::setInputBox(std::shared_ptr<InputBoxService> s) { inputBox_ = s ? std::move(s) : std::make_shared<HeadlessInputBox>(); }
void Services::setExit(std::shared_ptr<ExitService> s) { exit_ = s ? std::move(s) : std::make_shared<ProcessExit>(); }
void Services::setClock(std::shared_ptr<ClockService> s) { clock_ = s ? std::move(s) : std::make_shared<SystemClock>(); }
void Services::setRandom(std::shared_ptr<RandomSource> s) { random_ = s ? std::move(s) : std::make_shared<PcgRandom>(); }

void Services::restoreDefaults() {
    setMessageBox(nullptr);
    setInputBox(nullptr);
    setExit(nullptr);
    setClock(nullptr);
    setRandom(nullptr);
}

Services& services() {
    static Services instance;
    return instance;
}

int firstButton(int style) {
    // Only the low three bits hold the buttons, and the icon bits start at 16. E.g. vbYesNo |
    // vbQuestion = 36, and 36 & 7 = 4 answers vbYes; vbOKOnly, vbOKCancel and unknown values
    // answer vbOK.
    switch (style & 7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
}

int MsgBox(const std::string& text, int style, const std::string& title) {
    return services().messageBox().show(text, style, title);
}
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return services().inputBox().show(prompt, title, defaultText);
}
// A service that throws ProgramEnded instead of ending lets the exception leave here, and the
// endProcess call below is not reached.
void End(int code) {
    services().exit().endNow(code);
    endProcess(code);  // an implementation that returned breaks the promise: end anyway
}
uint32_t GetTickCount() { return services().clock().tickCount(); }
int64_t QueryPerformanceCounter() { return services().clock().counter(); }
int64_t QueryPerformanceFrequency() { return services().clock().counterFrequency(); }
float Timer() { return static_cast<float>(services().clock().secondsSinceMidnight()); }
float Rnd() { return services().random().next(); }
void Randomize(uint64_t seed) { services().random().seed(seed); }
void Randomize() {
    auto& clock = services().clock();
    // The counter's nanoseconds fill the low bits, and the milliseconds since midnight are moved
    // into the high 32 bits, e.g. 1500 ms after midnight adds 1500 << 32.
    Randomize(static_cast<uint64_t>(clock.counter()) ^ (static_cast<uint64_t>(clock.secondsSinceMidnight() * 1000.0) << 32));
}

const std::string& programTitle() { return titleStorage(); }
void setProgramTitle(std::string title) { titleStorage() = std::move(title); }

}  // namespace kelvo::platform
