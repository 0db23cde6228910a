// The picture widget driven by real Qt events: virtual-key codes, auto-repeat, mouse buttons
// and shift states, moves without a button, and the picture shown scaled.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Error.h"
#include "platform/draw/Picture.h"
#include "platform/window/PictureWidget.h"
#include "tests/support/Fakes.h"

using namespace kelvo::platform;

namespace {

// One recorded mouse callback, with the button and shift values as the widget passed them.
struct Mouse {
    char kind;  // 'd' down, 'm' move, 'u' up
    int button, shift;
    float x, y;
    // Defaulted equality lets whole recorded sequences be compared with EXPECT_EQ.
    bool operator==(const Mouse&) const = default;
};
// gtest uses this printer to show the recorded events when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Mouse& m) {
    return os << m.kind << " button " << m.button << " shift " << m.shift << " at " << m.x << "," << m.y;
}

struct Key {
    // For 'p' records, code holds the character code and shift is always 0 (see onKeyPress below).
    char kind;  // 'd' down, 'u' up, 'p' press (character)
    int code, shift;
    bool operator==(const Key&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Key& k) { return os << k.kind << " " << k.code << " shift " << k.shift; }

class PictureWidgetTest : public ::testing::Test {
protected:
    // The application must exist before any widget is made. The widget gets its picture before the
    // resize, so it starts at the picture's 200 × 100 size, drawn at scale 1, where window
    // coordinates equal picture pixels.
    void SetUp() override {
        ensureApplication();
        widget = std::make_unique<PictureWidget>();
        widget->setPicture(&picture);
        widget->resize(picture.width(), picture.height());
        widget->onMouseDown = [this](int b, int s, float x, float y) { mouse.push_back({'d', b, s, x, y}); };
        widget->onMouseMove = [this](int b, int s, float x, float y) { mouse.push_back({'m', b, s, x, y}); };
        widget->onMouseUp = [this](int b, int s, float x, float y) { mouse.push_back({'u', b, s, x, y}); };
        widget->onKeyDown = [this](int c, int s) { keys.push_back({'d', c, s}); };
        widget->onKeyUp = [this](int c, int s) { keys.push_back({'u', c, s}); };
        widget->onKeyPress = [this](int a) { keys.push_back({'p', a, 0}); };
        widget->show();
        // Mouse events sent by QTest reach the window only once it is exposed; the ASSERT stops
        // the test here if it never is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        // The window handle is taken only after show, since QWidget::windowHandle is null until
        // the native window exists.
        window = widget->windowHandle();
    }

    // Sending directly, instead of through QTest, lets a test set the auto-repeat flag and the
    // text itself.
    void sendKey(QEvent::Type type, Qt::Key key, bool autoRepeat, const QString& text = {}) {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(widget.get(), &event);
    }

