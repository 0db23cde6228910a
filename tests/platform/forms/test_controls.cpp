/*
 * Tests the form controls' changed signal and value rules. Setting a new value from code or by the
 * user raises changed, setting the same value again does not, and a handler may set its own
 * control again with nested signals. Other tests cover MaxLength cutting in MemoBox and TextBox,
 * list and combo selection that only moves when asked, the 15-twips-to-the-pixel conversion and
 * ScrollBar's range check. Each fixture test first makes sure a Qt application exists.
 */
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"
#include "tests/support/Fakes.h"
#include "platform/Error.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace kelvo::platform;

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(Controls, CodeAndUserChangesRaiseChangedButTheSameValueDoesNot) {
    TextBox box;
    QSignalSpy spy(&box, &TextBox::changed);
    box.setText("abc");
    box.setText("abc");
    EXPECT_EQ(spy.count(), 1);
    // Typing one key is a user change, so the count rises to 2.
    QTest::keyClicks(&box, "d");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(box.text(), "abcd");

    MemoBox memo;
    QSignalSpy memoSpy(&memo, &MemoBox::changed);
    memo.setText("one\ntwo");
    memo.setText("one\ntwo");
    EXPECT_EQ(memoSpy.count(), 1);

    CheckBox check("Tick");
    QSignalSpy checkSpy(&check, &CheckBox::changed);
    check.setValue(1);
    check.setValue(1);
    EXPECT_EQ(check.value(), 1);
    // A click on a ticked box clears it to 0 and counts as the second change.
    check.click();
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(checkSpy.count(), 2);
}

TEST_F(Controls, AHandlerMayAssignItsOwnBoxAgain) {
    TextBox box;
    QStringList seen;
    QObject::connect(&box, &TextBox::changed, [&] {
        seen << box.text();
        // Each assignment raises changed again inside the running handler: "hi!!" → "hi!" → "hi",
        // three calls, and the outermost one ends with "hi".
        if (box.text().endsWith('!')) box.setText(box.text().chopped(1));
    });
    box.setText("hi!!");
    EXPECT_EQ(box.text(), "hi");
    EXPECT_EQ(seen, (QStringList{"hi!!", "hi!", "hi"}));
}

TEST_F(Controls, TextLimitsCutEveryWayInAndRaiseOnlyTheCutText) {
    MemoBox memo;
    memo.setMaxLength(5);
    QStringList seen;
    QObject::connect(&memo, &MemoBox::changed, [&] { seen << memo.text(); });
    // The text is cut to five characters before changed is raised, so handlers see only the cut
    // text. A key typed at the limit is refused without a signal.
    memo.setText("abcdefgh");
    EXPECT_EQ(memo.text(), "abcde");
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, "x");
    EXPECT_EQ(memo.text(), "abcde");
    EXPECT_EQ(seen, QStringList{"abcde"});

    // Line breaks are CR LF and count as two characters.
    MemoBox lines;
    lines.setMaxLength(6);
    // In text() a line break is CR LF and counts as two: "ab" + CR LF + "cd" makes six.
    lines.setText("ab\ncdef");
    EXPECT_EQ(lines.text(), "ab\r\ncd");
    lines.setText("x\r\ny");
    // Inside the widget a line break is stored as LF; text() gives it back as CR LF.
    EXPECT_EQ(lines.toPlainText(), "x\ny");
    EXPECT_EQ(lines.text(), "x\r\ny");

    TextBox box;
    box.setMaxLength(3);
    box.setText("abcd");
    EXPECT_EQ(box.text(), "abc");
    QTest::keyClicks(&box, "z");
    EXPECT_EQ(box.text(), "abc");
}

TEST_F(Controls, ListBoxNeverMovesItsSelectionByItself) {
    ListBox list;
    QSignalSpy spy(&list, &ListBox::changed);
    for (const char* t : {"a", "b", "c"}) list.addEntry(t);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(spy.count(), 0);

    list.setListIndex(1);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(spy.count(), 1);

    // Removing the selected entry leaves no selection without raising changed.
    list.removeEntry(1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.listCount(), 2);
    EXPECT_EQ(list.entryText(1), "c");
    EXPECT_EQ(spy.count(), 1);

    list.setListIndex(0);
    // Clearing the entries also drops the selection silently: only setListIndex(0) raised the
    // second signal.
    list.clearEntries();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(Controls, UserSelectionRaisesChangedWithThePickedEntryAlreadySelected) {
    ListBox list;
    list.resize(200, 200);
    for (const char* t : {"a", "b", "c"}) list.addEntry(t);
    list.show();
    std::vector<int> seen;  // the index each handler run reads
    QObject::connect(&list, &ListBox::changed, [&] { seen.push_back(list.listIndex()); });
    auto press = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    };
    press(1);
    press(2);
    press(2);  // the same entry again is no change
    QTest::keyClick(&list, Qt::Key_Up);
    list.setListIndex(2);
    // Clicks on rows 1 and 2 give 1 and 2, the repeated click on row 2 gives nothing, Up gives 1
    // and setListIndex(2) gives 2. Each handler reads the index already updated.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(list.listIndex(), 2);
}

TEST(Twips, FifteenToThePixel) {
    EXPECT_EQ(twipsToPixels(0), 0);
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(4800), 320);
    // Twips divide by 15 and round to nearest: 22 gives 1.47 → 1, 23 gives 1.53 → 2, -30 gives -2.
    EXPECT_EQ(twipsToPixels(22), 1);
    EXPECT_EQ(twipsToPixels(23), 2);
    EXPECT_EQ(twipsToPixels(-30), -2);
    // Each of x, y, width and height is converted on its own.
    EXPECT_EQ(twipsRect(150, 300, 1500, 450), QRect(10, 20, 100, 30));
}

}  // namespace

namespace {

TEST_F(Controls, ScrollBarRaisesChangedForEveryNewValueAndRefusesValuesOutsideItsRange) {
    // The bar starts at 300, so setting 300 raises nothing. From 310, a small step adds 10 to 320
    // and a large step takes 100 off to 220.
    ScrollBar bar(100, 900, 10, 100, 300);
    QSignalSpy spy(&bar, &ScrollBar::changed);
    bar.setValue(300);
    EXPECT_EQ(spy.count(), 0);
    bar.setValue(310);
    EXPECT_EQ(spy.count(), 1);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar.value(), 220);
    EXPECT_EQ(spy.count(), 3);
    try {
        // 901 lies beyond the top of the range: it raises error 380 and the value stays 220.
        bar.setValue(901);
        FAIL() << "a value beyond the range was taken";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(bar.value(), 220);

    // A handler that snaps the value sets it again, nested, and the bar ends on the snapped value.
    QObject::connect(&bar, &ScrollBar::changed, [&bar] { bar.setValue(bar.value() / 100 * 100); });
    // 345 raises changed, and the handler sets 300 inside it, which raises once more with no
    // further change.
    bar.setValue(345);
    EXPECT_EQ(bar.value(), 300);
}

TEST_F(Controls, ComboBoxPicksNothingByItselfAndRaisesChangedOnlyForANewPick) {
    ComboBox combo;
    QSignalSpy spy(&combo, &ComboBox::changed);
    combo.addEntry("Too easy");
    combo.addEntry("Piece of Cake");
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(spy.count(), 0);
    combo.setListIndex(1);
    combo.setListIndex(1);
    EXPECT_EQ(spy.count(), 1);
    // Clearing with nothing selected raises no changed signal.
    combo.clearEntries();
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
