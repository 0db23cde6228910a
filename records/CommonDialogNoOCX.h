#pragma once
// The open-file dialog and colour chooser the content editors use, on the platform's dialogs.
#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace kelvo::records {

class CommonDialogNoOCX {
public:
    // The full path chosen, or "" when cancelled. `filter` holds description and pattern
    // pairs, each element ended by a NUL. The dialog starts in `startFolder` (the program folder
    // when empty), accepts any name (the file need not exist) and asks nothing before
    // overwriting. OpenFile's button reads "Open", SaveFile's "Save".
    std::string OpenFile(QWidget* owner, std::string_view filter, const std::string& title,
                         const std::string& startFolder = {}) const;
    std::string SaveFile(QWidget* owner, std::string_view filter, const std::string& title,
                         const std::string& startFolder = {}) const;
    // The program's data folder `name` ("mesh", "csf"; any letter case), or the program folder
    // when there is none.
    static std::string dataFolder(std::string_view name);
    // The colour chosen (red in the low byte), or -1 when cancelled. The chooser starts black
    // and keeps no custom colours between calls.
    int32_t getColor(QWidget* owner) const;
};

}  // namespace kelvo::records
