#pragma once
// The game type of the running match, as the rules of this folder test it.
namespace kelvo::match::game_type {

inline constexpr int Deathmatch = 1;
inline constexpr int TeamDeathmatch = 2;
inline constexpr int CaptureTheFlag = 3;
inline constexpr int Mutant = 4;

// The code the game window set for the running match.
int current();

}  // namespace kelvo::match::game_type
