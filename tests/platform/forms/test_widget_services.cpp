// The widget services a program installs at its start: Qt's message, input and system dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Services.h"
#include "platform/forms/WidgetServices.h"
#include "tests/support/Fakes.h"

using namespace kelvo::platform;
using namespace kelvo::platform::io;

namespace {

// Runs `act` on the modal dialog once it is shown.
template <class Dialog, class Act>
void whenShown(Act act) {
    // A zero timer queues act for the next event loop pass, which runs inside the modal dialog's
    // own loop, so the active modal widget is the dialog. whenShown must therefore be called
    // before the call that opens the dialog.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

}  // namespace

TEST(SystemDialogs, QtFileDialogIsNonNativeAcceptsAnyNameAndStartsInTheGivenFolder) {
    kelvo::platform::ensureApplication();
    QTemporaryDir dir;
    QtSystemDialogs dialogs;
    whenShown<QFileDialog>([&](QFileDialog& d) {
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(d.directory().absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(d.windowTitle(), "Save File");
        // A save mode dialog accepts a name for a file that does not exist yet, and asks nothing
        // before overwriting.
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave) << "its button reads Save";
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        d.selectFile(QDir(dir.path()).filePath("new.csf"));
        static_cast<QDialog&>(d).accept();
    });
    // The chosen path comes back as a std::string; a rejected dialog gives std::nullopt.
    const auto chosen = dialogs.chooseFile(nullptr, {"Cycle (*.csf)"}, "Save File", dir.path().toStdString(),
                                           FileDialogMode::save);
    EXPECT_EQ(chosen, QDir(dir.path()).filePath("new.csf").toStdString());
    whenShown<QFileDialog>([](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        d.reject();
    });
    // Without a mode argument the dialog opens files.
    EXPECT_EQ(dialogs.chooseFile(nullptr, {}, "Open", dir.path().toStdString()), std::nullopt);
}

TEST(SystemDialogs, QtColourDialogGivesRedInTheLowByteOrNothing) {
    kelvo::platform::ensureApplication();
    QtSystemDialogs dialogs;
    whenShown<QColorDialog>([](QColorDialog& d) {
        EXPECT_TRUE(d.testOption(QColorDialog::DontUseNativeDialog));
        // The dialog starts on black.
        EXPECT_EQ(d.currentColor(), QColor(0, 0, 0));
        d.setCurrentColor(QColor(0x33, 0x99, 0xCC));
        d.accept();
    });
    // Qt's 0x33, 0x99, 0xCC come back with red in the low byte as 0xCC9933.
    EXPECT_EQ(dialogs.chooseColor(nullptr), 0xCC9933u);
    whenShown<QColorDialog>([](QColorDialog& d) { d.reject(); });
    EXPECT_EQ(dialogs.chooseColor(nullptr), std::nullopt);
}

TEST(WidgetServices, InstalledTheyServeEveryCallerWithQtsDialogs) {
    ensureApplication();
    // installWidgetServices puts QtSystemDialogs in place, so InputBox opens a QInputDialog with
    // its prompt, title and default text.
    installWidgetServices();
    EXPECT_NE(dynamic_cast<QtSystemDialogs*>(&systemDialogs()), nullptr);
    whenShown<QInputDialog>([](QInputDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Name");
        EXPECT_EQ(d.labelText(), "Your name?");
        EXPECT_EQ(d.textValue(), "Tron");
        d.setTextValue("Flynn");
        d.accept();
    });
    EXPECT_EQ(InputBox("Your name?", "Name", "Tron"), "Flynn");
    whenShown<QInputDialog>([](QInputDialog& d) { d.reject(); });
    // A rejected input dialog gives an empty string.
    EXPECT_EQ(InputBox("Your name?", "Name", "Tron"), "") << "cancelled";
    // Offscreen there is no screen to show a message box on: the first button answers.
    EXPECT_EQ(MsgBox("Quit?", vbYesNoCancel), vbYes);

    services().restoreDefaults();
    // After restoring the defaults and clearing the system dialogs, InputBox returns its default
    // text without opening a dialog.
    setSystemDialogs(nullptr);
    EXPECT_EQ(InputBox("Your name?", "Name", "Tron"), "Tron") << "headless again";
}
