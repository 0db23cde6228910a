#pragma once
// The codes of the game types, as a match's settings hold them.
namespace kelvo::match::game_type {

inline constexpr int Deathmatch = 1;
inline constexpr int TeamDeathmatch = 2;
inline constexpr int CaptureTheFlag = 3;
inline constexpr int Mutant = 4;

}  // namespace kelvo::match::game_type
