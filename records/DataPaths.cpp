/*
 * Name rules shared by the data file readers and writers: a leading program-folder part is kept as
 * is, the rest goes through blankOutsidePrintable, and the result is trimmed.
 */
#include "records/DataPaths.h"

#include "platform/Paths.h"
#include "platform/io/Ansi.h"

namespace kelvo::records {

std::string cleanDataFileName(std::string_view name, std::string_view extension) {
    const std::size_t keep = platform::programFolderPrefix(name);
    std::string cleaned = std::string(name.substr(0, keep)) + platform::io::blankOutsidePrintable(name.substr(keep));
    cleaned = platform::io::trimBlanks(cleaned);
    // The extension test is exact and case-sensitive: "cars" gives "cars.csf", and "cars.CSF"
    // gives "cars.CSF.csf".
    if (cleaned.size() < extension.size() || cleaned.compare(cleaned.size() - extension.size(), extension.size(), extension) != 0)
        cleaned += extension;
    return cleaned;
}

std::filesystem::path dataFilePath(std::string_view name) { return platform::resolveProgramPath(name); }

bool isPlainName(std::string_view name) {
    // Either slash style or any ".." makes a name not plain.
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace kelvo::records
