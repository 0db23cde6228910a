/*
 * Turns the match's sound requests into Sound events, drawing each random sound's number from its
 * category's count. With no counts set, nothing is drawn or emitted. With no event list, the draw
 * still happens but the event goes nowhere.
 */
#include "game/match/SoundCues.h"

#include <cstdlib>

#include "game/match/MatchRandom.h"
#include "game/match/PowerUps.h"

namespace kelvo::match {

int32_t SoundCounts::of(SoundCategory category) const {
    switch (category) {
        case SoundCategory::PowerUps: return powerUps;
        case SoundCategory::Turns: return turns;
        case SoundCategory::LowerWalls: return lowerWalls;
        case SoundCategory::Explosions: return explosions;
        case SoundCategory::Nitro: return nitro;
        case SoundCategory::Respawn: return respawn;
        case SoundCategory::Drone:
        case SoundCategory::Music: break;
    }
    return 0;
}

// The draw is made even when the category is empty: the course of the match must not depend
// on which sound files are installed.
void SoundCues::playRandom(SoundCategory category) {
    if (!counts_) return;
    cue(category, randomLong(counts_->of(category), 1));
}

void SoundCues::cue(SoundCategory category, int32_t number) {
    if (events_) events_->add(event::Sound{.category = category, .number = number});
}

// Power-up sounds are chosen by kind rather than drawn, but they are still cued only when counts
// are set.
void SoundCues::PlayPUSound(int32_t kind) {
    if (counts_) cue(SoundCategory::PowerUps, powerUpSoundNumber(kind));
}

void SoundCues::PlayLowerWallSound() { playRandom(SoundCategory::LowerWalls); }
void SoundCues::playNitroSound() { playRandom(SoundCategory::Nitro); }
void SoundCues::playExplosionSound() { playRandom(SoundCategory::Explosions); }
void SoundCues::playTurnSound() { playRandom(SoundCategory::Turns); }

void SoundCues::PlayRespawnSound(int32_t num_times) {
    for (int32_t i = 0; i < num_times; ++i) playRandom(SoundCategory::Respawn);
}

void SoundCues::PlayTurnSound(int32_t meX, int32_t meZ, int32_t meSpeed, int32_t otherX, int32_t otherZ) {
    // Speeds 0 to 2 all give a limit of 100 cells, and speed 3 gives 150. The differences are
    // taken in 64 bits so that far-apart positions cannot overflow.
    const int64_t limit = meSpeed > 1 ? 50LL * meSpeed : 100;
    if (std::llabs(int64_t{otherX} - meX) < limit && std::llabs(int64_t{otherZ} - meZ) < limit) playTurnSound();
}

}  // namespace kelvo::match
