// The property and creation dialogs: face, point picker, solid, workplane,
// profile and extrusion, each opened from the main window and driven through
// its controls.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <map>
#include <QPushButton>
#include <QScrollBar>

#include "engine3d/MeshIO.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
using kelvo::platform::CheckBox;
using kelvo::platform::ListBox;
using kelvo::platform::vbNo;
using kelvo::platform::vbYes;

namespace {

// Clicks the named push button with the mouse, so the press goes through the button's own click
// handling.
void clickButton(QWidget* d, const char* name) { QTest::mouseClick(PlovaneTest::child<QPushButton>(d, name), Qt::LeftButton); }
// Space toggles the named check box, as a key press from the user would.
void tick(QWidget* d, const char* name) { QTest::keyClick(PlovaneTest::child<CheckBox>(d, name), Qt::Key_Space); }
void selectEntry(QWidget* d, const char* list, int row) {
    auto* l = PlovaneTest::child<ListBox>(d, list);
    // Clicks the centre of the row on screen, so selection goes through the list's mouse handling
    // rather than being set directly.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}
std::vector<std::string> entries(QWidget* d, const char* list) {
    std::vector<std::string> out;
    auto* l = PlovaneTest::child<ListBox>(d, list);
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
}

}  // namespace

// The face starts with outline 1, 3, 4, 2 and known coefficients, so the dialog's readouts and the
// values written back on Accept can both be checked exactly.
TEST_F(PlovaneTest, FaceDialogEditsTheOutlineAndWritesCoefficientsBackAsChannels) {
    openSolids({cube(0, 0, 0, 1)});
    const auto face = window->getSolids()[0]->getFaces()[0];
    face->AmbientKr = 1, face->AmbientKg = 0.5f, face->AmbientKb = 0;
    face->SpecularK = 0.333f;
    face->SpecularN = 20;
    face->pointIndex = {1, 3, 4, 2};
    clickNode("f1-s1");

    std::string reflection;
    std::vector<std::string> outlines[3];
    // whenModal is armed before the key that opens the dialog, because the Return on the tree does
    // not return until the modal dialog has closed.
    whenModal("frmFaceProperty", [&](QWidget* d) {
        reflection = child<QLabel>(d, "lblReflection")->text().toStdString();
        // SpecularK 0.333 shows as bar value 33, and the label reads 33.3%.
        EXPECT_EQ(child<QScrollBar>(d, "HScrollSpecK")->value(), 33);
        // Nothing selected: the three outline commands do nothing.
        clickButton(d, "cmdRemoveIndex");
        outlines[0] = entries(d, "listPointIndex");
        // Add before the second entry: the picker starts at point 1; pick point 7.
        selectEntry(d, "listPointIndex", 1);
        whenModal("frmPointIndexSelect", [](QWidget* p) {
            // The picker opens with row 0, point 1, selected; row 6 is point 7, so the outline
            // becomes 1, 7, 3, 4, 2.
            EXPECT_EQ(child<ListBox>(p, "List1")->listIndex(), 0);
            EXPECT_EQ(child<ListBox>(p, "List1")->item(6)->text().left(9).toStdString(), "Point 7: ");
            selectEntry(p, "List1", 6);
            command(p, "mnuSelect");
        });
        clickButton(d, "cmdAddIndex");
        // The last entry asks before or after: No puts point 8 at the end.
        selectEntry(d, "listPointIndex", 4);
        whenModal("frmPointIndexSelect", [](QWidget* p) {
            selectEntry(p, "List1", 7);
            command(p, "mnuSelect");
        });
        // Queued before the click: the question about adding after the last entry gets No, so
        // point 8 goes after point 2.
        fakes.messageBox->answers.push_back(vbNo);
        clickButton(d, "cmdAddIndex");
        // The picker's close box cancels: nothing changes.
        selectEntry(d, "listPointIndex", 0);
        whenModal("frmPointIndexSelect", [](QWidget* p) { p->close(); });
        clickButton(d, "cmdModifyIndex");
        outlines[1] = entries(d, "listPointIndex");
        // Remove down to three, then refused.
        for (int i = 0; i < 4; ++i) {
            selectEntry(d, "listPointIndex", 0);
            clickButton(d, "cmdRemoveIndex");
        }
        outlines[2] = entries(d, "listPointIndex");
        // Ticking OrientSwitch reverses the outline on Accept, turning 4, 2, 8 into 8, 2, 4.
        tick(d, "OrientSwitch");
        command(d, "mnuAccept");
    });
    key(window->tree(), Qt::Key_Return);

    EXPECT_EQ(reflection, "Reflection: 33.3%");
    EXPECT_EQ(outlines[0], (std::vector<std::string>{"Point: 1", "Point: 3", "Point: 4", "Point: 2"}));
    EXPECT_EQ(outlines[1], (std::vector<std::string>{"Point: 1", "Point: 7", "Point: 3", "Point: 4", "Point: 2", "Point: 8"}));
    EXPECT_EQ(outlines[2], (std::vector<std::string>{"Point: 4", "Point: 2", "Point: 8"}));
    EXPECT_EQ(messages().back(), "Cannot delete point index reference.  A face cannot have less than 3 points after deletion.");
    EXPECT_EQ(face->pointIndex, (std::vector<int32_t>{8, 2, 4})) << "the edited outline, turned over";
    // Coefficients come back through 8-bit channels: Kr 1 is stored as 255/256, while SpecularK
    // comes from the bar, so 33 becomes 0.33.
    EXPECT_EQ(face->AmbientKr, 255.0f / 256);
    EXPECT_EQ(face->AmbientKg, 0.5f);
    EXPECT_EQ(face->AmbientKb, 0.0f);
    EXPECT_EQ(face->SpecularK, 0.33f);
    EXPECT_EQ(face->SpecularN, 20.0f);
}

TEST_F(PlovaneTest, FaceDialogCancelLeavesTheFace) {
    openSolids({cube(0, 0, 0, 1)});
    const auto face = window->getSolids()[0]->getFaces()[0];
    const auto before = face->pointIndex;
    const float k = face->SpecularK;
    clickNode("f1-s1");
    // A removal and a new bar value, then Cancel: the face keeps its outline and SpecularK, so
    // these edits reach the face only on Accept.
    whenModal("frmFaceProperty", [&](QWidget* d) {
        selectEntry(d, "listPointIndex", 0);
        clickButton(d, "cmdRemoveIndex");
        child<QScrollBar>(d, "HScrollSpecK")->setValue(90);
        command(d, "mnuCancel");
    });
    key(window->tree(), Qt::Key_Return);
    EXPECT_EQ(face->pointIndex, before);
    EXPECT_EQ(face->SpecularK, k);
}

TEST_F(PlovaneTest, SolidDialogAppliesOnlyTheTickedGroups) {
    openSolids({cube(0, 0, 0, 1)});
    const auto solid = window->getSolids()[0];
    const auto faces = solid->getFaces();
    const auto firstOutline = faces[0]->pointIndex;
    clickNode("s1");
    // The queued colour has red 128 and green 64 in its two low bytes, which the solid's faces
    // receive as diffuse 0.5, 0.25, 0.
    dialogs.colorAnswers.push_back(128 + 256 * 64);
    bool groupOffAtStart = false, groupOnAfterTick = false;
    whenModal("frmSolidProperty", [&](QWidget* d) {
        // The diffuse colour button stays disabled until its group's check box is ticked.
        groupOffAtStart = !child<QWidget>(d, "cmdColorSelect2")->isEnabled();
        tick(d, "useDiffuse");
        groupOnAfterTick = child<QWidget>(d, "cmdColorSelect2")->isEnabled();
        clickButton(d, "cmdColorSelect2");
        tick(d, "useAmbient");       // the swatch left at its yellow
        tick(d, "UseSpecularK");     // the bar left at 0
        child<QScrollBar>(d, "HScrollSpecN")->setValue(80);  // its group is off: not applied
        // OrientSwitch reverses every face's outline; only the first face's outline is compared,
        // against its reversal.
        tick(d, "OrientSwitch");
        command(d, "mnuAccept");
    });
    // Read before Return opens the dialog, so it is the SpecularN from before the edit; the bar
    // set to 80 must leave it unchanged.
    const float n = faces[0]->SpecularN;
    key(window->tree(), Qt::Key_Return);
    EXPECT_TRUE(groupOffAtStart);
    EXPECT_TRUE(groupOnAfterTick);
    // Each ticked group applies to every face of the solid.
    for (const auto& f : faces) {
        EXPECT_EQ(f->DiffuseKr, 0.5f);
        EXPECT_EQ(f->DiffuseKg, 0.25f);
        EXPECT_EQ(f->DiffuseKb, 0.0f);
        EXPECT_EQ(f->AmbientKr, 255.0f / 256);
        EXPECT_EQ(f->AmbientKb, 0.0f);
        EXPECT_EQ(f->SpecularK, 0.0f);
        EXPECT_EQ(f->SpecularN, n);
    }
    EXPECT_EQ(faces[0]->pointIndex, std::vector<int32_t>(firstOutline.rbegin(), firstOutline.rend()));
}

TEST_F(PlovaneTest, WorkplaneDialogsRefuseBadValuesAndEditInPlace) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    // Each refusal names the box, the text typed into it and the one message expected: a size must
    // be numeric and above 0, and the offset refuses "1,5" with its decimal comma.
    const Case refusals[] = {
        {"Text1", "0", "Invalid Workplane Size.  Value must be numeric and greater than 0."},
        {"Text1", "-1", "Invalid Workplane Size.  Value must be numeric and greater than 0."},
        {"Text1", "abc", "Invalid Workplane Size.  Value must be numeric and greater than 0."},
        {"Text2", "x", "Invalid X Rotation.  Value must be numeric."},
        {"Text3", "", "Invalid Y Rotation.  Value must be numeric."},
        {"Text5", "1,5", "Invalid Offset.  Value must be numeric."},
    };
    for (const Case& c : refusals) {
        // Cleared so that each case counts only its own messages.
        fakes.messageBox->calls.clear();
        bool emptiedAndFocused = false;
        whenModal("frmWorkPlaneParametric", [&](QWidget* d) {
            retype(child<QWidget>(d, c.box), c.text);
            command(d, "mnuAccept");
            auto* box = child<kelvo::platform::TextBox>(d, c.box);
            // After a refusal the dialog stays open, with the bad box emptied and given the focus.
            emptiedAndFocused = box->text().isEmpty() && d->focusWidget() == box && d->isVisible();
            // Cancel closes the dialog, so no workplane is made and the next case starts clean.
            command(d, "mnuCancel");
        });
        menu({"mnuCreate", "mnuCreateWorkPlane", "mnuCreateWorkPlaneParameterCreation"});
        ASSERT_EQ(messages().size(), 1u) << c.box << " " << c.text;
        EXPECT_EQ(messages()[0], c.message);
        EXPECT_EQ(fakes.messageBox->calls[0].title, "Parametric Workplane Creation");
        EXPECT_TRUE(emptiedAndFocused) << c.box;
        // A refused value never creates a workplane, even though the dialog was opened by a
        // creation command.
        EXPECT_TRUE(window->getWorkPlanes().empty());
    }

