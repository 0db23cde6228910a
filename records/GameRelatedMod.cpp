/*
 * Small shared routines. The two listing functions reduce their input to a folder, a wildcard and
 * a prefix, and share listInto. The random and colour helpers forward to the platform.
 * checkLoadStep shows a critical box and ends the program when a load step failed.
 */
#include "records/GameRelatedMod.h"

#include "platform/Color.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/io/FolderListing.h"
#include "records/DataPaths.h"

namespace kelvo::records::GameRelatedMod {
namespace {

// out is cleared first, so on failure the caller gets an empty collection. Any exception from path
// resolution or listing becomes false, and each listed name is stored with prefix in front.
bool listInto(const std::string& folder, const std::string& wildcard, const std::string& prefix,
              Collection<std::string>& out) {
    out.clear();
    std::optional<std::vector<std::string>> names;
    try {
        // A bare pattern lists the current folder.
        const std::string path = folder.empty() ? std::string(".") : dataFilePath(folder).string();
        names = platform::io::listFiles(path, wildcard);
    } catch (...) {
        return false;
    }
    if (!names) return false;
    for (const auto& n : *names) out.add(prefix + n);
    return true;
}

}  // namespace

void checkLoadStep(bool ok, const std::string& step) {
    if (ok) return;
    platform::MsgBox("Error " + step, platform::vbCritical | platform::vbOKOnly, "Loading Error...");
    platform::End();
}

bool listFileNames(const std::string& pattern, Collection<std::string>& names) {
    const auto sep = pattern.find_last_of("/\\");
    const std::string folder = sep == std::string::npos ? std::string() : pattern.substr(0, sep + 1);
    const std::string wildcard = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    return listInto(folder, wildcard.empty() ? std::string(1, '*') : wildcard, std::string(), names);
}

bool listFilePaths(const std::string& folder, Collection<std::string>& paths) {
    // The folder serves as both the place to list and the prefix, so "tracks\" with a file a.trk
    // yields "tracks\a.trk".
    return listInto(folder, "*", folder, paths);
}

int32_t randomLong(int32_t upper, int32_t lower) { return platform::randomLong(upper, lower); }

float randomSingle(float upper, float lower) { return platform::randomSingle(upper, lower); }

int32_t maxLong(int32_t a, int32_t b) { return a < b ? b : a; }

void splitRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b) {
    // Reinterpreted as unsigned before it is taken apart; with red in the low byte, 0x00336699
    // gives r 0x99, g 0x66, b 0x33.
    const auto c = static_cast<uint32_t>(colour);
    r = platform::redOf(c);
    g = platform::greenOf(c);
    b = platform::blueOf(c);
}

}  // namespace kelvo::records::GameRelatedMod
