#include "records/DataPaths.h"

#include "platform/Paths.h"
#include "platform/io/Ansi.h"

namespace kelvo::records {
namespace {

// Length of the program folder at the start of `name` (with its separator), or 0.
std::size_t programFolderPrefix(std::string_view name) {
    std::string folder = platform::programFolder().string();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty() || name.substr(0, folder.size()) != folder) return 0;
    if (name.size() == folder.size()) return folder.size();
    const char next = name[folder.size()];
    return (next == '/' || next == '\\') ? folder.size() + 1 : 0;
}

}  // namespace

std::string cleanDataFileName(std::string_view name, std::string_view extension) {
    const std::size_t keep = programFolderPrefix(name);
    std::string cleaned = std::string(name.substr(0, keep)) + platform::io::blankOutsidePrintable(name.substr(keep));
    cleaned = platform::io::trimBlanks(cleaned);
    if (cleaned.size() < extension.size() || cleaned.compare(cleaned.size() - extension.size(), extension.size(), extension) != 0)
        cleaned += extension;
    return cleaned;
}

std::filesystem::path dataFilePath(std::string_view name) {
    const std::size_t prefix = programFolderPrefix(name);
    if (prefix == 0) return std::filesystem::path(std::string(name));
    return platform::resolveUnder(platform::programFolder(), name.substr(prefix));
}

bool isPlainName(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace kelvo::records
