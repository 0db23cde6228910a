// The model tree's keys and deletions, and the File menu: New, Open, Save and
// Export To Bitmap, with their refusals and failures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
using kelvo::platform::vbNo;
using kelvo::platform::vbYes;

// Nodes are keyed s<n> for solids, f<n>-s<m> for faces and w<n> for workplanes, all numbered from
// 1. Each cube here shows ten face nodes. keys() lists every solid and its faces, then the
// workplanes.
TEST_F(PlovaneTest, TreeKeysFollowTheDocumentThroughDeletions) {
    for (int i = 0; i < 3; ++i) createDefaultWorkplane();
    openSolids({cube(0, 0, 0, 1), cube(3, 0, 0, 1)});
    const auto second = window->getWorkPlanes()[1];
    EXPECT_EQ(node("s2")->text(0).toStdString(), "Solid 2");
    // The first child's text under a face node begins with a blank.
    EXPECT_EQ(node("f1-s1")->child(0)->text(0).left(1).toStdString(), " ") << "indices follow a blank each";

    // Delete on the second workplane: the rest are w1 and w2, the document lost that one.
    clickNode("w2");
    // After w2 is removed, the workplanes left are renumbered w1 and w2, and the selection is
    // cleared.
    key(window->tree(), Qt::Key_Delete);
    ASSERT_EQ(window->getWorkPlanes().size(), 2u);
    EXPECT_TRUE(window->getSelectedWorkplanes().empty());
    EXPECT_NE(window->getWorkPlanes()[0], second);
    EXPECT_NE(window->getWorkPlanes()[1], second);
    const std::vector<std::string> afterWorkplane = {"s1", "f1-s1", "f2-s1", "f3-s1", "f4-s1", "f5-s1", "f6-s1",
                                                     "f7-s1", "f8-s1", "f9-s1", "f10-s1", "s2", "f1-s2", "f2-s2",
                                                     "f3-s2", "f4-s2", "f5-s2", "f6-s2", "f7-s2", "f8-s2", "f9-s2",
                                                     "f10-s2", "w1", "w2"};
    EXPECT_EQ(keys(), afterWorkplane);

    // Delete on a face node or a "Points" node removes nothing; the tree is rebuilt all the same.
    clickNode("f2-s1");
    key(window->tree(), Qt::Key_Delete);
    // After the rebuild, the first child of a solid node is its "Points" node.
    QTreeWidgetItem* points = node("s1")->child(0);
    ASSERT_EQ(points->text(0).toStdString(), "Points");
    window->tree()->setCurrentItem(points);
    key(window->tree(), Qt::Key_Delete);
    EXPECT_EQ(window->getSolids().size(), 2u);
    EXPECT_EQ(keys(), afterWorkplane);

    // Deleting the first solid renumbers the second and its faces.
    const auto kept = window->getSolids()[1];
    clickNode("s1");
    key(window->tree(), Qt::Key_Delete);
    ASSERT_EQ(window->getSolids().size(), 1u);
    EXPECT_EQ(window->getSolids()[0], kept);
    EXPECT_EQ(node("s1")->text(0).toStdString(), "Solid 1");
    EXPECT_NE(node("f10-s1"), nullptr);
    EXPECT_EQ(node("s2"), nullptr);
    EXPECT_EQ(node("f1-s2"), nullptr);

    // Any key pressed in the tree rebuilds it and keeps it in line.
    key(window->tree(), Qt::Key_X);
    // The one solid, its ten faces and two workplanes make 13 keys.
    EXPECT_EQ(keys().size(), 1u + 10u + 2u);
}

