#include "game/menu/StartUp.h"

#include <string>

#include "platform/Paths.h"
#include "records/DisplayModes.h"

namespace kelvo::shell {

bool applyStoredScreenMode() {
    namespace mode = records::modChangeRes;
    std::string file = platform::programFolder().string() + "\\src.wsr";
    mode::DEVMODE stored;
    try {
        stored = mode::openDisplayMode(file);
    } catch (const std::exception&) {
        return false;
    }
    if (stored.dmBitsPerPel == 0) return false;
    mode::changeDisplayMode(int16_t(stored.dmPelsWidth), int16_t(stored.dmPelsHeight), stored.dmBitsPerPel,
                            int16_t(stored.dmDisplayFrequency));
    return true;
}

}  // namespace kelvo::shell
