// The program-path resolver: a relative name, or one inside the program folder, resolves inside
// it or raises error 52; no name escapes the folder.
#include <filesystem>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(program_path) {
    kelvo::fuzz::prepare();
    namespace fs = std::filesystem;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string folder = kelvo::platform::programFolder().lexically_normal().string();
    const std::string text = folder + "\\" + std::string(name);
    for (const std::string_view candidate : {name, std::string_view(text)}) {
        try {
            const fs::path resolved = kelvo::platform::resolveProgramPath(candidate);
            // Other absolute names are taken as written.
            if (candidate.data() == name.data() && fs::path(candidate).is_absolute() &&
                kelvo::platform::programFolderPrefix(candidate) == 0)
                continue;
            const std::string inside = resolved.lexically_normal().string();
            kelvo::fuzz::require(inside.compare(0, folder.size(), folder) == 0 &&
                                     (inside.size() == folder.size() || inside[folder.size()] == '/'),
                                 "a program name stays inside the program folder");
        } catch (const kelvo::Error& e) {
            kelvo::fuzz::require(e.number() == 52, "a bad name raises error 52");
        }
    }
    return 0;
}