    createDefaultWorkplane();
    ASSERT_EQ(window->getWorkPlanes().size(), 1u);
    const auto wp = window->getWorkPlanes()[0];
    // The default parametric workplane has size 2 and colour 192, and its node is named "Workplane
    // 1".
    EXPECT_EQ(wp->getSize(), 2.0f);
    EXPECT_EQ(wp->getColor(), 192);
    EXPECT_EQ(node("w1")->text(0).toStdString(), "Workplane 1");

    clickNode("w1");
    std::string shownSize;
    whenModal("frmWorkPlaneProperty", [&](QWidget* d) {
        shownSize = child<kelvo::platform::TextBox>(d, "Text1")->text().toStdString();
        // Text2 is the X rotation; 1.5708 is about pi/2.
        retype(child<QWidget>(d, "Text2"), "1.5708");
        retype(child<QWidget>(d, "Text1"), "3");
        // Workplanes start visible, so the tick turns visibility off.
        tick(d, "chkVisible");
        command(d, "mnuAccept");
    });
    key(window->tree(), Qt::Key_Return);
    EXPECT_EQ(shownSize, "2");
    // The property dialog edits the existing workplane object instead of replacing it.
    ASSERT_EQ(window->getWorkPlanes()[0], wp) << "the same object, edited";
    EXPECT_EQ(wp->getSize(), 3.0f);
    EXPECT_FLOAT_EQ(wp->getXRotation(), 1.5708f);
    EXPECT_FALSE(wp->isVisible());
}

