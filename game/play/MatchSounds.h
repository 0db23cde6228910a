#pragma once
// The match's sound effects in eight categories, each a list of WAVE sounds loaded from a
// folder of its own: power-ups, turns, lowering walls, explosions, nitro, respawn, the
// background drone and the match music. The game window owns one: it fills it while loading,
// hands the step the counts, plays the step's sound events and terminates it at the end.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/match/MatchEvents.h"
#include "game/match/SoundCues.h"

namespace kelvo::play {

using match::SoundCategory;

// The sound list of one category, 1-based. The window plays through this seam so that tests
// can record what played without hearing it.
class SoundBank {
public:
    virtual ~SoundBank() = default;
    // Loads the file as the next sound; a file that does not load adds nothing.
    virtual void addWaveFile(const std::string& path) = 0;
    virtual int32_t getNumWaveFiles() const = 0;
    // Starts sound `index` from its beginning; an index naming no sound plays nothing.
    virtual void playWaveFile(int32_t index, bool loop) = 0;
    // Stops and releases every sound; the list is empty afterwards.
    virtual void terminate() = 0;
};

using SoundBankFactory = std::function<std::unique_ptr<SoundBank>()>;

class MatchSounds {
public:
    // Sounds played through the media layer's sound collectors, or through banks of the
    // factory's making when one is given.
    MatchSounds();
    explicit MatchSounds(SoundBankFactory factory);
    ~MatchSounds();
    MatchSounds(const MatchSounds&) = delete;
    MatchSounds& operator=(const MatchSounds&) = delete;

    // Creates the eight lists and loads them. The first six take every *.wav file (any letter
    // case) of their folder, sorted without regard to case; drone and music take one of their
    // folder's *.wav files at random, and none when their path is empty. A folder that is
    // empty or missing leaves its list empty.
    void InitializeSMix(const std::string& PowerUpPath, const std::string& TurnPath,
                        const std::string& LowerwallPath, const std::string& ExplosionPath,
                        const std::string& nitroPath, const std::string& RespawnPath,
                        const std::string& DronePath, const std::string& MusicPath);

    // Plays a sound event of the step: its category's sound of the number the step drew.
    void play(const match::event::Sound& sound);
    // Sound 1 of the drone or the music, looping; nothing when that list is empty.
    void PlayDrone();
    void PlayGameMusic();
    // Stops and releases every sound: turns, explosions, power-ups, lowering walls, nitro,
    // respawn, drone, music.
    void STerminate();

    // Sounds loaded in a category (0 before InitializeSMix).
    int32_t count(SoundCategory category) const;
    // What the step draws its sound numbers from: the loaded lists' sizes.
    match::SoundCounts counts() const;

private:
    SoundBank* bank(SoundCategory category) const { return banks_[static_cast<std::size_t>(category)].get(); }
    void loadAll(SoundBank& bank, const std::string& folder);
    void loadOneAtRandom(SoundBank& bank, const std::string& folder);

    SoundBankFactory factory_;
    std::array<std::unique_ptr<SoundBank>, 8> banks_;
};

}  // namespace kelvo::play
