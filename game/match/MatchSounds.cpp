/*
 * Keeps eight sound banks in an array indexed by `SoundCategory`. `InitializeSMix` creates each
 * bank with the factory and fills it from its folder. While `events_` is set, a triggered sound
 * has its number drawn and is queued as an event for `play` to sound later; otherwise it plays at
 * once. The drone and the music always play directly. Banks are terminated when re-initialised, by
 * `STerminate`, and on destruction.
 */
#include "game/match/MatchSounds.h"

#include <cstdlib>

#include "game/match/MatchEvents.h"
#include "game/match/PowerUps.h"
#include "media/TonekSound.h"
#include "platform/Collection.h"
#include "records/DataPaths.h"
#include "records/GameRelatedMod.h"

namespace kelvo::match {

namespace {

// The default bank, an adapter that forwards each call to a media-layer sound collector.
class CollectorBank final : public SoundBank {
public:
    void addWaveFile(const std::string& path) override { sounds_.addWaveFile(path, 0); }
    int32_t getNumWaveFiles() const override { return sounds_.getNumWaveFiles(); }
    void playWaveFile(int32_t index, bool loop) override { sounds_.playWaveFile(index, loop); }
    void terminate() override { sounds_.terminate(); }

private:
    media::TonekSoundCollector sounds_;
};

// Only WAVE files are sound files; the listing matches the pattern without regard to case and
// sorts the names the same way, so the power-up indexes do not depend on the file system.
Collection<std::string> waveFilesOf(const std::string& folder) {
    Collection<std::string> names;
    // A failed listing may leave a partial list behind; clearing it makes a failed listing load no
    // sounds at all.
    if (!records::GameRelatedMod::listFileNames(folder + "*.wav", names)) names.clear();
    return names;
}

std::string withSeparator(const std::string& folder) {
    // Appends a backslash only when neither kind of separator ends the folder. For example, "sfx"
    // becomes "sfx\\", while "sfx/" is returned unchanged.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + "\\";
}

}  // namespace

// Delegates to the factory constructor with a factory that makes collector-backed banks.
MatchSounds::MatchSounds() : MatchSounds([] { return std::make_unique<CollectorBank>(); }) {}

MatchSounds::MatchSounds(SoundBankFactory factory) : factory_(std::move(factory)) {}

// Each bank is terminated before its pointer releases it.
MatchSounds::~MatchSounds() {
    for (auto& b : banks_)
        if (b) b->terminate();
}

void MatchSounds::InitializeSMix(const std::string& PowerUpPath, const std::string& TurnPath,
                                 const std::string& LowerwallPath, const std::string& ExplosionPath,
                                 const std::string& nitroPath, const std::string& RespawnPath,
                                 const std::string& DronePath, const std::string& MusicPath) {
    // Re-initialising terminates the old banks and replaces all eight, so every count starts again
    // from zero.
    for (auto& b : banks_) {
        if (b) b->terminate();
        b = factory_();
    }
    // All eight banks were just created, so `bank()` is dereferenced here without a check; the
    // factory must never return null.
    loadAll(*bank(SoundCategory::PowerUps), PowerUpPath);
    loadAll(*bank(SoundCategory::Turns), TurnPath);
    loadAll(*bank(SoundCategory::LowerWalls), LowerwallPath);
    loadAll(*bank(SoundCategory::Explosions), ExplosionPath);
    loadAll(*bank(SoundCategory::Nitro), nitroPath);
    loadAll(*bank(SoundCategory::Respawn), RespawnPath);
    loadOneAtRandom(*bank(SoundCategory::Drone), DronePath);
    loadOneAtRandom(*bank(SoundCategory::Music), MusicPath);
}

void MatchSounds::loadAll(SoundBank& bank, const std::string& folder) {
    if (folder.empty()) return;
    const std::string base = withSeparator(folder);
    for (const std::string& name : waveFilesOf(base)) bank.addWaveFile(records::dataFilePath(base + name).string());
}

void MatchSounds::loadOneAtRandom(SoundBank& bank, const std::string& folder) {
    if (folder.empty()) return;
    const std::string base = withSeparator(folder);
    const Collection<std::string> names = waveFilesOf(base);
    if (names.empty()) return;
    // The pick, in 1..count, comes from the same shared generator as the match's other draws, so
    // loading a drone or music advances that sequence.
    const int32_t pick = records::GameRelatedMod::randomLong(names.count(), 1);
    bank.addWaveFile(records::dataFilePath(base + names.item(pick)).string());
}

void MatchSounds::playRandom(SoundCategory category) {
    SoundBank* b = bank(category);
    // Before `InitializeSMix` there is no bank and nothing plays. With an empty bank,
    // randomLong(0, 1) gives Int(0 * rnd() + 1) = 1, an index that names no sound.
    if (!b) return;
    start(category, records::GameRelatedMod::randomLong(b->getNumWaveFiles(), 1));
}

void MatchSounds::start(SoundCategory category, int32_t index) {
    // When events are being collected, the index has already been drawn, so replaying the events
    // gives the same sound without a new draw.
    if (events_) {
        events_->add({.kind = EventKind::Sound, .value = static_cast<int32_t>(category), .x = index});
        return;
    }
    if (SoundBank* b = bank(category)) b->playWaveFile(index, false);
}

void MatchSounds::play(const MatchEvent& sound) {
    // Anything that is not a sound event, or whose category is outside 0..7, is ignored. `x`
    // carries the sound's index, and a non-zero `z` makes it loop.
    if (sound.kind != EventKind::Sound || sound.value < 0 || sound.value >= static_cast<int32_t>(banks_.size())) return;
    if (SoundBank* b = bank(static_cast<SoundCategory>(sound.value))) b->playWaveFile(sound.x, sound.z != 0);
}

void MatchSounds::PlayPUSound(int32_t kind) {
    // The power-up number is not random; it comes from `powerUpSoundNumber(kind)`.
    if (bank(SoundCategory::PowerUps)) start(SoundCategory::PowerUps, powerUpSoundNumber(kind));
}

void MatchSounds::PlayLowerWallSound() { playRandom(SoundCategory::LowerWalls); }
void MatchSounds::playNitroSound() { playRandom(SoundCategory::Nitro); }
void MatchSounds::playExplosionSound() { playRandom(SoundCategory::Explosions); }
void MatchSounds::playTurnSound() { playRandom(SoundCategory::Turns); }

void MatchSounds::PlayRespawnSound(int32_t num_times) {
    // Each repeat is its own random draw; a zero or negative count plays nothing.
    for (int32_t i = 0; i < num_times; ++i) playRandom(SoundCategory::Respawn);
}

void MatchSounds::PlayTurnSound(int32_t meX, int32_t meZ, int32_t meSpeed, int32_t otherX, int32_t otherZ) {
    // For example, meSpeed 3 gives a limit of 150, and meSpeed 1 or 0 gives 100. The 64-bit
    // differences cannot overflow.
    const int64_t limit = meSpeed > 1 ? 50LL * meSpeed : 100;
    if (std::llabs(int64_t{otherX} - meX) < limit && std::llabs(int64_t{otherZ} - meZ) < limit) playTurnSound();
}

void MatchSounds::PlayDrone() {
    // Index 1, because `loadOneAtRandom` puts at most one file in this bank. The call bypasses the
    // event list.
    if (SoundBank* b = bank(SoundCategory::Drone)) b->playWaveFile(1, true);
}

void MatchSounds::PlayGameMusic() {
    if (SoundBank* b = bank(SoundCategory::Music)) b->playWaveFile(1, true);
}

void MatchSounds::STerminate() {
    // Terminates the banks in the order the header lists.
    for (SoundCategory c : {SoundCategory::Turns, SoundCategory::Explosions, SoundCategory::PowerUps,
                            SoundCategory::LowerWalls, SoundCategory::Nitro, SoundCategory::Respawn,
                            SoundCategory::Drone, SoundCategory::Music})
        if (SoundBank* b = bank(c)) b->terminate();
}

int32_t MatchSounds::count(SoundCategory category) const {
    const SoundBank* b = bank(category);
    // Returns 0 before `InitializeSMix`, when the bank does not exist.
    return b ? b->getNumWaveFiles() : 0;
}

}  // namespace kelvo::match
