/*
 * Chooses the program folder and turns the game's file names into real paths under it.
 * programFolder takes an override, then the environment variable, then the executable's folder.
 * resolveProgramPath strips a leading program folder, using programFolderPrefix, and hands the
 * rest to resolveUnder. resolveUnder walks the path component by component, matching names
 * regardless of case. displayPath builds on the same resolution but catches error 52, so a message
 * can always show a name.
 */
#include "platform/Paths.h"

#include <QCoreApplication>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/Collection.h"
#include "platform/Error.h"

namespace kelvo::platform {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& overrideFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

fs::path executableFolder() {
    // When a Qt application exists, its directory is used. Otherwise the link /proc/self/exe is
    // read, and the current folder is used if that read fails.
    if (QCoreApplication::instance()) return fs::path(QCoreApplication::applicationDirPath().toStdString());
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// The entry of `folder` whose name equals `name` ignoring case; the first in name order when
// several do, so the choice does not depend on the directory's order.
std::optional<std::string> caseInsensitiveEntry(const fs::path& folder, const std::string& name) {
    const std::string wanted = collection_detail::foldKey(name);
    std::optional<std::string> best;
    std::error_code ec;
    // Any error, such as a folder that does not exist, ends the search and gives nothing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // Among the case-insensitive matches, the least by plain string order is kept. For
        // example, "A.dib" is chosen over "a.dib".
        if (collection_detail::foldKey(candidate) == wanted && (!best || candidate < *best)) best = std::move(candidate);
    }
    return best;
}

[[noreturn]] void refuse(std::string_view relative) {
    raise(52, "Paths", "Bad file name or number: " + std::string(relative));
}

}  // namespace

fs::path programFolder() {
    if (overrideFolder()) return *overrideFolder();
    // An empty variable counts as unset.
    if (const char* env = std::getenv("KELVO_GAME_DIR"); env && *env) return fs::path(env);
    return executableFolder();
}

void setProgramFolder(fs::path folder) {
    if (folder.empty()) overrideFolder().reset();
    else overrideFolder() = std::move(folder);
}

fs::path resolveDataPath(std::string_view relative) { return resolveUnder(programFolder(), relative); }

fs::path resolveProgramPath(std::string_view name) {
    if (const std::size_t prefix = programFolderPrefix(name)) return resolveUnder(programFolder(), name.substr(prefix));
    fs::path written{std::string(name)};
    // A relative name is resolved under the program folder, while an absolute name outside it is
    // returned unchanged.
    return written.is_absolute() ? written : resolveDataPath(name);
}

std::string displayPath(std::string_view name) {
    if (name.empty()) return {};
    try {
        fs::path opened = resolveProgramPath(name);
        std::error_code ec;
        // If making the path absolute fails, the resolved path is shown as it is.
        if (fs::path whole = fs::absolute(opened, ec); !ec) opened = std::move(whole);
        return opened.make_preferred().string();
    } catch (const Error&) {
        std::string shown(name);
        for (char& c : shown)
            if (c == '\\' || c == '/') c = static_cast<char>(fs::path::preferred_separator);
        return shown;
    }
}

std::size_t programFolderPrefix(std::string_view name) {
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    std::string folder = programFolder().string();
    while (folder.size() > 1 && isSeparator(folder.back())) folder.pop_back();
    if (folder.empty() || !name.starts_with(folder)) return 0;
    if (name.size() == folder.size() || isSeparator(folder.back())) return folder.size();  // "/" ends in one
    // For folder "/games/k", the name "/games/k/a.dib" gives 9. The name "/games/kx" gives 0,
    // because a folder must end at a separator.
    return isSeparator(name[folder.size()]) ? folder.size() + 1 : 0;
}

fs::path resolveUnder(const fs::path& base, std::string_view relative) {
    fs::path result = base;
    bool existing = true;  // whether `result` is still an existing folder worth searching
    std::size_t start = 0;
    // Using <= lets the last component, which has no separator after it, be handled. Setting start
    // to stop + 1 then ends the loop.
    while (start <= relative.size()) {
        std::size_t stop = relative.find_first_of("\\/", start);
        if (stop == std::string_view::npos) stop = relative.size();
        const std::string part(relative.substr(start, stop - start));
        start = stop + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.find(':') != std::string::npos || part.find('\0') != std::string::npos) refuse(relative);

        std::error_code ec;
        // Once a component is missing, existing stays false and later components are appended as
        // written, without searching a folder that cannot exist.
        if (existing && !fs::exists(result / part, ec)) {
            if (auto match = caseInsensitiveEntry(result, part)) {
                result /= *match;
                continue;
            }
            existing = false;
        }
        result /= part;
    }
    return result;
}

}  // namespace kelvo::platform