    // Members are destroyed in reverse order, so the widget goes before the picture it points to
    // and before the fakes it may report through.
    FakeServices fakes;
    Picture picture{200, 100};
    std::unique_ptr<PictureWidget> widget;
    QWindow* window = nullptr;
    std::vector<Mouse> mouse;
    std::vector<Key> keys;
};

// The shift mask uses 1 for Shift, 2 for Control and 4 for Alt, combined by OR: Shift with Control
// gives 3. Backtab, which Shift+Tab produces, maps to Tab's 9 with Shift's 1.
TEST_F(PictureWidgetTest, KeysArriveAsVirtualKeyCodesWithTheShiftMask) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    } const cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65, 0},         {Qt::Key_Z, Qt::ShiftModifier, 90, 1},
        {Qt::Key_Left, Qt::NoModifier, 37, 0},      {Qt::Key_Up, Qt::NoModifier, 38, 0},
        {Qt::Key_Right, Qt::ControlModifier, 39, 2}, {Qt::Key_Down, Qt::AltModifier, 40, 4},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0},    {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Space, Qt::NoModifier, 32, 0},     {Qt::Key_Tab, Qt::NoModifier, 9, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9, 1}, {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_5, Qt::KeypadModifier, 101, 0},    {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49, 1}, {Qt::Key_0, Qt::ShiftModifier | Qt::ControlModifier, 48, 3},
    };
    for (const Case& c : cases) {
        keys.clear();
        QTest::keyPress(widget.get(), c.key, c.modifiers);
        QTest::keyRelease(widget.get(), c.key, c.modifiers);
        // QTest presses the modifier keys around the key itself; the key's own pair is what counts.
        std::vector<Key> own;
        // Character records and the modifier keys' own downs and ups are dropped, leaving the
        // tested key's down and up.
        for (const Key& k : keys)
            if (k.kind != 'p' && (k.code == c.code)) own.push_back(k);
        const std::vector<Key> expected = {{'d', c.code, c.shift}, {'u', c.code, c.shift}};
        EXPECT_EQ(own, expected) << "Qt key " << std::hex << c.key;
        // Keys such as Tab must not move the focus off the widget; an inactive window has no focus
        // to check.
        EXPECT_TRUE(widget->hasFocus() || !widget->isActiveWindow()) << "the key moved the focus";
    }
}

TEST_F(PictureWidgetTest, TypedCharactersArriveAsKeyPress) {
    // QTest supplies the text "a" for Key_A without Shift, so the typed code is the lower-case 97;
    // Return types 13.
    QTest::keyClick(widget.get(), Qt::Key_A);
    QTest::keyClick(widget.get(), Qt::Key_Return);
    sendKey(QEvent::KeyPress, Qt::Key_E, false, QString::fromUtf8("\u00e9"));  // é is 233 in Windows-1252
    std::vector<int> typed;
    for (const Key& k : keys)
        if (k.kind == 'p') typed.push_back(k.code);
    EXPECT_EQ(typed, (std::vector<int>{97, 13, 233}));
}

TEST_F(PictureWidgetTest, AutoRepeatGivesRepeatedDownsAndOneUp) {
    // X11 repeats a held key as release+press pairs, both marked as auto-repeat.
    sendKey(QEvent::KeyPress, Qt::Key_Left, false);
    for (int i = 0; i < 3; ++i) {
        sendKey(QEvent::KeyRelease, Qt::Key_Left, true);
        sendKey(QEvent::KeyPress, Qt::Key_Left, true);
    }
    sendKey(QEvent::KeyRelease, Qt::Key_Left, false);
    // Auto-repeat releases are dropped and each auto-repeat press gives another down: 1 + 3 downs.
    // Only the final real release gives an up.
    const std::vector<Key> expected = {{'d', 37, 0}, {'d', 37, 0}, {'d', 37, 0}, {'d', 37, 0}, {'u', 37, 0}};
    EXPECT_EQ(keys, expected);
}

TEST_F(PictureWidgetTest, MouseButtonsAndShiftStates) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        // Buttons are coded 1 for left, 2 for right and 4 for middle, with the same shift mask as
        // keys.
        int code, shift;
    } const cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
        {Qt::LeftButton, Qt::AltModifier, 1, 4},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 2, 7},
    };
    QTest::mouseMove(window, QPoint(30, 40));
    for (const Case& c : cases) {
        mouse.clear();
        QTest::mousePress(window, c.button, c.modifiers, QPoint(30, 40));
        QTest::mouseRelease(window, c.button, c.modifiers, QPoint(30, 40));
        const std::vector<Mouse> expected = {{'d', c.code, c.shift, 30, 40}, {'u', c.code, c.shift, 30, 40}};
        EXPECT_EQ(mouse, expected) << "button " << c.code;
    }
}

