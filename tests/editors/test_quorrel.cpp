/*
 * Drives the cycle-stat editor window, whose boxes feed a single record that record() exposes, and
 * checks how typed text reaches that record and the .csf file. A numeric box refuses bad text with
 * a message and keeps it on screen, and while any box holds refused text no field reaches the
 * record. Save writes the record's last accepted values as 514 bytes: three padded texts, then the
 * numbers, little-endian. Open reloads the boxes from a file, Reset asks before returning to a new
 * record, and the last tests check tab order and layout.
 */
#include "editors/frmCycleStat.h"
#include "platform/NumericText.h"
#include "records/CycleInfo.h"
#include "records/DataFiles.h"
#include "tests/editors/EditorFixture.h"
#include "tests/editors/WindowLayout.h"

#include <QDir>
#include <QtEndian>
#include <cstring>

using kelvo::editors::frmCycleStat;
using kelvo::platform::CheckBox;
using kelvo::platform::MemoBox;
using kelvo::platform::TextBox;

namespace {

// Each test starts on a new record, shown in an active window.
class Quorrel : public kelvo::testing::EditorTest {
protected:
    // Activated and waited for, since focus checks such as hasFocus() need the window to be the
    // active one.
    Quorrel() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TextBox* box(const char* name) { return control<TextBox>(window, name); }
    MemoBox* description() { return control<MemoBox>(window, "txtDescription"); }
    CheckBox* hasNitro() { return control<CheckBox>(window, "chkHasNitro"); }
    // The record the boxes write to; tests compare it with what the boxes show.
    const kelvo::records::CCycleInfo& record() { return *window.record(); }

