#pragma once
// The program's title and version: the one record the menu's version line, the About screen
// and the credits all show.
#include <string>

namespace kelvo::shell {

struct ProgramVersion {
    int major, minor, revision;
};

inline constexpr const char* kProgramTitle = "Kelvo";
inline constexpr ProgramVersion kProgramVersion{1, 0, 2};

// "1.0.2"
inline std::string versionNumber() {
    return std::to_string(kProgramVersion.major) + "." + std::to_string(kProgramVersion.minor) + "." +
           std::to_string(kProgramVersion.revision);
}

}  // namespace kelvo::shell
