// Modal show, the exception boundary, the cursor count, process priority and the virtual
// screen modes.
#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/Error.h"
#include "platform/window/Boundary.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualScreen.h"
#include "platform/window/WinPriorityChanger.h"
#include "platform/window/WinWindowPos.h"
#include "tests/support/Fakes.h"

using namespace kelvo::platform;

TEST(ShowModal, BlocksWhilePumpingAndReturnsWhenTheWindowHides) {
    ensureApplication();
    QWidget window;
    bool wasUpAndModal = false;
    // This timer fires inside the pumping that showModal does. Its nested timer hides the window
    // one pass later, after the state has been sampled.
    QTimer::singleShot(0, [&] {
        wasUpAndModal = window.isVisible() && window.isModal();
        QTimer::singleShot(0, [&] { window.hide(); });
    });
    showModal(window);
    EXPECT_TRUE(wasUpAndModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isModal()) << "the window is modeless again once hidden";
}

TEST(ShowModal, RunsTheWindowsOwnLoopAndReturnsWhenItHidesOrGoesAway) {
    ensureApplication();
    QWidget window;
    int passes = 0;
    // With a loop given, showModal runs it in place of its own pumping and returns when the loop
    // returns.
    showModal(window, [&] {
        while (window.isVisible()) {
            DoEvents();
            if (++passes == 5) window.close();
        }
    });
    EXPECT_EQ(passes, 5);

    // The window is deleted from within the pump, and showModal must return when that happens.
    auto* doomed = new QWidget;
    QTimer::singleShot(0, [doomed] { delete doomed; });
    showModal(*doomed);  // returns once the window is destroyed
    SUCCEED();
}

TEST(ShowModal, AnErrorOfTheWindowsLoopReachesTheCaller) {
    ensureApplication();
    QWidget window;
    // An error raised inside the window's loop propagates out of showModal as a kelvo::Error.
    EXPECT_THROW(showModal(window, [] { kelvo::raise(1, "frmGame", "Kelvo game cannot load."); }), kelvo::Error);
}

TEST(Boundary, ReportsWhatEscapesAHandlerThroughTheMessageBox) {
    FakeServices fakes;
    // Each failing call gets one box: a kelvo error shows its number, a standard exception its
    // what() text without a number, and anything else "Unknown error". A call that returns
    // normally shows nothing.
    guarded([] { kelvo::raise(9, "Collection", "Subscript out of range"); });
    guarded([] { throw std::runtime_error("disk on fire"); });
    guarded([] { throw 42; });
    guarded([] {});
    ASSERT_EQ(fakes.messageBox->calls.size(), 3u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Run-time error '9':\n\nSubscript out of range");
    EXPECT_EQ(fakes.messageBox->calls[1].text, "Run-time error:\n\ndisk on fire");
    EXPECT_EQ(fakes.messageBox->calls[2].text, "Run-time error:\n\nUnknown error");
    for (const auto& call : fakes.messageBox->calls) EXPECT_EQ(call.style, vbCritical);
}

TEST(Boundary, AProgramEndInsideAHandlerIsNoError) {
    FakeServices fakes;
    // End inside a guarded handler reaches the exit service with its code, not the error box.
    guarded([] { End(3); });
    EXPECT_EQ(fakes.exit->calls, std::vector<int>{3});
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}

TEST(Cursor, HiddenWhileTheDisplayCountIsBelowZero) {
    ensureApplication();
    // Hidden means an override cursor is set and its shape is blank.
    auto blank = [] { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor; };
    // ShowCursor returns the new display count, not the previous one.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_TRUE(blank());
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_TRUE(blank()) << "one show does not undo two hides";
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_FALSE(blank());
    // Reaching zero removes the override cursor altogether rather than setting a visible one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Positive counts keep the normal cursor, and coming back down to 0 does not hide it.
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(ShowCursor(false), 0);
    EXPECT_FALSE(blank());
}

TEST(WinPriorityChanger, LowersFreelyAndRaisesAsFarAsAllowedWithoutComplaint) {
    FakeServices fakes;
    WinPriorityChanger changer;
    changer.setIdlePriority();  // always allowed
    // getpriority can return -1 as a valid value, so errno, cleared here, is its only error
    // signal.
    errno = 0;
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 19);
    // Back up needs a privilege a player usually lacks: best effort, no error, no box.
    EXPECT_NO_THROW(changer.setHighPriority());
    EXPECT_NO_THROW(changer.setHighPriority());
    const int nice = getpriority(PRIO_PROCESS, 0);
    // Without the privilege the nice value stays at 19; with it, it reaches −10. Calling twice
    // changes neither outcome.
    EXPECT_TRUE(nice == 19 || nice == -10) << nice;
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}

