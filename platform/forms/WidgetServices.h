#pragma once
// The services that need Qt's widgets: the message box, the input box and the system's file and
// colour dialogs. The platform core answers them headless (text to standard error, the default
// answer); a program installs these at its start (ProgramScope does), tests install fakes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/io/SystemDialogs.h"

class QWidget;

namespace kelvo::platform {

// Puts the widget message box, input box and system dialogs behind services() and
// io::systemDialogs().
void installWidgetServices();

// The window a question comes from: the modal dialog or active window of the program, else the
// window holding the keyboard, else the frontmost visible window; null when none is shown.
QWidget* askingWindow();
// Places a dialog about to be shown so that it stands centred on `asker` (on its screen,
// kept inside it); nothing happens without an asker.
void centreOnAsker(QWidget& dialog, const QWidget* asker);

}  // namespace kelvo::platform

namespace kelvo::platform::io {

// Qt's non-native dialogs, the same on every desktop.
class QtSystemDialogs : public SystemDialogs {
public:
    std::optional<std::string> chooseFile(QWidget* owner, const QStringList& filters,
                                          const std::string& title, const std::string& startFolder,
                                          FileDialogMode mode = FileDialogMode::open) override;
    std::optional<uint32_t> chooseColor(QWidget* owner) override;
};

}  // namespace kelvo::platform::io
