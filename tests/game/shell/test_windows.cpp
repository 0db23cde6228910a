// The menu's message box and the splash, driven by real Qt events.
#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/frmMsgBox.h"
#include "game/shell/frmSplash.h"
#include "platform/Services.h"
#include "platform/forms/WidgetServices.h"

namespace kelvo::shell::testing {
namespace {

class MessageBox : public ShellTest {
protected:
    // Shows the box and, once it is up, does `act` to it.
    int32_t answer(int32_t mType, const std::function<void(frmMsgBox&)>& act) {
        // A zero-delay timer runs act once showMessage's wait has started. Because showMessage
        // does not return until the box is answered, act must close the box.
        QTimer::singleShot(0, &box, [&] { act(box); });
        box.showMessage("Are you sure?", mType);
        return box.getResult();
    }
    // Buttons are looked up by object name ("Command1", "Command2") and clicked with the left
    // button.
    static void press(frmMsgBox& b, const char* button) {
        QTest::mouseClick(b.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    frmMsgBox box;
};

TEST_F(MessageBox, OpensCentredOnTheWindowThatAskedAndShowsALongMessageWhole) {
    QWidget asker;
    asker.setWindowTitle("asker");
    // The asker is made the active window so that the box centres on it.
    asker.setGeometry(310, 170, 420, 300);
    asker.show();
    asker.activateWindow();
    QApplication::setActiveWindow(&asker);
    QApplication::processEvents();
    const std::string longest =
        "Cannot start game.  Cannot play game with only one player.  Either add human players through the Player "
        "Menu or add bots through the Grid Menu.";
    for (const std::string& message : {std::string("Are you sure?"), longest}) {
        QRect at;
        QSize textNeeds, textHas;
        // Geometry and text room are measured while the box is open; Command1 then closes it.
        QTimer::singleShot(0, &box, [&] {
            at = box.frameGeometry();
            QLabel* text = box.findChild<QLabel*>("Text1");
            const QFontMetrics fm(text->font());
            // The label's room is its contents rect shrunk by its margin on every side.
            const QRect room = text->contentsRect().adjusted(text->margin(), text->margin(), -text->margin(),
                                                             -text->margin());
            // A height of 1 << 20 leaves the height effectively unbounded, so boundingRect gives
            // the full word-wrapped height of the text at the label's width.
            textNeeds = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), int(text->alignment()) | Qt::TextWordWrap,
                                        text->text())
                            .size();
            textHas = room.size();
            press(box, "Command1");
        });
        box.showMessage(message, 0);
        // The box's centre must lie within 2 pixels of the asker's frame centre, and the box must
        // be at least 161 pixels wide.
        EXPECT_LE(std::abs(at.center().x() - asker.frameGeometry().center().x()), 2) << message;
        EXPECT_LE(std::abs(at.center().y() - asker.frameGeometry().center().y()), 2) << message;
        EXPECT_LE(textNeeds.height(), textHas.height()) << message;
        EXPECT_GE(at.width(), 161);
    }
}

TEST_F(MessageBox, SystemBoxesStandCentredOnTheWindowThatAsked) {
    QWidget asker;
    asker.setGeometry(200, 150, 300, 200);
    asker.show();
    QApplication::setActiveWindow(&asker);
    QApplication::processEvents();
    // askingWindow returns the active window, and centreOnAsker puts the dialog's centre exactly
    // on the asker's frame centre.
    EXPECT_EQ(platform::askingWindow(), &asker);
    QWidget dialog;
    dialog.resize(120, 80);
    platform::centreOnAsker(dialog, platform::askingWindow());
    EXPECT_EQ(QRect(dialog.pos(), dialog.size()).center(), asker.frameGeometry().center());
}

TEST_F(MessageBox, ButtonsAnswerByStyle) {
    struct Case {
        int32_t mType;
        const char* button;
        int32_t result;
        const char* firstCaption;
    } cases[] = {
        {4, "Command1", 6, "&Yes"}, {4, "Command2", 7, "&Yes"}, {1, "Command1", 1, "&Ok"},
        {1, "Command2", 2, "&Ok"},  {5, "Command1", 4, "&Retry"}, {5, "Command2", 2, "&Retry"},
        {0, "Command1", 1, "&Ok"},  {2, "Command1", 5, "&Ok"},
    };
    for (const Case& c : cases) {
        QString caption;
        bool secondShown = false;
        EXPECT_EQ(answer(c.mType,
                         [&](frmMsgBox& b) {
                             caption = b.findChild<QPushButton*>("Command1")->text();
                             secondShown = b.findChild<QPushButton*>("Command2")->isVisible();
                             press(b, c.button);
                         }),
                  c.result)
            << c.mType << " " << c.button;
        EXPECT_EQ(caption.toStdString(), c.firstCaption);
        // Only types 4, 1 and 5 show a second button.
        EXPECT_EQ(secondShown, c.mType == 4 || c.mType == 1 || c.mType == 5);
    }
}

TEST_F(MessageBox, EnterAnswersTheFirstButtonAndEscapeDoesNothing) {
    // Return answers as the first button does: 6 for a Yes/No box.
    EXPECT_EQ(answer(4, [](frmMsgBox& b) { QTest::keyClick(&b, Qt::Key_Return); }), 6);
    bool openAfterEscape = false;
    EXPECT_EQ(answer(4,
                     [&](frmMsgBox& b) {
                         // Escape leaves the box open, so Command1 is pressed afterwards to end
                         // the wait; the answer is then 6.
                         QTest::keyClick(&b, Qt::Key_Escape);
                         openAfterEscape = b.isVisible();
                         press(b, "Command1");
                     }),
              6);
    EXPECT_TRUE(openAfterEscape);
}

TEST_F(MessageBox, ClosedFromOutsideAnswersNoOrCancel) {
    // A Yes before must not come back as the answer of the closed box.
    EXPECT_EQ(answer(4, [](frmMsgBox& b) { press(b, "Command1"); }), 6);
    // A box closed without a button press answers its negative choice: 7 for Yes/No, 2 for
    // Ok/Cancel.
    EXPECT_EQ(answer(4, [](frmMsgBox& b) { b.close(); }), 7);
    EXPECT_EQ(answer(1, [](frmMsgBox& b) { b.close(); }), 2);
}

TEST_F(MessageBox, MessagesFromDataAreShownAsPlainText) {
    QString shown;
    answer(0, [&](frmMsgBox& b) {
        shown = b.findChild<QLabel*>("Text1")->text();
        // The label's format is forced to plain text, so markup in a message would be shown as it
        // is written.
        EXPECT_EQ(b.findChild<QLabel*>("Text1")->textFormat(), Qt::PlainText);
        press(b, "Command1");
    });
    EXPECT_EQ(shown, "Are you sure?");
}

class Splash : public ShellTest {};

// A key pressed before doneLoading is ignored; after doneLoading, Space ends the wait.
TEST_F(Splash, OnlyAKeyAfterLoadingEndsTheWait) {
    frmSplash splash;
    splash.show();
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_FALSE(splash.pressedUnloadKey());
    splash.doneLoading();
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_TRUE(splash.pressedUnloadKey());
}

TEST_F(Splash, TheTextIsFittedToTheCanvasOnce) {
    frmSplash splash;
    splash.resize(1024, 768);
    // One timer tick fits the done text to a 1024-pixel canvas: at least 787.7 wide, in a font
    // below 400.
    splash.Timer1_Timer();
    const auto& canvas = splash.canvas();
    EXPECT_GE(canvas.textWidth(frmSplash::kDoneText), 787.7f);
    EXPECT_LT(canvas.fontSize(), 400);
    EXPECT_GE(splash.red(), 10);
}

TEST_F(Splash, TheWindowShowsItsCanvasWhole) {
    frmSplash splash;
    splash.resize(640, 480);
    splash.show();
    splash.Timer1_Timer();
    // Both images are converted to RGB32 so the comparison looks at pixels, not formats.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = splash.canvas().image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_TRUE(shown == drawn);
}

TEST_F(Splash, ColoursTurnAtTheirEnds) {
    frmSplash splash;
    // With the flag true, blue at 100 rises 5 to 105. Green, also set true but already at 255,
    // turns and falls 5 to 250. Red, set false at 9, turns and rises 5 to 14.
    splash.setColour(0, 9, false);
    splash.setColour(1, 255, true);
    splash.setColour(2, 100, true);
    splash.Timer1_Timer();
    EXPECT_EQ(splash.red(), 14);
    EXPECT_EQ(splash.green(), 250);
    EXPECT_EQ(splash.blue(), 105);
}

}  // namespace
}  // namespace kelvo::shell::testing
