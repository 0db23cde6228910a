/*
 * Fills and plays the match's eight sound banks, one per SoundCategory, each made by the factory.
 * InitializeSMix releases any earlier banks, makes fresh ones and loads them from their folders:
 * six take every WAVE file, while drone and music take one picked at random. After that, play()
 * routes the step's sound events by category, PlayDrone and PlayGameMusic loop sound 1, and
 * STerminate or the destructor release the sounds. Before InitializeSMix every bank is null, so
 * plays do nothing and counts are 0.
 */
#include "game/play/MatchSounds.h"

#include "media/TonekSound.h"
#include "platform/Collection.h"
#include "records/DataPaths.h"
#include "records/GameRelatedMod.h"

namespace kelvo::play {

namespace {

// The default bank forwards each call to a media-layer sound collector.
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
    // A failed listing yields no names, so a missing folder leaves the bank empty rather than
    // partly filled.
    if (!records::GameRelatedMod::listFileNames(folder + "*.wav", names)) names.clear();
    return names;
}

std::string withSeparator(const std::string& folder) {
    // For example, "sounds\turns" becomes "sounds\turns\", while a folder already ending in either
    // slash is kept as it is.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + "\\";
}

}  // namespace

MatchSounds::MatchSounds() : MatchSounds([] { return std::make_unique<CollectorBank>(); }) {}

MatchSounds::MatchSounds(SoundBankFactory factory) : factory_(std::move(factory)) {
    // A null factory falls back to the default bank, so factory_ is always callable.
    if (!factory_) factory_ = [] { return std::make_unique<CollectorBank>(); };
}

MatchSounds::~MatchSounds() {
    for (auto& b : banks_)
        if (b) b->terminate();
}

void MatchSounds::InitializeSMix(const std::string& PowerUpPath, const std::string& TurnPath,
                                 const std::string& LowerwallPath, const std::string& ExplosionPath,
                                 const std::string& nitroPath, const std::string& RespawnPath,
                                 const std::string& DronePath, const std::string& MusicPath) {
    // Earlier banks are terminated before they are replaced, so calling this a second time
    // releases the previous sounds instead of leaving them playing.
    for (auto& b : banks_) {
        if (b) b->terminate();
        b = factory_();
    }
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
    // Files are added in the sorted listing order, so a file's position in the listing decides the
    // sound number the step draws.
    for (const std::string& name : waveFilesOf(base)) bank.addWaveFile(records::dataFilePath(base + name).string());
}

void MatchSounds::loadOneAtRandom(SoundBank& bank, const std::string& folder) {
    if (folder.empty()) return;
    const std::string base = withSeparator(folder);
    const Collection<std::string> names = waveFilesOf(base);
    if (names.empty()) return;
    // The draw uses the same randomLong(n, 1) form as the glow's 1-to-4 step, picking one name
    // from the listing. That single file becomes sound 1, which PlayDrone and PlayGameMusic play.
    const int32_t pick = records::GameRelatedMod::randomLong(names.count(), 1);
    bank.addWaveFile(records::dataFilePath(base + names.item(pick)).string());
}

void MatchSounds::play(const match::event::Sound& sound) {
    const auto category = static_cast<std::size_t>(sound.category);
    // A category outside the eight banks is ignored, as is a null bank before InitializeSMix.
    if (category >= banks_.size()) return;
    if (SoundBank* b = banks_[category].get()) b->playWaveFile(sound.number, sound.loop);
}

void MatchSounds::PlayDrone() {
    if (SoundBank* b = bank(SoundCategory::Drone)) b->playWaveFile(1, true);
}

void MatchSounds::PlayGameMusic() {
    if (SoundBank* b = bank(SoundCategory::Music)) b->playWaveFile(1, true);
}

void MatchSounds::STerminate() {
    // The banks stay in place after this call, so counts() then reports the emptied lists.
    for (SoundCategory c : {SoundCategory::Turns, SoundCategory::Explosions, SoundCategory::PowerUps,
                            SoundCategory::LowerWalls, SoundCategory::Nitro, SoundCategory::Respawn,
                            SoundCategory::Drone, SoundCategory::Music})
        if (SoundBank* b = bank(c)) b->terminate();
}

int32_t MatchSounds::count(SoundCategory category) const {
    const SoundBank* b = bank(category);
    return b ? b->getNumWaveFiles() : 0;
}

match::SoundCounts MatchSounds::counts() const {
    // Drone and music are left out; the step draws numbers only for the six effect categories.
    return {.powerUps = count(SoundCategory::PowerUps),
            .turns = count(SoundCategory::Turns),
            .lowerWalls = count(SoundCategory::LowerWalls),
            .explosions = count(SoundCategory::Explosions),
            .nitro = count(SoundCategory::Nitro),
            .respawn = count(SoundCategory::Respawn)};
}

}  // namespace kelvo::play
