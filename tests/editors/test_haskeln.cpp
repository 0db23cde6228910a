/*
 * Drives the upgrade editor window as a user does, through its list, edit boxes, buttons and menu
 * actions, with each message box and file dialog answered from the fixture's queues. The list's
 * rows count from 0 while the window's upgradeList() counts its items from 1, so row r is item(r +
 * 1) throughout. Editing a box writes that one value into the current upgrade and rewrites its
 * list entry from the upgrade's name, padded to 20 columns. Save writes a .uif file that the
 * game's own reader opens again: a 228-byte record holding the count, then one 228-byte record per
 * upgrade.
 */
#include "editors/frmUpgMaker.h"
#include "platform/io/Ansi.h"
#include "records/DataFiles.h"
#include "tests/editors/EditorFixture.h"
#include "tests/editors/WindowLayout.h"

#include <QPushButton>
#include <QtEndian>
#include <cstring>

using kelvo::editors::frmUpgMaker;
using kelvo::platform::ListBox;
using kelvo::platform::MemoBox;
using kelvo::platform::TextBox;
using kelvo::platform::vbNo;
using kelvo::platform::vbYes;

namespace {

// Wraps the window's controls by their object names, so each test reads as a list of user steps.
class Haskeln : public kelvo::testing::EditorTest {
protected:
    // Shown at once, since a hidden widget takes no keyboard focus and the key clicks below rely
    // on focus.
    Haskeln() { window.show(); }

    // Looked up by object name and type on every call; a missing control is reported as a test
    // failure by control().
    TextBox* box(const char* name) { return control<TextBox>(window, name); }
    MemoBox* desc() { return control<MemoBox>(window, "txtDesc"); }
    ListBox* list() { return control<ListBox>(window, "listUpg"); }
    QPushButton* button(const char* name) { return control<QPushButton>(window, name); }
    // A real mouse click, so the press goes through the button's clicked signal as a user's would.
    void add() { QTest::mouseClick(button("cmdAdd"), Qt::LeftButton); }
    void remove() { QTest::mouseClick(button("cmdRemove"), Qt::LeftButton); }
    // Selects entry `index` with the keyboard, as a user moving through the list does.
    void select(int index) {
        // Home puts row 0 first, then one Down per step: select(2) is Home, Down, Down.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list(), Qt::Key_Down);
    }
    // The list's texts in row order, as the user sees them.
    QStringList entries() {
        QStringList out;
        for (int i = 0; i < list()->listCount(); ++i) out << list()->entryText(i);
        return out;
    }
    // True only while all four edit boxes and the Remove button are enabled, which is how the
    // window shows an upgrade being edited.
    bool fieldsEnabled() {
        return box("txtName")->isEnabled() && box("txtCost")->isEnabled() && box("txtAmount")->isEnabled() &&
               desc()->isEnabled() && button("cmdRemove")->isEnabled();
    }
    // An over-long text is marked with pure red as the box's text colour.
    bool red(QWidget* w) { return w->palette().color(QPalette::Text) == QColor(255, 0, 0); }

