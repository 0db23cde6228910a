#pragma once
// The runtime services the programs call that tests must be able to replace: message boxes,
// ending the program at once, the clocks and the random source. Everything reaches them
// through services(); tests install recording fakes (tests/support/Fakes.h). Until a program
// installs the widget message and input boxes (platform/forms/WidgetServices.h, at its start),
// questions are answered headless: the text to standard error, the default answer.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelvo::platform {

// Message box styles: buttons (low bits) plus one icon.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
// The button a message box was closed with.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows `text` modally with the buttons and icon of `style`; returns the button pressed.
    virtual int show(const std::string& text, int style, const std::string& title) = 0;
};

class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    // Asks for a line of text with `prompt`, `title` and `defaultText` filled in; returns the
    // text, or "" when the user cancels (as the runtime's input box did).
    virtual std::string show(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
};

class ExitService {
public:
    virtual ~ExitService() = default;
    // Ends the program at once, without its normal exit steps. A service that cannot end the
    // process (a test's) throws ProgramEnded instead, so that nothing after the call runs.
    [[noreturn]] virtual void endNow(int code) = 0;
};

// An end of the program asked for where the process must go on; the exception boundary lets
// it pass without a report.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), code(code) {}
    int code;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t tickCount() = 0;
    // A high-resolution counter and its counts per second.
    virtual int64_t counter() = 0;
    virtual int64_t counterFrequency() = 0;
    // Seconds since local midnight, with fractions.
    virtual double secondsSinceMidnight() = 0;
    // Lets up to `milliseconds` of this clock's time pass, ending early when events come for the
    // calling thread (they are delivered). Only the system's time passes on its own: a clock
    // that moves when told has nothing to wait for and returns at once.
    virtual void waitForEvents(double milliseconds) { (void)milliseconds; }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next number in [0, 1).
    virtual float next() = 0;
    // Restarts the sequence: a given seed always gives the same sequence.
    virtual void seed(uint64_t seed) = 0;
};

// PCG-XSH-RR 32: small, fast, and good enough for game randomness.
class PcgRandom final : public RandomSource {
public:
    explicit PcgRandom(uint64_t seed = 0x853c49e6748fea9bULL) { this->seed(seed); }
    float next() override;
    void seed(uint64_t seed) override;
    uint32_t nextBits();

private:
    uint64_t state_ = 0;
};

// Which implementation serves each service; the real ones until a setter replaces them.
class Services {
public:
    Services();
    MessageBoxService& messageBox() { return *messageBox_; }
    InputBoxService& inputBox() { return *inputBox_; }
    ExitService& exit() { return *exit_; }
    ClockService& clock() { return *clock_; }
    RandomSource& random() { return *random_; }

    void setMessageBox(std::shared_ptr<MessageBoxService> s);
    void setInputBox(std::shared_ptr<InputBoxService> s);
    void setExit(std::shared_ptr<ExitService> s);
    void setClock(std::shared_ptr<ClockService> s);
    void setRandom(std::shared_ptr<RandomSource> s);
    // Puts the core's implementations back (headless boxes, the system clock, PCG).
    void restoreDefaults();

private:
    std::shared_ptr<MessageBoxService> messageBox_;
    std::shared_ptr<InputBoxService> inputBox_;
    std::shared_ptr<ExitService> exit_;
    std::shared_ptr<ClockService> clock_;
    std::shared_ptr<RandomSource> random_;
};

Services& services();

// The button a box of `style` answers with when nobody can press one: its first.
int firstButton(int style);

// The runtime's names for the services.
int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = {});
// "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {});
[[noreturn]] void End(int code = 0);
uint32_t GetTickCount();
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();
float Timer();
float Rnd();
void Randomize(uint64_t seed);
void Randomize();  // seeds from the clock

// The title message boxes get when none is given.
const std::string& programTitle();
void setProgramTitle(std::string title);

}  // namespace kelvo::platform