TEST_F(PlovaneTest, ProfileDialogMovesAndEditsPointsOnAccept) {
    createDefaultWorkplane();
    drawSquare();
    const auto profile = window->getProfiles()[0];
    // The four corners clicked in drawSquare, in order; the closed profile repeats the first at
    // the end.
    const auto a = profile->getCPoint(1), b = profile->getCPoint(2), c = profile->getCPoint(3), d4 = profile->getCPoint(4);
    clickNode("r1");
    // Cancel after moves leaves the profile as it was.
    whenModal("frmProfileProperty", [&](QWidget* d) {
        selectEntry(d, "listPointIndex", 0);
        clickButton(d, "cmdUp");
        clickButton(d, "cmdRemove");
        command(d, "mnuCancel");
    });
    key(window->tree(), Qt::Key_Return);
    // Cancel discards the move and the removal: the list is still a, b, c, d, a.
    EXPECT_EQ(profile->getPoints(), (modeler::PointList{a, b, c, d4, a}));

    // Up on the first entry wraps to the end; Down on the last wraps to the front; Add with
    // a refused answer asks again; Switch Orientation reverses on Accept.
    clickNode("r1");
    int selectedAfterUp = -2;
    whenModal("frmProfileProperty", [&](QWidget* d) {
        selectEntry(d, "listPointIndex", 0);
        clickButton(d, "cmdUp");  // b c d a a
        // The selection follows the moved entry, so after wrapping to the end it is row 4.
        selectedAfterUp = child<ListBox>(d, "listPointIndex")->listIndex();
        selectEntry(d, "listPointIndex", 4);
        clickButton(d, "cmdDown");  // a b c d a
        selectEntry(d, "listPointIndex", 4);
        clickButton(d, "cmdRemove");  // a b c d
        // The "x" given for Y is refused and Y is asked again, so four answers feed three
        // coordinates and the third prompt is the repeated Y.
        fakes.inputBox->answers = {"1", "x", "2", "3"};
        clickButton(d, "cmdAdd");  // a b c d (1,2,3)
        tick(d, "chkSwitchOrientation");
        command(d, "mnuAccept");
    });
    key(window->tree(), Qt::Key_Return);
    EXPECT_EQ(selectedAfterUp, 4);
    ASSERT_EQ(profile->getPointCount(), 5);
    // Reversal on Accept turns a, b, c, d, (1,2,3) into (1,2,3), d, c, b, a, so point 2 is d and
    // point 5 is a.
    EXPECT_EQ(profile->getCPoint(2), d4);
    EXPECT_EQ(profile->getCPoint(5), a);
    const auto added = profile->getPointRecord(1);
    EXPECT_EQ(added.Coord[0], 1.0f);
    EXPECT_EQ(added.Coord[1], 2.0f);
    EXPECT_EQ(added.Coord[2], 3.0f);
    EXPECT_EQ(fakes.inputBox->calls.size(), 4u);
    EXPECT_EQ(fakes.inputBox->calls[2].title, "Y Coordinate Input");
}