    // A member, so it is built after the fixture's constructor has installed the dialogs and set
    // the program folder.
    frmUpgMaker window;
};

// A fresh window has no upgrades; cost and amount show 0 and the name box stays disabled until
// something is added.
TEST_F(Haskeln, StartsEmptyWithTheFieldsDisabled) {
    EXPECT_EQ(window.windowTitle(), "Haskeln");
    EXPECT_EQ(list()->listCount(), 0);
    EXPECT_EQ(box("txtCost")->text(), "0");
    EXPECT_EQ(box("txtAmount")->text(), "0");
    EXPECT_EQ(box("txtName")->text(), "");
    EXPECT_FALSE(box("txtName")->isEnabled());
    EXPECT_FALSE(button("cmdRemove")->isEnabled());
    EXPECT_TRUE(button("cmdAdd")->isEnabled());
    EXPECT_EQ(window.findChild<QAction*>("mnuSave")->text(), "&Save ");
}

TEST_F(Haskeln, AddNumbersEntriesAndTheFirstEditNamesThem) {
    add();
    add();
    add();
    EXPECT_EQ(entries(), (QStringList{"Upgrade 1", "Upgrade 2", "Upgrade 3"}));
    // The entry added last is selected: three adds leave row 2 selected and item(3) current.
    EXPECT_EQ(list()->listIndex(), 2);
    EXPECT_TRUE(fieldsEnabled());
    EXPECT_EQ(window.current(), window.upgradeList().item(3));

    select(0);
    answerBox(vbYes);
    // Removing row 0 leaves "Upgrade 2" and "Upgrade 3" and clears the selection.
    remove();
    EXPECT_EQ(messages(), std::vector<std::string>{"Remove?"});
    EXPECT_EQ(list()->listIndex(), -1) << "no entry is selected after a removal";
    EXPECT_EQ(window.current(), nullptr);
    // The new label counts the list after adding: two left plus one gives "Upgrade 3" a second
    // time.
    add();
    EXPECT_EQ(entries(), (QStringList{"Upgrade 2", "Upgrade 3", "Upgrade 3"}));

    // The added upgrade is current, so typing its name rewrites row 2 from the name padded to 20
    // columns.
    QTest::keyClicks(box("txtName"), "T");
    EXPECT_EQ(list()->entryText(2), QString("T").leftJustified(20, ' '));
    select(0);
    retype(box("txtCost"), "5");
    // Only the edited box is stored: the name, never edited, is still the new upgrade's empty one.
    EXPECT_EQ(list()->entryText(0), "");
    // Row 0 is item(1), the upgrade first labelled "Upgrade 2".
    EXPECT_EQ(window.upgradeList().item(1)->cost(), 5);
}

TEST_F(Haskeln, RemoveNeedsASelectionAndAYes) {
    add();
    add();
    // No keeps both upgrades, in the list and in upgradeList().
    answerBox(vbNo);
    remove();
    EXPECT_EQ(list()->listCount(), 2);
    EXPECT_EQ(window.upgradeList().count(), 2);

    // Yes removes the selected entry, the one added last; nothing is selected afterwards, so the
    // next Remove only asks for a selection.
    answerBox(vbYes);
    remove();
    EXPECT_EQ(list()->listCount(), 1);
    forgetMessages();
    remove();
    EXPECT_EQ(messages(), std::vector<std::string>{"Please select item to remove"});
    EXPECT_EQ(list()->listCount(), 1);

    // Without a current upgrade typing changes nothing.
    retype(box("txtName"), "Ghost");
    // item(1) is the one left, "Upgrade 1", whose name was never edited.
    EXPECT_EQ(window.upgradeList().item(1)->name(), "");
    EXPECT_EQ(list()->entryText(0), "Upgrade 1");
}

TEST_F(Haskeln, BadNumbersEndAsZero) {
    add();
    // Typing "1" stores 1; the "x" then makes the text non-numeric, so one message appears and the
    // box and the cost both go back to 0.
    retype(box("txtCost"), "1x");
    EXPECT_EQ(messages(), std::vector<std::string>{"Cost must be numeric"});
    EXPECT_EQ(box("txtCost")->text(), "0");
    EXPECT_EQ(window.current()->cost(), 0);

    forgetMessages();
    // setText changes the box once, so there is one message.
    box("txtAmount")->setText("lots");
    EXPECT_EQ(messages(), std::vector<std::string>{"Amount must be numeric"});
    EXPECT_EQ(box("txtAmount")->text(), "0");

    // Both bad at once: the cost message, then the amount message, and both end as 0.
    box("txtCost")->blockSignals(true);
    box("txtCost")->setText("x");
    box("txtCost")->blockSignals(false);
    forgetMessages();
    box("txtAmount")->setText("y");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Cost must be numeric", "Amount must be numeric"}));
    EXPECT_EQ(box("txtCost")->text(), "0");
    EXPECT_EQ(box("txtAmount")->text(), "0");

    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), "&H" reads hexadecimal, and
    // blanks around the number are ignored.
    const std::pair<const char*, int32_t> costs[] = {{"2.5", 2}, {"3.5", 4}, {"&H20", 32}, {" 7 ", 7}};
    for (const auto& [text, value] : costs) {
        box("txtCost")->setText(text);
        EXPECT_EQ(window.current()->cost(), value) << text;
    }
    box("txtAmount")->setText("0.1");
    // Amount is held as a float, so 0.1 compares with 0.1f.
    EXPECT_EQ(window.current()->amount(), 0.1f);
    forgetMessages();
    // 1e39 is beyond the largest float, about 3.4e38, and is refused like any other text.
    box("txtAmount")->setText("1e39");
    EXPECT_EQ(messages(), std::vector<std::string>{"Amount must be numeric"});
    // 3000000000 is beyond the largest int32, 2147483647, so the cost ends as 0.
    box("txtCost")->setText("3000000000");
    EXPECT_EQ(window.current()->cost(), 0);
}

