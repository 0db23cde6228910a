/*
 * Qt widget versions of the message box, input box and file and colour dialog services, plus the
 * helpers that find the window a question comes from and centre a dialog on it.
 * installWidgetServices puts the two boxes behind services() and one process-wide QtSystemDialogs
 * behind io::systemDialogs(). Each box finds its asker with askingWindow, builds a modal dialog
 * parented to it, sizes it with adjustSize, places it with centreOnAsker and then runs exec. Both
 * boxes fall back to a default answer when there is no QApplication.
 */
#include "platform/forms/WidgetServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/Services.h"
#include "platform/draw/QtColor.h"

namespace kelvo::platform {
namespace {

// A QMessageBox with the style's icon and buttons; without a widget application (a tool
// run headless) the text goes to standard error and the default button answers.
class QtMessageBox final : public MessageBoxService {
public:
    // Each Qt button is paired with the result code it returns; the first pair is both the default
    // button and the headless answer.
    int show(const std::string& text, int style, const std::string& title) override {
        struct Button {
            QMessageBox::StandardButton qt;
            int result;
        };
        std::vector<Button> buttons;
        // The low three bits choose the button group; any value with no case, such as 6 or 7, gets
        // OK alone.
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
            // Headless, the first button answers: for vbYesNo this returns vbYes without waiting.
            return buttons.front().result;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The 0x70 bits choose the icon; a value with no case shows none.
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
        // Enter presses the first button, the same answer the headless path gives.
        box.setDefaultButton(buttons.front().qt);
        box.adjustSize();
        centreOnAsker(box, asker);
        box.exec();
        // The Qt code of the clicked button is looked up among the pairs to give its result code.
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
        // Without a QApplication, the default text is returned as if it had been accepted.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return defaultText;
        QWidget* asker = askingWindow();
        QInputDialog box(asker);
        box.setWindowTitle(QString::fromStdString(title.empty() ? programTitle() : title));
        box.setLabelText(QString::fromStdString(prompt));
        box.setTextValue(QString::fromStdString(defaultText));
        box.adjustSize();
        centreOnAsker(box, asker);
        // Cancelling or closing the dialog returns an empty string.
        if (box.exec() != QDialog::Accepted) return {};
        return box.textValue().toStdString();
    }
};

}  // namespace

// The two boxes go behind services() as shared objects. The dialogs are a function-local static
// because setSystemDialogs keeps only a pointer, so the object must live for the rest of the
// program.
void installWidgetServices() {
    services().setMessageBox(std::make_shared<QtMessageBox>());
    services().setInputBox(std::make_shared<QtInputBox>());
    static io::QtSystemDialogs dialogs;
    io::setSystemDialogs(&dialogs);
}

// Returns null at once without a QApplication, so headless callers parent their dialogs to
// nothing. Otherwise it tries the visible modal widget, then the visible active window, then the
// focus widget's window, and last scans the top-level list from its end for a visible,
// non-minimised window.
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

// Centres the dialog's frame on the asker's frame, then clamps it into the available area of the
// asker's screen. For an area from x 0 to 1919 and a 400-wide dialog, the left edge is held within
// 0..1520, so a centred position of 1700 becomes 1520.
void centreOnAsker(QWidget& dialog, const QWidget* asker) {
    if (!asker) return;
    const QRect frame = asker->frameGeometry();
    QRect at(QPoint(), dialog.frameGeometry().size());
    at.moveCenter(frame.center());
    if (const QScreen* screen = asker->screen()) {
        const QRect area = screen->availableGeometry();
        // std::max keeps the upper bound at or above the lower one, as std::clamp requires; a
        // dialog wider than the area gets its left edge on the area's left.
        at.moveLeft(std::clamp(at.left(), area.left(), std::max(area.left(), area.right() - at.width() + 1)));
        at.moveTop(std::clamp(at.top(), area.top(), std::max(area.top(), area.bottom() - at.height() + 1)));
    }
    // Only the position is set; the size the caller gave the dialog beforehand stays.
    dialog.move(at.topLeft());
}

}  // namespace kelvo::platform

namespace kelvo::platform::io {

std::optional<std::string> QtSystemDialogs::chooseFile(QWidget* owner, const QStringList& filters,
                                                       const std::string& title, const std::string& startFolder,
                                                       FileDialogMode mode) {
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(startFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // With AnyFile, a name that does not exist yet is accepted in open mode as well as in save
    // mode, and saving over an existing file asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode == FileDialogMode::save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // A cancel, or an accept with nothing selected, gives nothing; otherwise the first selected
    // path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<uint32_t> QtSystemDialogs::chooseColor(QWidget* owner) {
    // The custom colours are shared by every QColorDialog in the process, so the reset below keeps
    // an earlier call's choices from showing up again.
    QColorDialog dialog(QColor(0, 0, 0), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The custom colours start black at every call.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(0, 0, 0));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // An accepted dialog's selected colour is converted by fromQColor into the value returned.
    return fromQColor(dialog.selectedColor());
}

}  // namespace kelvo::platform::io