TEST_F(PlovaneTest, ExtrusionDialogRefusesBadNumbersAndBuildsEntries) {
    createDefaultWorkplane();
    drawSquare();
    clickNode("r1");
    std::vector<std::string> afterUp;
    bool lengthEmptied = false;
    whenModal("frmExtrude", [&](QWidget* d) {
        retype(child<QWidget>(d, "txtExtrusionLength"), "abc");
        // A length that isn't a number is refused, and the box is emptied.
        command(d, "mnuExtrude");
        lengthEmptied = child<kelvo::platform::TextBox>(d, "txtExtrusionLength")->text().isEmpty();
        retype(child<QWidget>(d, "txtExtrusionLength"), "6");
        retype(child<QWidget>(d, "txtIncrements"), "0.5");
        // An increment of 0.5 is refused, because it must be at least 1.
        command(d, "mnuExtrude");
        retype(child<QWidget>(d, "txtIncrements"), "3");
        // Two entries through the entry dialog; the Y box of the second cancelled.
        for (auto [row, answers] : {std::pair{0, std::vector<std::string>{"1", "2", "3"}},
                                    std::pair{1, std::vector<std::string>{"0", "", "0"}}}) {
            fakes.inputBox->answers.assign(answers.begin(), answers.end());
            // Structured bindings cannot be captured by a lambda before C++20, so row is copied
            // into an init-capture.
            whenModal("frmAdditionalExtrusions", [row = row](QWidget* e) {
                selectEntry(e, "List1", row);
                command(e, "mnuSelect");
            });
            clickButton(d, "cmdAddTrans");
        }
        selectEntry(d, "List1", 0);
        // Up on the first entry wraps it to the end, turning Translate, Rotate into Rotate,
        // Translate.
        clickButton(d, "cmdMoveUpTrans");
        afterUp = entries(d, "List1");
        // The empty Y value cannot be read: Extrude refuses, so remove that entry.
        selectEntry(d, "List1", 0);
        // Removing the Rotate entry, which has the unreadable Y, lets Extrude go through.
        clickButton(d, "cmdRemoveTrans");
        // Only ambient is ticked; its swatch starts yellow, so AmbientKr becomes 255/256 and
        // AmbientKb becomes 0.
        tick(d, "useAmbient");
        command(d, "mnuExtrude");
    });
    key(window->tree(), Qt::Key_E);
    EXPECT_TRUE(lengthEmptied);
    // Exactly two refusals are reported, the length and the increment; the removed Rotate entry
    // never produced a message.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Invalid Extrusion Length.  Value must be present and numeric.",
                              "Invalid Extrusion Increment.  Value must be present and greater than or equal to 1."}));
    EXPECT_EQ(afterUp, (std::vector<std::string>{"Rotate(0,,0)", "Translate(1,2,3)"}));
    ASSERT_EQ(window->getSolids().size(), 1u);
    const auto solid = window->getSolids()[0];
    EXPECT_EQ(solid->transformationCount(), 6) << "three steps of a translation and the entry";
    EXPECT_EQ(solid->getFaces()[0]->AmbientKr, 255.0f / 256);
    EXPECT_EQ(solid->getFaces()[0]->AmbientKb, 0.0f);
    EXPECT_EQ(solid->getFaces()[0]->DiffuseKr, 0.5f);
    EXPECT_EQ(node("s1")->text(0).toStdString(), "Solid 1");

    // Cancel adds nothing; with no profile selected the command opens no dialog.
    clickNode("r1");
    // Cancel closes the extrusion dialog without adding a solid, so the count stays 1.
    whenModal("frmExtrude", [](QWidget* d) { command(d, "mnuCancel"); });
    key(window->tree(), Qt::Key_E);
    EXPECT_EQ(window->getSolids().size(), 1u);
    menu({"mnuSelectors", "mnuSelectorsDeselectAll"});
    // No whenModal is armed here: with nothing selected, E only shows a message and opens no
    // dialog.
    key(window->tree(), Qt::Key_E);
    EXPECT_EQ(messages().back(), "Unable to extrude since no profiles were selected.  Please select profile before extruding.");
}