TEST_F(Haskeln, OverLongTextsTurnRedAndAreCut) {
    add();
    // Twenty-one letters: one past the 20 a name may hold.
    const QString name21 = QString(20, 'a') + "b";
    retype(box("txtName"), name21);
    // At the 21st letter the box turns red, and the upgrade and its entry keep only the first 20.
    EXPECT_TRUE(red(box("txtName")));
    EXPECT_EQ(window.current()->name(), std::string(20, 'a'));
    EXPECT_EQ(list()->entryText(0), QString(20, 'a'));
    // Back at 20 letters the colour returns to normal.
    QTest::keyClick(box("txtName"), Qt::Key_Backspace);
    EXPECT_FALSE(red(box("txtName")));

    // Descriptions hold 200 characters: 201 turns the box red and the upgrade keeps the first 200.
    desc()->setText(QString(201, 'd'));
    EXPECT_TRUE(red(desc()));
    EXPECT_EQ(window.current()->description(), std::string(200, 'd'));
    desc()->setText("short");
    EXPECT_FALSE(red(desc()));
}

TEST_F(Haskeln, SavesWhatTheGameReadsAndReopensIt) {
    add();
    retype(box("txtName"), "Turbo");
    retype(box("txtCost"), "250");
    retype(box("txtAmount"), "0.5");
    retype(desc(), "More speed.");
    // The second upgrade never has its description or amount edited.
    add();
    retype(box("txtName"), "Armour");
    retype(box("txtCost"), "75");
    EXPECT_TRUE(messages().empty());

    answerDialog(pathOf("speed"));
    run(window, "mnuSave");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Save File");
    EXPECT_EQ(dialogs.fileRequests[0].mode, kelvo::platform::io::FileDialogMode::save);
    EXPECT_EQ(dialogs.fileRequests[0].filters, QStringList{"Upgrade Info File (*.uif)"});
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, folder.path().toStdString()) << "no uif folder yet";
    EXPECT_TRUE(messages().empty());

    const QByteArray b = bytesOf(pathOf("speed.uif"));
    // Two upgrades make three 228-byte records: the count first, then each upgrade as 20 name
    // bytes, 200 description bytes, an int32 cost and a float amount (20 + 200 + 4 + 4 = 228),
    // texts padded with blanks.
    ASSERT_EQ(b.size(), 3 * 228);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData()), 2);
    // The first upgrade starts at byte 228: name at 228, description at 248, cost at 448, amount
    // at 452.
    EXPECT_EQ(b.mid(228, 20), QByteArray("Turbo").leftJustified(20, ' '));
    EXPECT_EQ(b.mid(248, 200), QByteArray("More speed.").leftJustified(200, ' '));
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 448), 250);
    float amount;
    // Copied byte by byte into a float to read the stored amount.
    std::memcpy(&amount, b.constData() + 452, 4);
    EXPECT_EQ(amount, 0.5f);

    // The game's reader gives back the same upgrades.
    std::string path = pathOf("speed.uif");
    auto read = kelvo::records::UpgradeInfoIO::OpenFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const auto& a = *read->item(i);
        const auto& e = *window.upgradeList().item(i);
        // A field never edited stays empty in the window's record; the file holds it as blanks.
        EXPECT_EQ(a.name(), kelvo::platform::io::fitText(e.name(), 20));
        EXPECT_EQ(a.description(), kelvo::platform::io::fitText(e.description(), 200));
        EXPECT_EQ(a.cost(), e.cost());
        EXPECT_EQ(a.amount(), e.amount());
    }

    answerBox(vbYes);
    // Reset, answered Yes, empties the list and disables the fields.
    run(window, "mnuReset");
    EXPECT_EQ(list()->listCount(), 0);
    EXPECT_FALSE(fieldsEnabled());

    answerDialog(pathOf("speed.uif"));
    run(window, "mnuOpen");
    // The entries show the names as the file holds them, padded to 20 columns, while the boxes
    // below show them without the trailing blanks.
    EXPECT_EQ(entries(), (QStringList{QString("Turbo").leftJustified(20, ' '), QString("Armour").leftJustified(20, ' ')}));
    // Opening selects the first entry and shows its upgrade.
    EXPECT_EQ(list()->listIndex(), 0);
    EXPECT_EQ(box("txtName")->text(), "Turbo");
    EXPECT_EQ(desc()->text(), "More speed.");
    EXPECT_EQ(box("txtCost")->text(), "250");
    EXPECT_EQ(box("txtAmount")->text(), "0.5");
    EXPECT_TRUE(fieldsEnabled());
}

