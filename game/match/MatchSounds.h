#pragma once
// The match's sound effects in eight categories, each a list of WAVE sounds loaded from a
// folder of its own: power-ups, turns, lowering walls, explosions, nitro, respawn, the
// background drone and the match music. The player collection holds one and forwards its
// sound operations here; the game window fills it while loading and terminates it at the end.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvo::match {

class MatchEvents;
struct MatchEvent;

enum class SoundCategory : int { PowerUps, Turns, LowerWalls, Explosions, Nitro, Respawn, Drone, Music };

// The sound list of one category, 1-based. The match plays through this seam so that tests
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
    // Sounds played through the media layer's sound collectors.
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
    // Sound 1 of the drone or the music, looping; nothing when that list is empty.
    void PlayDrone();
    void PlayGameMusic();
    // Stops and releases every sound: turns, explosions, power-ups, lowering walls, nitro,
    // respawn, drone, music.
    void STerminate();

    // While a match step runs, the sounds it makes go into its event list, their numbers drawn
    // where they are made, and the window plays them (play); otherwise they play at once. The
    // drone and the music always play at once.
    void emitInto(MatchEvents* events) { events_ = events; }
    void play(const MatchEvent& sound);

    // Sounds loaded in a category (0 before InitializeSMix).
    int32_t count(SoundCategory category) const;

private:
    SoundBank* bank(SoundCategory category) const { return banks_[static_cast<std::size_t>(category)].get(); }
    void playRandom(SoundCategory category);
    void start(SoundCategory category, int32_t index);
    void loadAll(SoundBank& bank, const std::string& folder);
    void loadOneAtRandom(SoundBank& bank, const std::string& folder);

    SoundBankFactory factory_;
    std::array<std::unique_ptr<SoundBank>, 8> banks_;
    MatchEvents* events_ = nullptr;
};

}  // namespace kelvo::match
