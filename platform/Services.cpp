#include "platform/Services.h"

#include "platform/EndProcess.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace kelvo::platform {
namespace {

// A QMessageBox with the style's icon and buttons; without a widget application (a tool
// run headless) the text goes to standard error and the default button answers.
class QtMessageBox final : public MessageBoxService {
public:
    int show(const std::string& text, int style, const std::string& title) override {
        struct Button {
            QMessageBox::StandardButton qt;
            int result;
        };
        std::vector<Button> buttons;
        switch (style & 7) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        const std::string& caption = title.empty() ? programTitle() : title;
        // No widget application (a tool run headless), or no screen to show it on: a modal box
        // would wait for ever.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal") {
            std::cerr << caption << ": " << text << '\n';
            return buttons.front().result;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (style & 0x70) {
        case vbCritical: icon = QMessageBox::Critical; break;
        case vbQuestion: icon = QMessageBox::Question; break;
        case vbExclamation: icon = QMessageBox::Warning; break;
        case vbInformation: icon = QMessageBox::Information; break;
        default: break;
        }
        // A child of the window that asked: the window manager keeps it over that window, and
        // it opens centred on it.
        QWidget* asker = askingWindow();
        QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                        asker);
        QMessageBox::StandardButtons set;
        for (const Button& b : buttons) set |= b.qt;
        box.setStandardButtons(set);
        box.setDefaultButton(buttons.front().qt);
        box.adjustSize();
        centreOnAsker(box, asker);
        box.exec();
        const auto pressed = box.standardButton(box.clickedButton());
        for (const Button& b : buttons)
            if (b.qt == pressed) return b.result;
        // Closed with Escape or the title bar: Cancel where there is one, else the first button.
        for (const Button& b : buttons)
            if (b.result == vbCancel) return vbCancel;
        return buttons.front().result;
    }
};

// A QInputDialog with OK and Cancel; without a widget application the default answers.
class QtInputBox final : public InputBoxService {
public:
    std::string show(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return defaultText;
        QWidget* asker = askingWindow();
        QInputDialog box(asker);
        box.setWindowTitle(QString::fromStdString(title.empty() ? programTitle() : title));
        box.setLabelText(QString::fromStdString(prompt));
        box.setTextValue(QString::fromStdString(defaultText));
        box.adjustSize();
        centreOnAsker(box, asker);
        if (box.exec() != QDialog::Accepted) return {};
        return box.textValue().toStdString();
    }
};

}  // namespace

QWidget* askingWindow() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window()->isVisible()) return focus->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisible() && (*it)->isWindow() && !(*it)->isMinimized()) return *it;
    return nullptr;
}

void centreOnAsker(QWidget& dialog, const QWidget* asker) {
    if (!asker) return;
    const QRect frame = asker->frameGeometry();
    QRect at(QPoint(), dialog.frameGeometry().size());
    at.moveCenter(frame.center());
    if (const QScreen* screen = asker->screen()) {
        const QRect area = screen->availableGeometry();
        at.moveLeft(std::clamp(at.left(), area.left(), std::max(area.left(), area.right() - at.width() + 1)));
        at.moveTop(std::clamp(at.top(), area.top(), std::max(area.top(), area.bottom() - at.height() + 1)));
    }
    dialog.move(at.topLeft());
}

namespace {

class ProcessExit final : public ExitService {
public:
    [[noreturn]] void endNow(int code) override { endProcess(code); }
};

class SystemClock final : public ClockService {
public:
    uint32_t tickCount() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start_).count());
    }
    int64_t counter() override {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t counterFrequency() override { return 1'000'000'000; }
    double secondsSinceMidnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    void waitForEvents(double milliseconds) override {
        if (!QCoreApplication::instance() || !(milliseconds > 0)) return;
        // The timer wakes the wait when no event comes first; rounded up, so that a step is due
        // when it does.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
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
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float PcgRandom::next() {
    // 24 bits fill a float's mantissa exactly, so the result is always below 1.
    return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
}

void PcgRandom::seed(uint64_t seed) {
    state_ = 0;
    nextBits();
    state_ += seed;
    nextBits();
}

Services::Services() { restoreDefaults(); }

void Services::setMessageBox(std::shared_ptr<MessageBoxService> s) { messageBox_ = s ? std::move(s) : std::make_shared<QtMessageBox>(); }
void Services::setInputBox(std::shared_ptr<InputBoxService> s) { inputBox_ = s ? std::move(s) : std::make_shared<QtInputBox>(); }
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

int MsgBox(const std::string& text, int style, const std::string& title) {
    return services().messageBox().show(text, style, title);
}
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return services().inputBox().show(prompt, title, defaultText);
}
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
    Randomize(static_cast<uint64_t>(clock.counter()) ^ (static_cast<uint64_t>(clock.secondsSinceMidnight() * 1000.0) << 32));
}

const std::string& programTitle() { return titleStorage(); }
void setProgramTitle(std::string title) { titleStorage() = std::move(title); }

}  // namespace kelvo::platform