TEST_F(Haskeln, AnEmptyListIsNeverSaved) {
    // The file dialog comes first; the writer then refuses the empty list with its error.
    answerDialog(pathOf("empty"));
    run(window, "mnuSave");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Save File");
    EXPECT_EQ(messages(), std::vector<std::string>{"Error saving upgradeInfo.  File that has been saved is most likely corrupted."});
    // The writer's refusal leaves the folder with no file.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    forgetMessages();
    // A cancelled dialog answers with nothing.
    answerDialog(std::nullopt);
    run(window, "mnuSave");
    EXPECT_TRUE(messages().empty()) << "a cancelled dialog says nothing";
}

TEST_F(Haskeln, MouseClicksEditTheEntryShownAndNothingElse) {
    // Three upgrades, each picked with the mouse and named and priced through the boxes.
    auto click = [&](int row, Qt::KeyboardModifiers keys = {}) {
        // Clicks the centre of a row's rectangle in the list's viewport, with any modifier keys
        // given.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, keys,
                          list()->visualItemRect(list()->item(row)).center());
    };
    for (int i = 0; i < 3; ++i) add();
    const char* names[3] = {"Direct Drive", "Sequential Box", "Slick Tyres"};
    // Taken out of order, so each edit follows a move from another row; row 0 gets cost 100, row 1
    // gets 200 and row 2 gets 300.
    for (int row : {1, 0, 2}) {
        click(row);
        retype(box("txtName"), names[row]);
        retype(box("txtCost"), QString::number(100 * (row + 1)));
    }
    auto padded = [](const char* n) { return QString(n).leftJustified(20, ' '); };
    const QStringList named = {padded(names[0]), padded(names[1]), padded(names[2])};
    ASSERT_EQ(entries(), named);

    // Each click shows that entry's upgrade, and a typed cost lands on it alone.
    for (int row : {1, 0, 0, 2, 1}) {
        click(row);
        ASSERT_EQ(list()->listIndex(), row);
        ASSERT_EQ(window.current(), window.upgradeList().item(row + 1)) << row;
        EXPECT_EQ(box("txtName")->text(), names[row]) << row;
        // Cost 7 + row, for example 8 for row 1, must land on item(2) alone, while the others keep
        // (other + 1) * 100.
        retype(box("txtCost"), QString::number(7 + row));
        EXPECT_EQ(entries(), named) << "no entry renamed";
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(window.upgradeList().item(other + 1)->cost(), other == row ? 7 + row : (other + 1) * 100)
                << "after editing row " << row;
        // Puts the cost back straight on the upgrade so the next pass starts again from 100, 200
        // and 300.
        window.upgradeList().item(row + 1)->setCost((row + 1) * 100);
    }
    EXPECT_TRUE(messages().empty());

    // Ctrl and a click on the selected entry leaves none selected: nothing is current or shown,
    // and typing changes no upgrade.
    click(1, Qt::ControlModifier);
    EXPECT_EQ(list()->listIndex(), -1);
    EXPECT_EQ(window.current(), nullptr);
    EXPECT_EQ(box("txtName")->text(), "");
    EXPECT_EQ(box("txtCost")->text(), "0");
    retype(box("txtName"), "Ghost");
    EXPECT_EQ(entries(), named);
    // item(2) keeps the name given earlier, in the padded form its entry shows.
    EXPECT_EQ(window.upgradeList().item(2)->name(), padded(names[1]).toStdString());

    // Remove and Reset show nothing the list no longer holds.
    click(2);
    answerBox(vbYes);
    // Removing the shown entry clears every box to its empty or zero text.
    remove();
    EXPECT_EQ(box("txtName")->text(), "");
    EXPECT_EQ(desc()->text(), "");
    EXPECT_EQ(box("txtCost")->text(), "0");
    EXPECT_EQ(box("txtAmount")->text(), "0");
    click(0);
    EXPECT_EQ(box("txtName")->text(), names[0]);
    answerBox(vbYes);
    run(window, "mnuReset");
    EXPECT_EQ(list()->listCount(), 0);
    EXPECT_EQ(box("txtName")->text(), "");
    EXPECT_EQ(desc()->text(), "");
    EXPECT_EQ(box("txtCost")->text(), "0");
    EXPECT_EQ(box("txtAmount")->text(), "0");
    EXPECT_FALSE(fieldsEnabled());
}