TEST_F(PlovaneTest, ExtrusionPreviewMarksTheNormalUntilTheNextRedraw) {
    createDefaultWorkplane();
    drawSquare();
    clickNode("r1");
    auto cyanPixels = [&](int i) {
        const QImage& image = window->picOrtho(i).image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0x00FFFF;
        return n;
    };
    int marked = 0;
    whenModal("frmExtrude", [&](QWidget* d) {
        command(d, "mnuPreview");
        // Counted while the dialog is still open, after Preview has drawn into picture 3 and
        // before any redraw.
        marked = cyanPixels(3);
        command(d, "mnuCancel");
    });
    key(window->tree(), Qt::Key_E);
    EXPECT_GT(marked, 10) << "the mark: a square around the profile's centre and the normal";
    // The redraw that follows the key wipes the preview mark.
    EXPECT_EQ(cyanPixels(3), 0) << "the redraw after the key wipes it";
    EXPECT_TRUE(window->getSolids().empty());
}

namespace {

// Presses Enter (the main key and the keypad's) in every box, list and check box of `d` that
// takes the focus: the names of the buttons that pressed and of the dialogs that opened. A
// dialog opened that way is closed again at once.
std::vector<std::string> enterEverywhere(QWidget* d) {
    std::vector<std::string> pressed;
    // Kept so the handlers, which capture the local pressed by reference, are disconnected before
    // this function returns.
    std::vector<QMetaObject::Connection> links;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        links.push_back(QObject::connect(b, &QPushButton::clicked,
                                         [&pressed, b] { pressed.push_back(b->objectName().toStdString()); }));
    // The timer fires inside the nested event loop of any dialog that Enter opens; it records that
    // dialog's name and rejects it, so the loop over widgets can continue.
    QTimer watchdog;
    watchdog.setInterval(5);
    QObject::connect(&watchdog, &QTimer::timeout, [&pressed, d] {
        if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other && other != d) {
            pressed.push_back("opened " + other->objectName().toStdString());
            other->reject();
        }
    });
    watchdog.start();
    int boxes = 0;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        // Skips buttons, and any widget that takes no Tab focus, is hidden or is disabled, so only
        // controls a user could reach with the keyboard get the keys.
        if (qobject_cast<QPushButton*>(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(d) ||
            !w->isEnabled())
            continue;
        boxes += qobject_cast<QLineEdit*>(w) != nullptr;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        // The main Return key and the keypad Enter arrive as different keys, so both are sent.
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    }
    watchdog.stop();
    for (auto& l : links) QObject::disconnect(l);
    // A dialog that has a line edit must have reached at least one, so an empty pass cannot count
    // as success.
    if (d->findChild<QLineEdit*>()) EXPECT_GT(boxes, 0) << d->objectName().toStdString();
    return pressed;
}

}  // namespace