    frmCycleStat window;
};

// Read little-endian values at a byte offset of a saved file; singleAt copies four bytes into a
// float.
int32_t int32At(const QByteArray& b, int at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
int16_t int16At(const QByteArray& b, int at) { return qFromLittleEndian<int16_t>(b.constData() + at); }
float singleAt(const QByteArray& b, int at) {
    float f;
    std::memcpy(&f, b.constData() + at, 4);
    return f;
}

// The eight boxes that take numbers; each starts at "0".
const char* const kNumericBoxes[] = {"txtAcceleration", "txtFrameForAcc", "txtNitroDrop", "txtNitroBoost",
                                     "txtNitroMax",     "txtMaxSpeed",    "txtSpeedLoss", "txtPrice"};

TEST_F(Quorrel, StartsOnANewRecord) {
    EXPECT_EQ(window.windowTitle(), "Quorrel");
    EXPECT_EQ(box("txtName")->text(), "No Information Specified");
    EXPECT_EQ(description()->text(), "No Information Specified");
    EXPECT_EQ(box("txtMesh")->text(), "");
    for (const char* name : kNumericBoxes) EXPECT_EQ(box(name)->text(), "0") << name;
    EXPECT_EQ(hasNitro()->value(), 0);
    EXPECT_TRUE(messages().empty());
    // No maximize button and equal minimum and maximum sizes: the window cannot be resized.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(Quorrel, EditsEveryFieldSavesTheRecordAndReopensIt) {
    retype(box("txtName"), "Vortex");
    retype(box("txtMesh"), "vortex");
    retype(description(), "Fast and light.");
    retype(box("txtAcceleration"), "3");
    retype(box("txtFrameForAcc"), "12");
    // Clicked six pixels in from the left at mid-height, on the tick box itself, to check it.
    QTest::mouseClick(hasNitro(), Qt::LeftButton, {}, QPoint(6, hasNitro()->height() / 2));
    retype(box("txtNitroDrop"), "0.25");
    retype(box("txtNitroBoost"), "1.5");
    retype(box("txtNitroMax"), "90");
    retype(box("txtMaxSpeed"), "40");
    retype(box("txtSpeedLoss"), "7");
    retype(box("txtPrice"), "1500.5");
    EXPECT_EQ(messages(), std::vector<std::string>{}) << "every text typed on the way is numeric";

    answerDialog(pathOf("vortex"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("CSF"));  // the game's folder of cycles, in any letter case
    run(window, "mnuSave");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Save File");
    EXPECT_EQ(dialogs.fileRequests[0].mode, kelvo::platform::io::FileDialogMode::save);
    EXPECT_EQ(dialogs.fileRequests[0].filters, QStringList{"Cycle Stat File (*.csf)"});
    // The dialog starts in the CSF folder made just above.
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, pathOf("CSF"));
    EXPECT_TRUE(messages().empty());

    const QByteArray b = bytesOf(pathOf("vortex.csf"));
    // A 40-byte name, 40-byte mesh and 400-byte description (480 bytes), then two int32, one
    // int16, three floats, two int32 and a float: 480 + 8 + 2 + 12 + 8 + 4 = 514.
    ASSERT_EQ(b.size(), 514);
    EXPECT_EQ(b.mid(0, 40), QByteArray("Vortex").leftJustified(40, ' '));
    EXPECT_EQ(b.mid(40, 40), QByteArray("vortex").leftJustified(40, ' '));
    EXPECT_EQ(b.mid(80, 400), QByteArray("Fast and light.").leftJustified(400, ' '));
    EXPECT_EQ(int32At(b, 480), 3);
    EXPECT_EQ(int32At(b, 484), 12);
    // A checked nitro box is stored as -1.
    EXPECT_EQ(int16At(b, 488), -1);
    EXPECT_EQ(singleAt(b, 490), 0.25f);
    EXPECT_EQ(singleAt(b, 494), 1.5f);
    EXPECT_EQ(singleAt(b, 498), 90.0f);
    EXPECT_EQ(int32At(b, 502), 40);
    EXPECT_EQ(int32At(b, 506), 7);
    EXPECT_EQ(singleAt(b, 510), 1500.5f);

    answerBox(kelvo::platform::vbYes);
    run(window, "mnuReset");
    EXPECT_EQ(box("txtName")->text(), "No Information Specified");

    forgetMessages();
    answerDialog(pathOf("vortex.csf"));
    run(window, "mnuOpen");
    EXPECT_EQ(dialogs.fileRequests.back().title, "Open File");
    EXPECT_EQ(dialogs.fileRequests.back().mode, kelvo::platform::io::FileDialogMode::open);
    EXPECT_EQ(dialogs.fileRequests.back().startFolder, pathOf("CSF"));
    // After reopening, name and description show the file's text padded with blanks, while the
    // mesh box shows "vortex" without them.
    EXPECT_EQ(box("txtName")->text(), QString("Vortex").leftJustified(40, ' '));
    EXPECT_EQ(description()->text(), QString("Fast and light.").leftJustified(400, ' '));
    EXPECT_EQ(box("txtMesh")->text(), "vortex");
    const std::pair<const char*, const char*> shown[] = {
        {"txtAcceleration", "3"}, {"txtFrameForAcc", "12"}, {"txtNitroDrop", "0.25"}, {"txtNitroBoost", "1.5"},
        {"txtNitroMax", "90"},    {"txtMaxSpeed", "40"},    {"txtSpeedLoss", "7"},    {"txtPrice", "1500.5"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(box(name)->text(), text) << name;
    // The stored -1 shows as a checked box, value 1.
    EXPECT_EQ(hasNitro()->value(), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Quorrel, NumbersAreReadWithOneRule) {
    // The same reading as the upgrade editor: halves to the even neighbour, "1e3" as 1000, "&H" as
    // hexadecimal, blanks ignored and a minus sign kept.
    const std::pair<const char*, int32_t> whole[] = {
        {"2.5", 2}, {"3.5", 4}, {"1e3", 1000}, {"&H10", 16}, {" 12 ", 12}, {"-4", -4},
    };
    for (const auto& [text, value] : whole) {
        box("txtMaxSpeed")->setText(text);  // pasted at once
        EXPECT_EQ(record().maximumSpeed(), value) << text;
    }
    box("txtNitroBoost")->setText("0.1");
    EXPECT_EQ(record().nitroBoost(), 0.1f);
    EXPECT_TRUE(messages().empty());

    // Each box's two messages: not a number at all, and a number the record cannot hold.
    struct Refusal {
        const char* box;
        // True for the boxes stored as floats; the others hold int32.
        bool real;
        const char* notNumeric;
        const char* outOfRange;
    };
    const Refusal refusals[] = {
        {"txtAcceleration", false, "Acceleration value must be numeric.", "Acceleration value is out of range."},
        {"txtNitroBoost", true, "Nitro Boost value must be numeric.", "Nitro Boost value is out of range."},
        {"txtNitroDrop", true, "Nitro drop value must be numeric.", "Nitro drop value is out of range."},
        {"txtNitroMax", true, "Nitro Max value must be numeric.", "Nitro Max value is out of range."},
        {"txtMaxSpeed", false, "Max Speed must be numeric.", "Max Speed is out of range."},
        {"txtSpeedLoss", false, "Speed Loss must be numeric.", "Speed Loss is out of range."},
        {"txtFrameForAcc", false, "Frames for Acceleration must be numeric.", "Frames for Acceleration is out of range."},
        {"txtPrice", true, "Price must be numeric.", "Price is out of range."},
    };
    // For each text the expected message depends on isNumericText: a numeric text the record
    // cannot hold is out of range, any other text is not numeric.
    for (const char* bad : {"12abc", "0,5", "", "1e39", "-3e39", "1e400", "99999999999", "&HFFFFFFFFFF"}) {
        const bool numeric = kelvo::platform::isNumericText(QString(bad));
        for (const Refusal& r : refusals) {
            const QString before = box(r.box)->text();
            forgetMessages();
            box(r.box)->setText(bad);
            // Both are beyond int32 yet within float range, so only the whole-number boxes refuse
            // them.
            const bool large = std::strcmp(bad, "99999999999") == 0 || std::strcmp(bad, "&HFFFFFFFFFF") == 0;
            if (r.real && large) {
                EXPECT_TRUE(messages().empty()) << r.box << " " << bad;  // a large real is still a real
            } else {
                ASSERT_EQ(messages(), std::vector<std::string>{numeric ? r.outOfRange : r.notNumeric}) << r.box << " " << bad;
                EXPECT_EQ(box(r.box)->text(), bad) << "the text stays for the user to correct";
                EXPECT_EQ(fakes.messageBox->calls[0].title, "Quorrel");
            }
            // Puts the earlier accepted text back, since one refused box would hold back every
            // later box.
            box(r.box)->setText(before);
        }
    }
}

TEST_F(Quorrel, OneBadBoxHoldsBackEveryField) {
    // Price and then Acceleration are left refused.
    box("txtPrice")->setText("x");
    retype(box("txtAcceleration"), "q");
    forgetMessages();
    retype(box("txtName"), "Comet");
    // Each of the five letters of "Comet" brings one message, and only Acceleration's: the Price
    // message waits until Acceleration is fixed.
    ASSERT_EQ(messages().size(), 5u) << "one message per keystroke";
    for (const auto& m : messages()) EXPECT_EQ(m, "Acceleration value must be numeric.");
    // getMeshName() holds the name box's value; it stays at the new record's default while a box
    // is refused.
    EXPECT_EQ(record().getMeshName(), "No Information Specified");

    forgetMessages();
    box("txtAcceleration")->setText("5");
    // Fixing Acceleration brings Price's message next.
    EXPECT_EQ(messages(), std::vector<std::string>{"Price must be numeric."});
    box("txtPrice")->setText("10");
    // With every box accepted, the name held back earlier and both numbers reach the record.
    EXPECT_EQ(record().getMeshName(), "Comet");
    EXPECT_EQ(record().acceleration(), 5);
    EXPECT_EQ(record().price(), 10.0f);
}

TEST_F(Quorrel, SaveWritesTheLastCommittedValuesWhileABoxIsInvalid) {
    box("txtSpeedLoss")->setText("5");
    // 5 was accepted; "fast" is refused and stays in the box.
    box("txtSpeedLoss")->setText("fast");
    box("txtPrice")->setText("42");  // held back by the bad box
    forgetMessages();
    answerDialog(pathOf("x"));
    run(window, "mnuSave");
    // A refused numeric box does not stop Save.
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    std::string path = pathOf("x.csf");
    const auto saved = kelvo::records::CycleStatIO::OpenFile(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->speedDropPerTurn(), 5);
    // The price set after the refusal never reached the record, so the file holds 0.
    EXPECT_EQ(saved->price(), 0.0f);
    EXPECT_EQ(box("txtSpeedLoss")->text(), "fast") << "the box keeps its text";
}

TEST_F(Quorrel, MeshNamesTheReaderRefusesAreNeverTakenNorSaved) {
    const std::string refusal =
        "Invalid Mesh Name.  The mesh name must be a file name only, without \"\\\", \"/\" or \"..\".";
    retype(box("txtMesh"), "good");
    // Each is pasted as one change and brings one message; the record keeps "good" and the box
    // keeps the refused text.
    for (const char* bad : {"..\\evil", "sub/cycle", "sub\\cycle", "a..b", ".."}) {
        forgetMessages();
        box("txtMesh")->setText(bad);  // pasted
        EXPECT_EQ(messages(), std::vector<std::string>{refusal}) << bad;
        EXPECT_EQ(record().getMeshFilename(), "good") << bad;
        EXPECT_EQ(box("txtMesh")->text(), bad) << "the text stays for the user to correct";
    }
    forgetMessages();
    // "x" is taken, then "x/" and "x/y" are each refused, so two messages and the record keeps
    // "x".
    retype(box("txtMesh"), "x/y");  // typed: refused from the slash on
    EXPECT_EQ(messages(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(record().getMeshFilename(), "x");

    // Save says so and writes nothing, without even asking for a file.
    forgetMessages();
    // With the refused mesh text still in the box, Save asks for no file.
    run(window, "mnuSave");
    EXPECT_EQ(messages(), std::vector<std::string>{refusal});
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // Corrected, it saves and opens again without a message.
    retype(box("txtMesh"), "vortex");
    forgetMessages();
    answerDialog(pathOf("named"));
    run(window, "mnuSave");
    answerBox(kelvo::platform::vbYes);
    run(window, "mnuReset");
    answerDialog(pathOf("named.csf"));
    run(window, "mnuOpen");
    // Only Reset's question appears along the way.
    EXPECT_EQ(messages(), std::vector<std::string>{"Are you sure you want to reset?"});
    EXPECT_EQ(box("txtMesh")->text(), "vortex");
}

TEST_F(Quorrel, TextLimits) {
    const QString forty(40, 'n');
    retype(box("txtName"), forty);
    // The name box holds 40 characters; the 41st keystroke is not taken.
    EXPECT_EQ(box("txtName")->text(), forty);
    QTest::keyClicks(box("txtName"), "z");
    EXPECT_EQ(box("txtName")->text(), forty);
    EXPECT_EQ(record().getMeshName(), forty.toStdString());

    const QString fourHundred(400, 'd');
    // 404 characters pasted: the box keeps the first 400 and so does the record.
    description()->setText(fourHundred + "tail");
    EXPECT_EQ(description()->text(), fourHundred);
    EXPECT_EQ(record().getMeshDescription(), fourHundred.toStdString());

    box("txtMesh")->setText(QString(45, 'm'));
    // 45 characters: the record keeps the first 40.
    EXPECT_EQ(record().getMeshFilename(), std::string(40, 'm'));
}

TEST_F(Quorrel, MeshNamesAreTypedWithoutTheMeshExtension) {
    // The message comes once ".xqm" is complete; the box is cut back to "cycle1" and keeps the
    // focus.
    retype(box("txtMesh"), "cycle1.xqm");
    EXPECT_EQ(messages(), std::vector<std::string>{"Please enter meshname WITHOUT the mesh extension!"});
    EXPECT_EQ(box("txtMesh")->text(), "cycle1");
    EXPECT_EQ(record().getMeshFilename(), "cycle1");
    EXPECT_TRUE(box("txtMesh")->hasFocus());

    forgetMessages();
    // Upper-case ".XQM" is taken unchanged: the check matches lower case only.
    box("txtMesh")->setText("cycle1.XQM");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(record().getMeshFilename(), "cycle1.XQM");

    // Two messages and both extensions removed: the check repeats while the text still ends in
    // ".xqm".
    box("txtMesh")->setText("twice.xqm.xqm");
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(box("txtMesh")->text(), "twice");
}

TEST_F(Quorrel, ShippedCyclesOpenWithoutAMessage) {
    // The game's own records, from the program folder the build fills.
    const QDir shipped(QString::fromLocal8Bit(qgetenv("KELVO_GAME_DIR")) + "/csf");
    const QStringList files = shipped.entryList({"*.csf"}, QDir::Files);
    ASSERT_GE(files.size(), 4) << shipped.path().toStdString();
    for (const QString& f : files) {
        forgetMessages();
        answerDialog(shipped.filePath(f).toStdString());
        run(window, "mnuOpen");
        EXPECT_TRUE(messages().empty()) << f.toStdString();
        ASSERT_FALSE(box("txtMesh")->text().isEmpty()) << f.toStdString();
        EXPECT_EQ(box("txtMesh")->text().toStdString(), record().getMeshFilename()) << "the box agrees with the record";
        // chopped(4) drops ".csf", so the mesh must share the file's base name.
        EXPECT_EQ(box("txtMesh")->text() + ".xqm", f.chopped(4) + ".xqm") << "the base name of its mesh";
    }
}

TEST_F(Quorrel, AFailedOpenKeepsTheRecordOnScreen) {
    retype(box("txtName"), "Keep me");
    // "oops" is refused after the name was accepted, so the record holds "Keep me" and a price of
    // 0.
    box("txtPrice")->setText("oops");
    forgetMessages();

    answerDialog(std::nullopt);  // cancelled: the boxes are rewritten from the record
    run(window, "mnuOpen");
    // Cancelling rewrites the boxes from the record: the refused price shows 0 again.
    EXPECT_EQ(box("txtPrice")->text(), "0");
    EXPECT_EQ(box("txtName")->text(), "Keep me");

    ASSERT_TRUE(QDir(folder.path()).mkdir("unreadable.csf"));  // a name the reader cannot read
    answerDialog(pathOf("unreadable.csf"));
    forgetMessages();
    run(window, "mnuOpen");
    // One message, and the record keeps its name.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(box("txtName")->text(), "Keep me");
    EXPECT_EQ(record().getMeshName(), "Keep me");

    answerDialog(pathOf("missing"));
    forgetMessages();
    run(window, "mnuOpen");
    // The answer has no extension and no file behind it: the .csf name is reported missing and not
    // created.
    EXPECT_EQ(messages(), std::vector<std::string>{"Error opening cycleStatistic.  The file does not exist."});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pathOf("missing.csf"))));
    EXPECT_EQ(box("txtName")->text(), "Keep me");
}

TEST_F(Quorrel, ResetAsksFirst) {
    retype(box("txtName"), "Mine");
    answerBox(kelvo::platform::vbNo);
    run(window, "mnuReset");
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Are you sure you want to reset?");
    // Masking with 7 keeps the buttons part of the style, which must be Yes and No.
    EXPECT_EQ(fakes.messageBox->calls[0].style & 7, kelvo::platform::vbYesNo);
    // No leaves the record as typed.
    EXPECT_EQ(box("txtName")->text(), "Mine");

    answerBox(kelvo::platform::vbYes);
    run(window, "mnuReset");
    EXPECT_EQ(box("txtName")->text(), "No Information Specified");
    EXPECT_EQ(record().getMeshName(), "No Information Specified");
}

TEST_F(Quorrel, AFailedSaveSaysSo) {
    // A path inside folders that do not exist makes the write fail.
    answerDialog(folder.path().toStdString() + "/no/such/folder/x");
    run(window, "mnuSave");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Error saving cycleStatistic.  File that has been saved is most likely corrupted."});
}

}  // namespace

namespace {

TEST_F(Quorrel, TabFollowsTheFormsOrder) {
    // Twelve Tabs pass through the eleven other controls in form order and back to the name box;
    // the description box passes Tab on rather than keeping it.
    EXPECT_EQ(tabOrder(window, box("txtName"), 12),
              (std::vector<std::string>{"txtName", "txtDescription", "txtAcceleration", "txtFrameForAcc", "chkHasNitro",
                                        "txtNitroDrop", "txtNitroBoost", "txtNitroMax", "txtMaxSpeed", "txtSpeedLoss",
                                        "txtPrice", "txtMesh", "txtName"}));
}

TEST_F(Quorrel, IsATidyWindow) {
    // Texts set directly, filling every box with accepted values before the layout check.
    box("txtName")->setText("Vortex GT");
    box("txtMesh")->setText("vortex_gt");
    description()->setText("A light racing cycle: quick off the line, nimble in the turns, "
                           "with a small nitro tank that refills fast.");
    const std::pair<const char*, const char*> values[] = {
        {"txtAcceleration", "3"}, {"txtFrameForAcc", "12"}, {"txtNitroDrop", "0.25"}, {"txtNitroBoost", "1.5"},
        {"txtNitroMax", "90"},    {"txtMaxSpeed", "40"},    {"txtSpeedLoss", "7"},    {"txtPrice", "1500"},
    };
    for (const auto& [name, text] : values) box(name)->setText(text);
    hasNitro()->setValue(1);
    EXPECT_TRUE(messages().empty());
    // Screenshots, when taken, are named quorrel.png.
    kelvo::testing::expectTidyLayout(window, "quorrel");
}

}  // namespace
