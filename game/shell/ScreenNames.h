#pragma once
// The window names the menu opens its screens by. The pages ask for their screens with these;
// the program's screen factory makes one screen for each name and will not build without.
#include <array>
#include <string_view>

namespace kelvo::shell::screen_name {

inline constexpr std::string_view Roster = "frmDMPlayer";
inline constexpr std::string_view Garage = "frmGarage";
inline constexpr std::string_view Shop = "frmShop";
inline constexpr std::string_view MatchSettings = "frmDMGame";
inline constexpr std::string_view Stats = "frmStats";
inline constexpr std::string_view Keys = "frmPlayerOptions";
inline constexpr std::string_view Sound = "frmSoundOptions";
inline constexpr std::string_view Display = "frmDisplayOptions";
inline constexpr std::string_view About = "frmAbout";
inline constexpr std::string_view Instructions = "frmInstructions";
inline constexpr std::string_view Credits = "frmCredits";
inline constexpr std::string_view FirstRun = "frmInstPrompt";

inline constexpr std::array kAll = {Roster, Garage, Shop,  MatchSettings, Stats,   Keys,
                                    Sound,  Display, About, Instructions, Credits, FirstRun};

}  // namespace kelvo::shell::screen_name
