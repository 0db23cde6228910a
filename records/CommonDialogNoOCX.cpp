/*
 * Puts the editors' file and colour choices on the platform's system dialogs. OpenFile and
 * SaveFile both go through chooseFile and differ only in the dialog mode; dataFolder supplies a
 * start folder, and getColor asks for a colour.
 */
#include "records/CommonDialogNoOCX.h"

#include "platform/Paths.h"
#include "platform/io/Ansi.h"
#include "platform/io/SystemDialogs.h"

#include <filesystem>

namespace kelvo::records {

namespace {

std::string chooseFile(QWidget* owner, std::string_view filter, const std::string& title, const std::string& startFolder,
                       platform::io::FileDialogMode mode) {
    const std::string start = startFolder.empty() ? platform::programFolder().string() : startFolder;
    auto chosen = platform::io::systemDialogs().chooseFile(owner, platform::io::nameFiltersFromPairs(filter), title,
                                                           start, mode);
    // Cancelling gives "", and a chosen name loses any blanks at either end.
    return chosen ? platform::io::trimBlanks(*chosen) : std::string();
}

}  // namespace

std::string CommonDialogNoOCX::OpenFile(QWidget* owner, std::string_view filter, const std::string& title,
                                        const std::string& startFolder) const {
    return chooseFile(owner, filter, title, startFolder, platform::io::FileDialogMode::open);
}

std::string CommonDialogNoOCX::SaveFile(QWidget* owner, std::string_view filter, const std::string& title,
                                        const std::string& startFolder) const {
    return chooseFile(owner, filter, title, startFolder, platform::io::FileDialogMode::save);
}

std::string CommonDialogNoOCX::dataFolder(std::string_view name) {
    try {
        const std::filesystem::path folder = platform::resolveDataPath(name);
        std::error_code ec;
        // A path that is missing, is not a folder or cannot be checked (the error code is set)
        // falls through to the program folder.
        if (std::filesystem::is_directory(folder, ec)) return folder.string();
    } catch (const std::exception&) {
        // a name that would leave the program folder: start in the folder itself
    }
    return platform::programFolder().string();
}

int32_t CommonDialogNoOCX::getColor(QWidget* owner) const {
    auto chosen = platform::io::systemDialogs().chooseColor(owner);
    // Only the low 24 bits are kept, so any higher byte is dropped and a real colour can never
    // equal -1.
    return chosen ? static_cast<int32_t>(*chosen & 0xFFFFFF) : -1;
}

}  // namespace kelvo::records
