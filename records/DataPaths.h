#pragma once
// How the data files turn the names they are given into files on disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::records {

// The file-name rule of the data files: characters outside " " to "~" become blanks, blanks
// are removed from both ends, and `extension` is appended unless the name already ends in it
// exactly (letter case included). A leading program folder is kept as it is: only the part
// the caller named is cleaned, so an install folder with any characters keeps working.
std::string cleanDataFileName(std::string_view name, std::string_view extension);

// The file a name stands for: platform::resolveProgramPath, the rule every reader shares.
std::filesystem::path dataFilePath(std::string_view name);

// True when a name read from a data file can serve as a file or folder name: it holds no
// path separator and no "..".
bool isPlainName(std::string_view name);

}  // namespace kelvo::records
