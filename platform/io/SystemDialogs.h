#pragma once
// The system's open-file dialog and colour chooser behind one interface, so that code which
// asks for a file or a colour can be tested headless with a fake.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>

class QWidget;

namespace kelvo::platform::io {

// What the file dialog is for: it names its button after it ("Open" or "Save").
enum class FileDialogMode { open, save };

class SystemDialogs {
public:
    virtual ~SystemDialogs() = default;
    // The full path the user chose, or nothing when cancelled. `filters` are Qt name filters
    // such as "Cycle Stat File (*.csf)"; the dialog starts in `startFolder` and accepts any
    // name, existing or not, and asks nothing before overwriting.
    virtual std::optional<std::string> chooseFile(QWidget* owner, const QStringList& filters,
                                                  const std::string& title, const std::string& startFolder,
                                                  FileDialogMode mode = FileDialogMode::open) = 0;
    // The colour chosen (0x00BBGGRR), or nothing when cancelled. The chooser starts at black.
    virtual std::optional<uint32_t> chooseColor(QWidget* owner) = 0;
};

// The dialogs every caller uses: the installed ones (a program's start installs Qt's,
// platform/forms/WidgetServices.h; tests a fake), else the headless ones.
SystemDialogs& systemDialogs();
// Installs `dialogs` (not owned); nullptr puts the headless dialogs back.
void setSystemDialogs(SystemDialogs* dialogs);

// Without a window system there is nothing to choose from: every request is cancelled.
class HeadlessDialogs : public SystemDialogs {
public:
    std::optional<std::string> chooseFile(QWidget* owner, const QStringList& filters,
                                          const std::string& title, const std::string& startFolder,
                                          FileDialogMode mode = FileDialogMode::open) override;
    std::optional<uint32_t> chooseColor(QWidget* owner) override;
};

// A fake that answers from queues and records what it was asked.
class FakeSystemDialogs : public SystemDialogs {
public:
    struct FileRequest {
        QStringList filters;
        std::string title;
        std::string startFolder;
        FileDialogMode mode = FileDialogMode::open;
    };
    std::vector<std::optional<std::string>> fileAnswers;  // taken from the front; empty = cancel
    std::vector<std::optional<uint32_t>> colorAnswers;
    std::vector<FileRequest> fileRequests;
    int colorRequests = 0;

    std::optional<std::string> chooseFile(QWidget* owner, const QStringList& filters,
                                          const std::string& title, const std::string& startFolder,
                                          FileDialogMode mode = FileDialogMode::open) override;
    std::optional<uint32_t> chooseColor(QWidget* owner) override;
};

// Qt name filters from a filter of the system dialog's kind: description and pattern pairs,
// each element ended by a NUL ("Cycle Stat File\0*.csf\0All\0*.*\0"). Several patterns in one
// element are separated by ";"; "*.*" means every file. A description that already ends in its
// patterns ("Cycle Stat File(*.csf)") shows them once. A lone description without a pattern is
// dropped.
QStringList nameFiltersFromPairs(std::string_view filter);

}  // namespace kelvo::platform::io
