#include "records/CommonDialogNoOCX.h"

#include "platform/Paths.h"
#include "platform/io/Ansi.h"
#include "platform/io/SystemDialogs.h"

namespace kelvo::records {

std::string CommonDialogNoOCX::OpenFile(QWidget* owner, std::string_view filter, const std::string& title) const {
    auto chosen = platform::io::systemDialogs().chooseFile(owner, platform::io::nameFiltersFromPairs(filter), title,
                                                           platform::programFolder().string());
    return chosen ? platform::io::trimBlanks(*chosen) : std::string();
}

int32_t CommonDialogNoOCX::getColor(QWidget* owner) const {
    auto chosen = platform::io::systemDialogs().chooseColor(owner);
    return chosen ? static_cast<int32_t>(*chosen & 0xFFFFFF) : -1;
}

}  // namespace kelvo::records