TEST_F(PlovaneTest, EnterPressesNoButtonInAnyDialog) {
    // A std::map keeps the dialog names sorted, which is the order that the list at the end
    // follows.
    std::map<std::string, std::vector<std::string>> pressed;  // per dialog, what Enter pressed
    auto check = [&](QWidget* d) { pressed[d->objectName().toStdString()] = enterEverywhere(d); };
    auto checkThenCancel = [&](QWidget* d) {
        check(d);
        command(d, "mnuCancel");
    };

    whenModal("frmWorkPlaneParametric", [&](QWidget* d) {
        check(d);
        command(d, "mnuAccept");
    });
    menu({"mnuCreate", "mnuCreateWorkPlane", "mnuCreateWorkPlaneParameterCreation"});
    ASSERT_EQ(window->getWorkPlanes().size(), 1u);
    // Left open, so that the orientation dialog shown by the middle click can be checked too.
    drawSquare(false);
    whenModal("frmOrientation", [&](QWidget* d) {
        check(d);
        QTest::keyClick(child<QWidget>(d, "optCW"), Qt::Key_Space);
        command(d, "mnuConfirm");
    });
    press(3, {400, 340}, Qt::MiddleButton);
    ASSERT_EQ(window->getProfiles().size(), 1u);

    clickNode("r1");
    whenModal("frmExtrude", [&](QWidget* d) {
        // Ticking both groups enables their controls, so Enter reaches them as well.
        tick(d, "useAmbient");
        tick(d, "useDiffuse");
        check(d);
        // Armed before the button click that opens the entry dialog, which runs nested inside
        // frmExtrude.
        whenModal("frmAdditionalExtrusions", checkThenCancel);
        clickButton(d, "cmdAddTrans");
        command(d, "mnuExtrude");
    });
    key(window->tree(), Qt::Key_E);
    ASSERT_EQ(window->getSolids().size(), 1u);

    clickNode("f1-s1");
    whenModal("frmFaceProperty", [&](QWidget* d) {
        check(d);
        selectEntry(d, "listPointIndex", 0);
        whenModal("frmPointIndexSelect", checkThenCancel);
        clickButton(d, "cmdModifyIndex");
        command(d, "mnuCancel");
    });
    key(window->tree(), Qt::Key_Return);
    clickNode("s1");
    whenModal("frmSolidProperty", [&](QWidget* d) {
        tick(d, "useAmbient");
        tick(d, "useDiffuse");
        checkThenCancel(d);
    });
    key(window->tree(), Qt::Key_Return);
    clickNode("w1");
    whenModal("frmWorkPlaneProperty", checkThenCancel);
    key(window->tree(), Qt::Key_Return);
    clickNode("r1");
    whenModal("frmProfileProperty", checkThenCancel);
    key(window->tree(), Qt::Key_Return);
    whenModal("frmMouseSensivity", checkThenCancel);
    menu({"mnuOptions", "mnuMouseSensivity"});

    // Every dialog in sorted order; comparing against it shows each one was reached and checked.
    const std::vector<std::string> dialogNames = {
        "frmAdditionalExtrusions", "frmExtrude",           "frmFaceProperty",        "frmMouseSensivity",
        "frmOrientation",          "frmPointIndexSelect",  "frmProfileProperty",     "frmSolidProperty",
        "frmWorkPlaneParametric",  "frmWorkPlaneProperty"};
    std::vector<std::string> seen;
    for (const auto& [name, buttons] : pressed) {
        seen.push_back(name);
        EXPECT_EQ(buttons, std::vector<std::string>{}) << name;
    }
    EXPECT_EQ(seen, dialogNames);
    // Enter never opened the colour chooser in any dialog.
    EXPECT_EQ(dialogs.colorRequests, 0) << "no colour chooser";
}

