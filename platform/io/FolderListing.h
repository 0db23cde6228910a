#pragma once
// Folder listing: the regular files of a folder whose names match a wildcard, hidden (dot)
// files skipped, sorted without regard to letter case so the order is the same on every
// file system.
#include <optional>
#include <string>
#include <vector>

namespace kelvo::platform::io {

// Names (without folder) of the regular files in `folder` matching `wildcard` ("*" and "?",
// compared without regard to case). Nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> listFiles(const std::string& folder,
                                                  const std::string& wildcard = "*");

}  // namespace kelvo::platform::io
