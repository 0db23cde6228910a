#pragma once
// The kinds of cell a collision grid holds, and one table of the power-up blocks: what the
// collisions, the game window's pickups and anchor lights, and the content generator know of
// each. A new power-up is a row here (and its art and sound in the content generator).
// Header only: the content generator uses it without linking the match.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::match {

// Cell kinds. A block's anchor (its corner with the smallest x and z) holds kind + AnchorOffset.
namespace CellKind {
inline constexpr int16_t Empty = 0;
inline constexpr int16_t Wall = 1;
inline constexpr int16_t SpeedUp = 2;
inline constexpr int16_t SpeedDown = 3;
inline constexpr int16_t NitroGain = 4;
inline constexpr int16_t NitroLoss = 5;
inline constexpr int16_t Random = 6;
inline constexpr int16_t Flag = 7;
inline constexpr int16_t ScoreGain = 8;
inline constexpr int16_t ScoreLoss = 9;
inline constexpr int16_t NitroOn = 10;
inline constexpr int16_t NitroOff = 11;
inline constexpr int16_t AnchorOffset = 10;
inline constexpr int16_t FlagAnchor = Flag + AnchorOffset;
}  // namespace CellKind

// Owner of every power-up and flag cell.
inline constexpr int16_t kBlockOwner = -999;
// Blocks are squares of this many cells a side.
inline constexpr int kBlockSize = 7;

// What every cell of a block does to the rider crossing it, the anchor included.
enum class CellEffect : uint8_t { None, NitroGain, NitroLoss, ScoreGain, ScoreLoss };

// What entering a block does, once per entry.
enum class EntryEffect : uint8_t {
    SpeedUp,      // speed + 4, with its sound
    SpeedDown,    // speed - 4, with its sound
    NitroSound,   // its sound when the rider has nitro
    Random,       // one of the random block's outcomes
    Flag,         // its sound while nobody carries the flag; picked up in capture the flag
    Sound,        // its sound
    NitroOn,      // nitro switched on with 30 more, sound when the rider has nitro
    NitroOff,     // nitro switched off, sound when the rider has nitro
};

// The channel the anchor's light (and the pickup) is coloured in, at 100.
enum class LightChannel : uint8_t { Red, Green, Blue };

struct PowerUp {
    int16_t kind;               // of the block's cells
    std::string_view name;      // the sound file's name
    CellEffect eachCell;
    EntryEffect entry;
    bool anchorEnters;          // entered at its anchor the block's entry runs too
    LightChannel light;
    int16_t frames;             // of the pickup's animation
    bool placedAtRandom;        // the flag is placed by the capture-the-flag rules instead

    constexpr int16_t anchor() const { return static_cast<int16_t>(kind + CellKind::AnchorOffset); }
    constexpr bool isFlag() const { return kind == CellKind::Flag; }
};

// In kind order; the pickups' animations are loaded in this order.
inline constexpr std::array<PowerUp, 10> kPowerUps = {{
    {CellKind::SpeedUp, "speedup", CellEffect::None, EntryEffect::SpeedUp, true, LightChannel::Red, 4, true},
    {CellKind::SpeedDown, "speeddown", CellEffect::None, EntryEffect::SpeedDown, true, LightChannel::Blue, 4, true},
    {CellKind::NitroGain, "nitrogain", CellEffect::NitroGain, EntryEffect::NitroSound, false, LightChannel::Red, 4, true},
    {CellKind::NitroLoss, "nitroloss", CellEffect::NitroLoss, EntryEffect::NitroSound, false, LightChannel::Blue, 4, true},
    {CellKind::Random, "random", CellEffect::None, EntryEffect::Random, false, LightChannel::Green, 4, true},
    {CellKind::Flag, "flag", CellEffect::None, EntryEffect::Flag, true, LightChannel::Green, 6, false},
    {CellKind::ScoreGain, "scoregain", CellEffect::ScoreGain, EntryEffect::Sound, false, LightChannel::Red, 4, true},
    {CellKind::ScoreLoss, "scoreloss", CellEffect::ScoreLoss, EntryEffect::Sound, false, LightChannel::Blue, 4, true},
    {CellKind::NitroOn, "nitroon", CellEffect::None, EntryEffect::NitroOn, true, LightChannel::Red, 4, true},
    {CellKind::NitroOff, "nitrooff", CellEffect::None, EntryEffect::NitroOff, true, LightChannel::Blue, 4, true},
}};

inline constexpr int16_t kFirstBlockKind = kPowerUps.front().kind;
inline constexpr int16_t kLastBlockKind = kPowerUps.back().kind;
inline constexpr int16_t kFirstAnchorKind = kPowerUps.front().anchor();
inline constexpr int16_t kLastAnchorKind = kPowerUps.back().anchor();

namespace detail {
constexpr bool tableHoldsEveryKindOnce() {
    for (std::size_t k = 0; k < kPowerUps.size(); ++k)
        if (kPowerUps[k].kind != kFirstBlockKind + static_cast<int>(k)) return false;
    return true;
}
}  // namespace detail
static_assert(detail::tableHoldsEveryKindOnce(), "rows in kind order, one per kind, without gaps");
static_assert(kLastBlockKind < kFirstAnchorKind, "a block kind must never read as another block's anchor");

// Any cell of a block, its anchor included (walls and empty cells are not).
constexpr bool isBlockKind(int16_t kind) { return kind >= kFirstBlockKind; }

// The row of a block cell's kind (not an anchor's), or nullptr.
constexpr const PowerUp* blockPowerUp(int32_t kind) {
    return kind >= kFirstBlockKind && kind <= kLastBlockKind ? &kPowerUps[kind - kFirstBlockKind] : nullptr;
}

// The row of an anchor kind, or nullptr.
constexpr const PowerUp* anchorKindPowerUp(int32_t kind) {
    return kind >= kFirstAnchorKind && kind <= kLastAnchorKind ? &kPowerUps[kind - kFirstAnchorKind] : nullptr;
}

// The row of any cell of a block, anchors included, or nullptr.
constexpr const PowerUp* cellPowerUp(int32_t kind) {
    const PowerUp* anchor = anchorKindPowerUp(kind);
    return anchor ? anchor : blockPowerUp(kind);
}

// The row of the block whose anchor is the cell (kind, owner), or nullptr for any other cell.
constexpr const PowerUp* anchorPowerUp(int32_t kind, int32_t owner) {
    return owner == kBlockOwner ? anchorKindPowerUp(kind) : nullptr;
}

// The kinds the random block's four super outcomes play their sounds under, after the anchors.
namespace SuperSound {
inline constexpr int16_t SuperSpeed = kLastAnchorKind + 1;
inline constexpr int16_t SuperSlow = kLastAnchorKind + 2;
inline constexpr int16_t MegaLoss = kLastAnchorKind + 3;
inline constexpr int16_t MegaGain = kLastAnchorKind + 4;
}  // namespace SuperSound

// The number in the power-up sound list of a block, anchor or super outcome kind: the block
// kinds' sounds in table order, then the four super outcomes'. 0 or less names no sound.
constexpr int32_t powerUpSoundNumber(int32_t kind) {
    return kind <= kLastBlockKind ? kind - kFirstBlockKind + 1 : kind - kFirstAnchorKind + 1;
}

// The pickup's animation key and its frame files' pattern (the frame number goes before the dot).
inline std::string pickupAnimationKey(const PowerUp& p) { return "pow" + std::to_string(p.anchor()); }
inline std::string pickupTexturePattern(const PowerUp& p) {
    return "\\textures\\PU" + std::to_string(p.anchor()) + "_ .dib";
}

}  // namespace kelvo::match