TEST_F(PlovaneTest, DisabledSwatchesLookDisabled) {
    createDefaultWorkplane();
    drawSquare();
    clickNode("r1");
    auto centre = [](QWidget* swatch) {
        // The swatch is grabbed as drawn on screen, and its centre pixel is taken as its colour.
        const QImage image = swatch->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    QColor off, on;
    whenModal("frmExtrude", [&](QWidget* d) {
        off = centre(child<QWidget>(d, "picAmbColor"));
        tick(d, "useAmbient");
        on = centre(child<QWidget>(d, "picAmbColor"));
        command(d, "mnuCancel");
    });
    key(window->tree(), Qt::Key_E);
    EXPECT_EQ(on, QColor(255, 255, 0)) << "enabled: the colour itself";
    EXPECT_NE(off, QColor(255, 255, 0));
    // The disabled swatch keeps less than half the saturation of the enabled yellow.
    EXPECT_LT(off.hsvSaturation(), on.hsvSaturation() / 2) << "disabled: faded toward the window";
}

TEST_F(PlovaneTest, ExtrusionOfLengthZeroIsAFlatSolidThatDrawsSavesAndLoads) {
    createDefaultWorkplane();
    drawSquare();
    clickNode("r1");
    whenModal("frmExtrude", [](QWidget* d) {
        retype(child<QWidget>(d, "txtExtrusionLength"), "0");
        command(d, "mnuExtrude");
        // Cancels only if the dialog is still open, so a refused length cannot leave the modal
        // loop waiting forever.
        if (d->isVisible()) command(d, "mnuCancel");  // refused
    });
    key(window->tree(), Qt::Key_E);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(window->getSolids().size(), 1u);
    const auto solid = window->getSolids()[0]->getSolid();
    // Starting values outside any coordinate the cube can have, so the first point sets both
    // bounds.
    float zmin = 1e9f, zmax = -1e9f;
    // Solid points are numbered from 1 to pointCount.
    for (int k = 1; k <= solid->pointCount(); ++k) {
        zmin = std::min(zmin, solid->pointAt(k).Coord[2]);
        zmax = std::max(zmax, solid->pointAt(k).Coord[2]);
    }
    EXPECT_EQ(zmin, zmax) << "flat";
    // Drawn in every viewport, in every projection, saved and read back by the editor and the game.
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    menu({"mnuView", "mnuProjType", "mnuProjTypeParallel"});
    clickNode("s1");
    key(window->tree(), Qt::Key_Escape);
    // Saved under a name without an extension and reopened as flat.xqm, so saving adds the
    // extension.
    dialogs.fileAnswers.push_back(pathOf("flat"));
    menu({"mnuFile", "mnuFileSave"});
    dialogs.fileAnswers.push_back(pathOf("flat.xqm"));
    menu({"mnuFile", "mnuFileOpen"});
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(window->getSolids().size(), 1u);
    EXPECT_EQ(window->getSolids()[0]->getSolid()->pointCount(), solid->pointCount());
    // The engine's own reader loads the same file, and its face count matches the editor's solid.
    const auto loaded = kelvo::engine::OrbrinMeshIOClient().OpenFile(pathOf("flat.xqm"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Faces().size(), solid->Faces.size());
}

TEST_F(PlovaneTest, EveryListActsOnTheEntryLastClicked) {
    // A Ctrl click toggles the row, so clicking a selected row clears the selection.
    auto ctrlClick = [](QWidget* d, const char* list, int row) {
        auto* l = child<ListBox>(d, list);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, l->visualItemRect(l->item(row)).center());
    };
    createDefaultWorkplane();
    drawSquare();
    const auto profile = window->getProfiles()[0];
    const auto untouched = profile->getPointRecord(3);

    // The profile dialog: Modify changes the point clicked last; with the selection cleared
    // by Ctrl and a click, Remove removes nothing.
    std::vector<std::string> afterRemove;
    clickNode("r1");
    whenModal("frmProfileProperty", [&](QWidget* d) {
        selectEntry(d, "listPointIndex", 3);
        // Row 3 then row 1: Modify edits the last clicked, point 2, and point 3 keeps its
        // coordinates.
        selectEntry(d, "listPointIndex", 1);
        fakes.inputBox->answers = {"7", "8", "9"};
        clickButton(d, "cmdModify");
        // Deselects row 1, so Remove has no entry and the list keeps all five points.
        ctrlClick(d, "listPointIndex", 1);
        clickButton(d, "cmdRemove");
        afterRemove = entries(d, "listPointIndex");
        command(d, "mnuAccept");
    });
    key(window->tree(), Qt::Key_Return);
    EXPECT_EQ(afterRemove.size(), 5u);
    const auto modified = profile->getPointRecord(2);
    EXPECT_EQ(modified.Coord[0], 7.0f);
    EXPECT_EQ(modified.Coord[1], 8.0f);
    EXPECT_EQ(modified.Coord[2], 9.0f);
    EXPECT_EQ(profile->getPointRecord(3).Coord[0], untouched.Coord[0]);

    // The extrusion dialog and its entry dialog: the kind clicked last is built, and Remove
    // takes the entry clicked last.
    std::vector<std::string> built, left;
    clickNode("r1");
    whenModal("frmExtrude", [&](QWidget* d) {
        // Each pair clicks two kinds in the entry dialog; the one clicked last is built, row 2
        // giving Scale and row 0 giving Translate.
        for (auto [first, last] : {std::pair{0, 2}, std::pair{2, 0}}) {
            fakes.inputBox->answers = {"1", "1", "1"};
            whenModal("frmAdditionalExtrusions", [first = first, last = last](QWidget* e) {
                selectEntry(e, "List1", first);
                selectEntry(e, "List1", last);
                command(e, "mnuSelect");
            });
            clickButton(d, "cmdAddTrans");
        }
        built = entries(d, "List1");
        selectEntry(d, "List1", 0);
        selectEntry(d, "List1", 1);
        // Row 1, clicked last, is removed, leaving only the Scale entry.
        clickButton(d, "cmdRemoveTrans");
        left = entries(d, "List1");
        command(d, "mnuExtrude");
    });
    key(window->tree(), Qt::Key_E);
    EXPECT_EQ(built, (std::vector<std::string>{"Scale(1,1,1)", "Translate(1,1,1)"}));
    EXPECT_EQ(left, (std::vector<std::string>{"Scale(1,1,1)"}));
    ASSERT_EQ(window->getSolids().size(), 1u);

    // The face dialog and its point picker: Modify changes the entry clicked last to the point
    // clicked last.
    const auto face = window->getSolids()[0]->getFaces()[0];
    const auto before = face->pointIndex;
    clickNode("f1-s1");
    whenModal("frmFaceProperty", [&](QWidget* d) {
        selectEntry(d, "listPointIndex", 2);
        selectEntry(d, "listPointIndex", 0);
        whenModal("frmPointIndexSelect", [](QWidget* p) {
            selectEntry(p, "List1", 6);
            // Row 4 is point 5, and it replaces outline entry 0, the one clicked last; the other
            // entries stay as they were.
            selectEntry(p, "List1", 4);
            command(p, "mnuSelect");
        });
        clickButton(d, "cmdModifyIndex");
        command(d, "mnuAccept");
    });
    key(window->tree(), Qt::Key_Return);
    ASSERT_EQ(face->pointIndex.size(), before.size());
    EXPECT_EQ(face->pointIndex[0], 5);
    EXPECT_EQ(std::vector<int32_t>(face->pointIndex.begin() + 1, face->pointIndex.end()),
              std::vector<int32_t>(before.begin() + 1, before.end()));
}