// The damaged file holds only a few bytes; opening it and opening a file that does not exist must
// both fail the same way and leave the solid, the workplane and the tree untouched.
TEST_F(PlovaneTest, OpenOfAMissingOrDamagedFileKeepsTheDocumentAndCreatesNothing) {
    createDefaultWorkplane();
    openSolids({cube(0, 0, 0, 1)});
    const auto solid = window->getSolids().front();
    QFile damaged(QString::fromStdString(pathOf("damaged.xqm")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x05\x00\x00\x00\xff\xff\xff\x7f", 8));
    damaged.close();

    for (const char* name : {"missing.xqm", "damaged.xqm"}) {
        fakes.messageBox->calls.clear();
        dialogs.fileAnswers.push_back(pathOf(name));
        menu({"mnuFile", "mnuFileOpen"});
        ASSERT_EQ(messages().size(), 1u) << name;
        EXPECT_EQ(messages()[0], "Error Opening " + pathOf(name) + ".  The file might be corrupted or was improperly saved.");
        EXPECT_EQ(fakes.messageBox->calls[0].title, "Opening...");
        // Only the bits under 0x70 are compared with vbCritical, so other flags in the style do
        // not matter.
        EXPECT_EQ(fakes.messageBox->calls[0].style & 0x70, kelvo::platform::vbCritical);
        ASSERT_EQ(window->getSolids().size(), 1u) << name;
        EXPECT_EQ(window->getSolids().front(), solid);
        EXPECT_EQ(window->getWorkPlanes().size(), 1u);
        EXPECT_EQ(keys().front(), "s1");
    }
    // A failed open does not create the missing file.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pathOf("missing.xqm"))));

    // Opening keeps the workplanes: in the tree after the solids.
    openSolids({cube(0, 0, 0, 1), cube(2, 0, 0, 1)}, "two.xqm");
    EXPECT_EQ(window->getSolids().size(), 2u);
    EXPECT_EQ(keys().back(), "w1");
}

TEST_F(PlovaneTest, OpenAsksOnlyAfterARealChangeToTheSolids) {
    const std::string question = "Are you sure you want to open a file.  All unsaved information will be lost.";
    // Whether Open asks now; a No keeps the document and shows no file dialog.
    auto openAsks = [&] {
        fakes.messageBox->calls.clear();
        fakes.messageBox->answers.push_back(vbNo);
        dialogs.fileAnswers.push_back(std::nullopt);
        const std::size_t requests = dialogs.fileRequests.size();
        menu({"mnuFile", "mnuFileOpen"});
        const bool asked = messages() == std::vector<std::string>{question};
        if (asked) EXPECT_EQ(dialogs.fileRequests.size(), requests) << "No asks no file";
        fakes.messageBox->answers.clear();
        dialogs.fileAnswers.clear();
        return asked;
    };
    // Return on the chosen node opens its property dialog, which whenModal cancels. The parameter
    // named key hides the fixture's key(), hence this->key.
    auto cancelDialogOf = [&](const char* key, const char* dialog) {
        clickNode(key);
        whenModal(dialog, [](QWidget* d) { command(d, "mnuCancel"); });
        this->key(window->tree(), Qt::Key_Return);
    };

    // A profile confirmed (Open keeps profiles) and a workplane are no change to a mesh file.
    createDefaultWorkplane();
    drawSquare();
    ASSERT_EQ(window->getProfiles().size(), 1u);
    EXPECT_FALSE(openAsks()) << "after a confirmed profile";

    // An extrusion is.
    clickNode("r1");
    whenModal("frmExtrude", [](QWidget* d) { command(d, "mnuExtrude"); });
    key(window->tree(), Qt::Key_E);
    ASSERT_EQ(window->getSolids().size(), 1u);
    EXPECT_TRUE(openAsks()) << "after an extrusion";

    // Right after a save nothing is asked; face and solid dialogs cancelled change nothing.
    dialogs.fileAnswers.push_back(pathOf("saved"));
    menu({"mnuFile", "mnuFileSave"});
    EXPECT_FALSE(openAsks()) << "right after a save";
    cancelDialogOf("f1-s1", "frmFaceProperty");
    cancelDialogOf("s1", "frmSolidProperty");
    EXPECT_FALSE(openAsks()) << "after dialogs cancelled";

    // An accepted face dialog is a change.
    clickNode("f1-s1");
    whenModal("frmFaceProperty", [](QWidget* d) { command(d, "mnuAccept"); });
    key(window->tree(), Qt::Key_Return);
    EXPECT_TRUE(openAsks()) << "after a face dialog accepted";
}

// With a Mesh folder present, Open and Save start there and Export starts in the folder itself.
// Each dialog is cancelled, so only the requests are checked.
TEST_F(PlovaneTest, FileDialogsNameTheirPurposeAndStartInTheMeshFolder) {
    using kelvo::platform::io::FileDialogMode;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Mesh"));
    for (const char* command : {"mnuFileOpen", "mnuFileSave", "mnuFileExportToBitmap"}) {
        dialogs.fileAnswers.push_back(std::nullopt);
        menu({"mnuFile", command});
    }
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    const auto& open = dialogs.fileRequests[0];
    const auto& save = dialogs.fileRequests[1];
    const auto& exportTo = dialogs.fileRequests[2];
    EXPECT_EQ(open.title, "Open File");
    EXPECT_EQ(open.mode, FileDialogMode::open);
    EXPECT_EQ(open.filters, QStringList{"Orbrin Mesh File (*.xqm)"});
    EXPECT_EQ(open.startFolder, pathOf("Mesh"));
    EXPECT_EQ(save.title, "Save File");
    EXPECT_EQ(save.mode, FileDialogMode::save);
    EXPECT_EQ(save.filters, QStringList{"Orbrin Mesh File (*.xqm)"});
    EXPECT_EQ(save.startFolder, pathOf("Mesh"));
    EXPECT_EQ(exportTo.mode, FileDialogMode::save);
    EXPECT_EQ(exportTo.filters, QStringList{"Devide Dependent Bitmap (*.bmp)"});
    EXPECT_EQ(exportTo.startFolder, folder.path().toStdString());
}

// A file is written with four bytes so that its size shows whether Save replaced it.
TEST_F(PlovaneTest, SaveAsksBeforeReplacingAFileAndReportsAFailure) {
    openSolids({cube(0, 0, 0, 1)});
    const std::string path = pathOf("existing.xqm");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();

    dialogs.fileAnswers.push_back(std::nullopt);  // cancelled: nothing written, nothing asked
    fakes.messageBox->calls.clear();
    menu({"mnuFile", "mnuFileSave"});
    EXPECT_TRUE(messages().empty());

    fakes.messageBox->answers.push_back(vbNo);
    // Given without its extension, the name still matches existing.xqm, so Save asks before
    // replacing it. No leaves the four bytes.
    dialogs.fileAnswers.push_back(pathOf("existing"));
    menu({"mnuFile", "mnuFileSave"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], path + " already exists.  Do you want to replace it?");
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 4);

    fakes.messageBox->answers.push_back(vbYes);
    dialogs.fileAnswers.push_back(path);
    menu({"mnuFile", "mnuFileSave"});
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 4);

    fakes.messageBox->calls.clear();
    // A path inside a folder that does not exist cannot be written, and the failure is shown under
    // the title "Saving...".
    dialogs.fileAnswers.push_back(pathOf("no-such-folder/model"));
    menu({"mnuFile", "mnuFileSave"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Error saving Orbrin Mesh File");
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Saving...");
}

// In one-window mode nothing is asked and viewport 3 is written. In four-window mode the viewport
// is asked for and the question repeats until an answer is accepted or left empty.
TEST_F(PlovaneTest, ExportWritesTheChosenViewport) {
    // One window: no question, the one visible viewport.
    dialogs.fileAnswers.push_back(pathOf("one"));
    menu({"mnuFile", "mnuFileExportToBitmap"});
    EXPECT_TRUE(fakes.inputBox->calls.empty());
    QImage one(QString::fromStdString(pathOf("one.bmp")));
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.size(), window->picOrtho(3).image().size());

    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    struct Case {
        std::vector<std::string> answers;
        const char* name;
        int viewport;  // -1: nothing written
    };
    // The cases fit an answer rounded half up and taken as 1 to 4: 0.3 rounds to 0 and is refused,
    // 0.5 rounds to 1 (viewport 0), 2.5 rounds to 3 (viewport 2) and 4 gives viewport 3. The first
    // case runs through five answers, ending empty, and writes nothing.
    const Case cases[] = {
        {{"0", "5", "abc", "0.3", ""}, "none", -1},
        {{"0.5"}, "first", 0},
        {{"2.5"}, "third", 2},
        {{"4"}, "picture.BMP", 3},
    };
    for (const Case& c : cases) {
        fakes.inputBox->calls.clear();
        for (const auto& a : c.answers) fakes.inputBox->answers.push_back(a);
        dialogs.fileAnswers.push_back(pathOf(c.name));
        menu({"mnuFile", "mnuFileExportToBitmap"});
        EXPECT_EQ(fakes.inputBox->calls.size(), c.answers.size()) << c.name;
        EXPECT_EQ(fakes.inputBox->calls[0].prompt, "Please Select Viewport to generate bitmap from");
        // ".bmp" is expected after the name as given, so "picture.BMP" is written as
        // picture.BMP.bmp.
        const std::string written = pathOf(c.name) + ".bmp";
        if (c.viewport < 0) {
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(written)));
            continue;
        }
        QImage image(QString::fromStdString(written));
        ASSERT_FALSE(image.isNull()) << written;
        // Both images are converted to RGB32 so that only the pixels are compared, not the format
        // the bitmap was read back in.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  window->picOrtho(c.viewport).image().convertToFormat(QImage::Format_RGB32))
            << c.name;
    }

    // A bitmap that cannot be written is reported.
    fakes.messageBox->calls.clear();
    // "1" selects viewport 0. The write fails because the folder does not exist, and the message
    // names the full .bmp path.
    fakes.inputBox->answers.push_back("1");
    dialogs.fileAnswers.push_back(pathOf("no-such-folder/shot"));
    menu({"mnuFile", "mnuFileExportToBitmap"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Unable to write the bitmap " + pathOf("no-such-folder/shot") + ".bmp.");
}
