// The sound operations of the player collection, forwarded to the match's sound categories.
#include "game/match/MatchSounds.h"
#include "game/match/PlayersCls.h"

namespace kelvo::match {

// The eight paths go through unchanged and in the same order.
void PlayersCls::InitializeSMix(const std::string& PowerUpPath, const std::string& TurnPath,
                                const std::string& LowerwallPath, const std::string& ExplosionPath,
                                const std::string& nitroPath, const std::string& RespawnPath,
                                const std::string& DronePath, const std::string& MusicPath) {
    sounds_->InitializeSMix(PowerUpPath, TurnPath, LowerwallPath, ExplosionPath, nitroPath, RespawnPath, DronePath,
                            MusicPath);
}

// These forward with no state of their own, so the order of calls is whatever the sound categories
// require.
void PlayersCls::PlayDrone() { sounds_->PlayDrone(); }
void PlayersCls::PlayGameMusic() { sounds_->PlayGameMusic(); }
void PlayersCls::STerminate() { sounds_->STerminate(); }
void PlayersCls::PlayLowerWallSound() { sounds_->PlayLowerWallSound(); }
void PlayersCls::PlayRespawnSound(int32_t num_times) { sounds_->PlayRespawnSound(num_times); }
// kind is passed as the collision pass gives it: a block kind, an anchor kind read from the grid,
// or a SuperSound kind.
void PlayersCls::PlayPUSound(int32_t kind) { sounds_->PlayPUSound(kind); }

// Only the turning rider's speed is passed; the other rider contributes just its grid position.
void PlayersCls::PlayTurnSound(int32_t meIndex, int32_t otherIndex) {
    const PlayerRecord& me = rec(meIndex);
    const PlayerRecord& other = rec(otherIndex);
    sounds_->PlayTurnSound(me.x, me.z, me.speed, other.x, other.z);
}

}  // namespace kelvo::match
