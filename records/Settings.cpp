/*
 * Holds the settings objects' non-trivial behaviour. GameSettings reaches its surroundings through
 * a shared EnvironmentStr, which must be set before either environment accessor is used.
 * getGameTypeName maps the four game codes to names. keyCodeToString builds a table of key names
 * once per object and looks names up by key code.
 */
#include "records/Settings.h"

#include <utility>

#include "platform/Error.h"

namespace kelvo::records {

// The limit starts at 10 and the type at gtNone; every other field keeps its member default, such
// as the 300 by 100 grid and 3 bots at skill 2.
GameSettings::GameSettings() {
    setGameLimit(10);
    setGType(gtNone);
}

void GameSettings::setGridEnvironment(EnvironmentStr::Environment ge) {
    if (!environment_)
        raise(1, "GameSettings", "Cannot set grid Environment because environmentStr == NULL");
    // The pair is re-initialised under its own caption; because it is shared, every holder of the
    // same EnvironmentStr sees the new surroundings.
    environment_->initialize(std::move(ge), environment_->getCaption());
}

const EnvironmentStr::Environment& GameSettings::gridEnvironment() const {
    if (!environment_)
        raise(1, "GameSettings", "Cannot get grid Environment because environmentStr == NULL");
    // The reference points into the held EnvironmentStr and is valid only while that object lives
    // and is not re-initialised.
    return environment_->getEnvironment();
}

namespace GameTypes {

std::string getGameTypeName(uint8_t code) {
    switch (code) {
    case gtDeathmatch: return "deathmatch";
    case gtTeamDeathmatch: return "teamdeathmatch";
    case gtCaptureTheFlag: return "capturetheflag";
    case gtMutant: return "mutant";
    // Any other code raises, including gtNone (0).
    default:
        raise(1, "GameTypes",
              "Error in GameTypes Module.  Invalid request for gametype = " + std::to_string(code));
    }
}

}  // namespace GameTypes

keyCodeToString::keyCodeToString() {
    static const std::pair<int, const char*> kNames[] = {
        {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"},
        {73, "I"}, {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"},
        {81, "Q"}, {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"},
        {89, "Y"}, {90, "Z"},
        {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"},
        {56, "8"}, {57, "9"},
        {112, "F1"}, {113, "F2"}, {114, "F3"}, {115, "F4"}, {116, "F5"}, {117, "F6"},
        {118, "F7"}, {119, "F8"}, {120, "F9"}, {121, "F10"}, {122, "F11"}, {123, "F12"},
        {96, "Numpad 0"}, {97, "Numpad 1"}, {98, "Numpad 2"}, {99, "Numpad 3"}, {100, "Numpad 4"},
        {101, "Numpad 5"}, {102, "Numpad 6"}, {103, "Numpad 7"}, {104, "Numpad 8"}, {105, "Numpad 9"},
        {107, "+"}, {109, "-"}, {106, "*"}, {111, "/"}, {110, "."}, {108, "Separator"},
        {1, "Left Mouse"}, {2, "Right mouse"}, {3, "CANCEL"}, {4, "Middle mouse"},
        {8, "BACKSPACE"}, {9, "TAB"}, {12, "CLEAR"}, {13, "ENTER"}, {16, "SHIFT"}, {17, "CTRL"},
        {18, "MENU"}, {19, "PAUSE"}, {20, "CAPS"}, {27, "ESC"}, {32, "SPACEBAR"},
        {33, "PAGE UP"}, {34, "PAGE DOWN"}, {35, "END"}, {36, "HOME"}, {37, "LEFT ARROW"},
        {38, "UP ARROW"}, {39, "RIGHT ARROW"}, {40, "DOWN ARROW"}, {41, "SELECT"},
        {42, "PRINT SCREEN"}, {43, "EXECUTE"}, {44, "SNAPSHOT"}, {45, "INSERT"}, {46, "DELETE"},
        {47, "HELP"}, {144, "NUM LOCK"},
    };
    // Each name is stored under the decimal text of its code, so 65 is stored under "65" as "A";
    // toString rebuilds that text to look a name up.
    for (const auto& [code, name] : kNames) names_.add(name, std::to_string(code));
}

std::string keyCodeToString::toString(int32_t k) const {
    const std::string key = std::to_string(k);
    // toString(112) gives "F1"; 91 is not in the table, so it gives "[Nothing]".
    return names_.contains(key) ? names_.item(key) : "[Nothing]";
}

}  // namespace kelvo::records