TEST(VirtualScreen, ListsTheDesktopFirstThenCommonSizesThatFit) {
    // Every listed mode takes the desktop's depth, refresh rate and device name.
    VirtualScreen screen(DisplayMode{1366, 768, 32, 60, "DP-1"});
    std::vector<QSize> sizes;
    for (const DisplayMode& m : screen.modes()) {
        sizes.push_back(m.size());
        EXPECT_EQ(m.bitsPerPixel, 32);
        EXPECT_EQ(m.frequency, 60);
        EXPECT_EQ(m.deviceName, "DP-1");
    }
    // 1152 by 864 and 1280 by 800 are too tall; the desktop's own size is not listed twice.
    EXPECT_EQ(sizes, (std::vector<QSize>{{1366, 768}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720}}));
}

TEST(VirtualScreen, ChangesTheDrawingSizeRefusesWhatDoesNotFitAndRestoresTheDesktop) {
    ensureApplication();
    VirtualScreen screen(DisplayMode{1280, 720, 32, 60, "DP-1"});
    QSignalSpy changed(&screen, &VirtualScreen::modeChanged);
    QWidget window;
    // A window of the mode's size here; where windows can have the whole screen, full screen.
    auto placedAt = [&](QSize size) {
        // On platforms with full-screen windows the window is checked for full-screen state;
        // elsewhere its size must equal the mode.
        return VirtualScreen::hasFullScreenWindows() ? bool(window.windowState() & Qt::WindowFullScreen)
                                                     : window.size() == size;
    };
    screen.place(window);
    EXPECT_TRUE(placedAt({1280, 720}));

    // Depth, rate and an empty device name in the request do not stop the change, and the device
    // name stays the desktop's.
    EXPECT_TRUE(screen.change({800, 600, 16, 75, ""}));
    EXPECT_EQ(screen.size(), QSize(800, 600));
    EXPECT_EQ(screen.current().deviceName, "DP-1");
    EXPECT_TRUE(placedAt({800, 600})) << "a placed window follows the mode";

    EXPECT_FALSE(screen.change({1920, 1080, 32, 60, ""}));
    // A zero width is refused just as a size too large for the desktop is.
    EXPECT_FALSE(screen.change({0, 600, 32, 60, ""}));
    EXPECT_EQ(screen.size(), QSize(800, 600)) << "a refused mode leaves the screen as it was";

    screen.restore();
    EXPECT_EQ(screen.current(), screen.desktop());
    EXPECT_TRUE(placedAt({1280, 720}));
    // One signal for the change and one for the restore; refused changes emit nothing.
    EXPECT_EQ(changed.count(), 2);
}

TEST(WinWindowPos, MovesAWindowInAndOutOfTheTopmostGroupAndKeepsItUp) {
    ensureApplication();
    QWidget frm;
    frm.setGeometry(40, 50, 300, 200);
    frm.show();
    const QRect placed = frm.geometry();
    WinWindowPos pos;
    // Changing a widget's window flags hides it in Qt, so each call must show the window again;
    // the checks on visibility and geometry below confirm that.
    pos.setFormTopMost(frm);
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frm.isVisible());
    pos.setFormTop(frm);
    // Bringing a topmost window to the top keeps it in the topmost group.
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the top of its own group";
    pos.setFormAboveAllNonTopMost(frm);
    EXPECT_FALSE(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    pos.setFormTopMost(frm);
    // Sending a window to the bottom also takes it out of the topmost group.
    pos.setFormBottomMost(frm);
    EXPECT_FALSE(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.geometry(), placed);
}