TEST_F(Haskeln, AFailedOpenKeepsTheList) {
    add();
    retype(box("txtName"), "Keep");

    // Files the reader cannot read: a folder, and counts that one record cannot back.
    ASSERT_TRUE(QDir(folder.path()).mkdir("unreadable.uif"));
    const auto damaged = [&](const char* name, int32_t count) {
        // Two records' worth of blanks: the count record and a single upgrade record.
        QByteArray bytes(2 * 228, ' ');
        // The count goes into the first four bytes, little-endian.
        qToLittleEndian(count, bytes.data());
        QFile file(QString::fromStdString(pathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    // INT32_MAX and 2 each ask for more upgrade records than the one present, and -1 is negative.
    damaged("huge.uif", INT32_MAX);
    damaged("two.uif", 2);
    damaged("negative.uif", -1);

    // Each name must fail with the same message and leave the one upgrade "Keep" in place.
    for (const char* name : {"unreadable.uif", "huge.uif", "two.uif", "negative.uif"}) {
        answerDialog(pathOf(name));
        run(window, "mnuOpen");
        EXPECT_EQ(messages().back(), "Error opening upgradeInfo.  The file could not be read; nothing was changed.")
            << name;
        EXPECT_EQ(entries(), QStringList{QString("Keep").leftJustified(20, ' ')}) << name;
        EXPECT_EQ(window.upgradeList().count(), 1) << name;
    }
    // Four failed opens, one message each.
    EXPECT_EQ(messages().size(), 4u);

    // A cancelled open keeps the list as well.
    answerDialog(std::nullopt);
    run(window, "mnuOpen");
    EXPECT_EQ(window.upgradeList().count(), 1);
}

TEST_F(Haskeln, AFailedSaveSaysSo) {
    add();
    // A path inside folders that do not exist, so the write fails.
    answerDialog(folder.path().toStdString() + "/no/such/folder/x");
    run(window, "mnuSave");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Error saving upgradeInfo.  File that has been saved is most likely corrupted."});
}

}  // namespace

namespace {

TEST_F(Haskeln, IsATidyWindow) {
    const char* names[] = {"Turbo Charger", "Nitro Tank", "Armour Plating"};
    // Three upgrades; the last one added stays current and gets the cost, amount and description
    // below.
    for (const char* n : names) {
        add();
        retype(box("txtName"), n);
    }
    retype(box("txtCost"), "1200");
    retype(box("txtAmount"), "0.25");
    retype(desc(), "Heavier plates: the cycle survives a glancing blow.");
    EXPECT_TRUE(messages().empty());
    // Screenshots, when taken, are named haskeln.png.
    kelvo::testing::expectTidyLayout(window, "haskeln");
}

}  // namespace

namespace {

TEST_F(Haskeln, TabFollowsTheFormsOrder) {
    // Adding first enables the fields and Remove, since Tab passes over disabled controls.
    add();
    // Seven Tabs visit the six other controls and come back to Add.
    EXPECT_EQ(tabOrder(window, button("cmdAdd"), 7),
              (std::vector<std::string>{"cmdAdd", "cmdRemove", "listUpg", "txtName", "txtCost", "txtAmount", "txtDesc",
                                        "cmdAdd"}));
}

}  // namespace

namespace {

TEST_F(Haskeln, OpeningANewNameGivesAnEmptyListAndCreatesNothing) {
    add();
    // The dialog answers a name with no file behind it, given without the .uif extension.
    answerDialog(pathOf("armour"));
    run(window, "mnuOpen");
    EXPECT_TRUE(messages().empty());
    // The list and upgradeList() end empty, although an upgrade was added before.
    EXPECT_EQ(list()->listCount(), 0);
    EXPECT_EQ(window.upgradeList().count(), 0);
    EXPECT_EQ(window.current(), nullptr);
    EXPECT_FALSE(fieldsEnabled());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pathOf("armour.uif"))));
}

}  // namespace
