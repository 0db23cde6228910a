#include "game/menu/StartUp.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Paths.h"
#include "game/shell/DisplayModes.h"

namespace kelvo::shell {

bool applyStoredScreenMode() {
    namespace mode = modChangeRes;
    std::string file = platform::programFolder().string() + "\\src.wsr";
    // No whole record (a fresh folder, a file cut short) stores no choice: the desktop's mode
    // stays in force and the program starts. Reading creates nothing.
    {
        std::error_code error;
        const std::filesystem::path path = platform::resolveProgramPath(file);
        const auto size = std::filesystem::file_size(path, error);
        if (error || size < mode::DEVMODE::kLength) return true;
    }
    mode::DEVMODE stored;
    try {
        stored = mode::openDisplayMode(file);
    } catch (const std::exception&) {
        return false;
    }
    if (stored.dmBitsPerPel == 0) return false;
    // A size the screen does not offer (a damaged record) is refused, as a monitor refuses a
    // mode it cannot show: the mode in force stays.
    bool offered = false;
    for (const mode::DEVMODE& m : mode::getDisplayModes())
        offered = offered || (m.dmPelsWidth == stored.dmPelsWidth && m.dmPelsHeight == stored.dmPelsHeight);
    if (!offered) return true;
    mode::changeDisplayMode(int16_t(stored.dmPelsWidth), int16_t(stored.dmPelsHeight), stored.dmBitsPerPel,
                            int16_t(stored.dmDisplayFrequency));
    return true;
}

}  // namespace kelvo::shell
