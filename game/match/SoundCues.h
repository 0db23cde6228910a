#pragma once
// The match's sounds as the step makes them: which sound of which category, its number drawn
// where the sound is made, put into the step's events for the window to play. The step knows
// only how many sounds each category holds (the window's banks, once loaded), so the match
// needs no sound output.
#include <cstdint>
#include <optional>

#include "game/match/MatchEvents.h"

namespace kelvo::match {

// How many sounds each category the step draws from holds.
struct SoundCounts {
    int32_t powerUps = 0;
    int32_t turns = 0;
    int32_t lowerWalls = 0;
    int32_t explosions = 0;
    int32_t nitro = 0;
    int32_t respawn = 0;

    // The count of a category (0 for the drone and the music, which the step never plays).
    int32_t of(SoundCategory category) const;
};

// The player collection holds one and hands it to its passes; the step points it at its event
// list and its counts while it lives.
class SoundCues {
public:
    // Sounds go into `events` (null: nowhere). Without counts the match has no sounds: nothing
    // is emitted and nothing drawn, as when the window has loaded no banks.
    void emitInto(MatchEvents* events, const std::optional<SoundCounts>& counts) {
        events_ = events;
        counts_ = counts;
    }
    void setCounts(const std::optional<SoundCounts>& counts) { counts_ = counts; }

    // The power-up sound of a block or anchor kind, or of a super outcome (`powerUpSoundNumber`).
    void PlayPUSound(int32_t kind);
    // One random sound of the category, once.
    void PlayLowerWallSound();
    void playNitroSound();
    void playExplosionSound();
    void playTurnSound();
    // `num_times` random respawn sounds, started together.
    void PlayRespawnSound(int32_t num_times);
    // A random turn sound when the other rider is near the one at (meX, meZ): closer than
    // 50 x meSpeed cells on both axes when meSpeed is above 1, else closer than 100.
    void PlayTurnSound(int32_t meX, int32_t meZ, int32_t meSpeed, int32_t otherX, int32_t otherZ);

private:
    void playRandom(SoundCategory category);
    void cue(SoundCategory category, int32_t number);

    MatchEvents* events_ = nullptr;
    std::optional<SoundCounts> counts_;
};

}  // namespace kelvo::match