TEST_F(PictureWidgetTest, MovesArriveWithoutAButtonAndWithEveryButtonHeld) {
    QTest::mouseMove(window, QPoint(10, 20));
    QTest::mouseMove(window, QPoint(12, 22));
    // Two moves with no button pressed must both arrive, which needs mouse tracking on.
    ASSERT_EQ(mouse.size(), 2u) << "mouse tracking delivers moves without a button";
    EXPECT_EQ(mouse[1], (Mouse{'m', 0, 0, 12, 22}));

    mouse.clear();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, QPoint(12, 22));
    // A move reports every button held as a mask: left and right give 1 | 2 = 3.
    QTest::mouseMove(window, QPoint(50, 60));
    // A release reports the button released, not the buttons still held; the move after it reports
    // only 2.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTest::mouseMove(window, QPoint(51, 61));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, QPoint(51, 61));
    const std::vector<Mouse> expected = {
        {'d', 1, 0, 12, 22}, {'d', 2, 0, 12, 22}, {'m', 3, 0, 50, 60},
        {'u', 1, 0, 50, 60}, {'m', 2, 0, 51, 61}, {'u', 2, 0, 51, 61},
    };
    EXPECT_EQ(mouse, expected);
}

TEST_F(PictureWidgetTest, AScaledPictureFillsTheWidgetAndTakesEventsInItsOwnPixels) {
    picture.image().fill(QColor(10, 200, 30));
    // The scale is the smaller of 400 / 200 = 2 and 300 / 100 = 3, so the picture is drawn 400 ×
    // 200. It is centred vertically with (300 − 200) / 2 = 50 rows of bar above and below.
    widget->resize(400, 300);  // twice the picture's width; the height leaves bars
    QApplication::processEvents();
    EXPECT_EQ(widget->pictureRect(), QRect(0, 50, 400, 200));

    // Window (100, 150) maps to ((100 − 0) / 2, (150 − 50) / 2) = (50, 50) in picture pixels.
    QTest::mouseMove(window, QPoint(100, 150));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
    // (301, 290) maps to x = 301 / 2 = 150.5, keeping the fraction. y would be (290 − 50) / 2 =
    // 120, but it is held to the last row, 99.
    QTest::mouseMove(window, QPoint(301, 290));  // on the bar below the picture
    const std::vector<Mouse> expected = {{'m', 0, 0, 50, 50}, {'d', 1, 0, 50, 50}, {'m', 1, 0, 150.5f, 99}};
    EXPECT_EQ(mouse, expected);

    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 150), QColor(10, 200, 30));
    // Row 10 lies in the bar above the picture, which is painted black.
    EXPECT_EQ(shown.pixelColor(200, 10), QColor(Qt::black));
}

TEST_F(PictureWidgetTest, PresentShowsWhatWasJustDrawn) {
    picture.image().fill(QColor(255, 0, 0));
    // present must push each new fill to the screen without any resize or other event in between.
    widget->present();
    EXPECT_EQ(widget->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    picture.image().fill(QColor(0, 0, 255));
    widget->present();
    EXPECT_EQ(widget->grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(PictureWidgetTest, AnExceptionFromAHandlerIsReportedAndStaysOutOfQt) {
    // A kelvo error carries its number into the message text, as the first expected box shows.
    widget->onMouseDown = [](int, int, float, float) { kelvo::raise(5, "test", "Invalid procedure call or argument"); };
    widget->onKeyDown = [](int, int) { throw std::runtime_error("broken key handler"); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(widget.get(), Qt::Key_A);
    // One box for each failing handler; neither exception escapes into Qt's event dispatch.
    ASSERT_EQ(fakes.messageBox->calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Run-time error '5':\n\nInvalid procedure call or argument");
    EXPECT_EQ(fakes.messageBox->calls[0].style, vbCritical);
    EXPECT_NE(fakes.messageBox->calls[1].text.find("broken key handler"), std::string::npos);
    // The key press after the failing key down still arrives.
    EXPECT_NE(std::find(keys.begin(), keys.end(), Key{'p', 97, 0}), keys.end());
}

}  // namespace
