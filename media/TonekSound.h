#pragma once
// WAVE sounds. A TonekSound holds one file whole in memory and plays it on a voice of its own
// (platform/audio), so any number of sounds play at once; a TonekSoundCollector is a 1-based
// list of sounds addressed by index.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/RiffReader.h"
#include "platform/Object.h"
#include "platform/audio/Mixer.h"

namespace kelvo::media {

// The playable format a "fmt " chunk describes: plain PCM, or the extensible header with the
// PCM sub-format. False for anything else, or a chunk too short to hold the fields.
bool pcmFormatOf(const std::vector<uint8_t>& fmtChunk, platform::audio::PcmFormat& format);

class TonekSound : public Object {
public:
    TonekSound() = default;
    ~TonekSound() override;
    TonekSound(const TonekSound&) = delete;
    TonekSound& operator=(const TonekSound&) = delete;

    // Accepts a window handle and does nothing with it.
    void initialize(int32_t hwndIn);
    void CloseFile();
    // Releases what the sound held, then loads the file and opens its voice (a name inside the
    // program folder may use "\" and any letter case, as the data's names do). Every failing
    // step shows its message box and leaves the sound empty. Without an audio device the voice
    // opens on the silent output and the sound plays unheard.
    bool OpenFile(const std::string& soundfile);
    // Starts the whole sound, looping when loopIt is true. Does not stop or wait for an earlier
    // playback: callers that restart a sound call StopPlay first.
    bool Play(bool loopIt);
    bool PausePlay();
    bool ResumePlay();
    bool StopPlay();
    // True when the voice can tell its position, that is while the sound is loaded.
    bool Playing();
    void terminate();

    bool isLoaded() const { return voice_ != nullptr; }
    // Code of the latest device call; kept, never reported.
    int32_t lastResult() const { return lastResult_; }
    const platform::audio::PcmFormat& pcmFormat() const { return pcm_; }
    size_t dataSize() const { return data_ ? data_->size() : 0; }

private:
    bool fail(const std::string& message);

    RiffReader file_;
    std::vector<uint8_t> format_;
    std::shared_ptr<const std::vector<uint8_t>> data_;
    std::unique_ptr<platform::audio::Voice> voice_;
    platform::audio::PcmFormat pcm_;
    int32_t lastResult_ = 0;
    int32_t loopUser_ = 0;  // -1 when the last Play looped
};

class TonekSoundCollector : public Object {
public:
    TonekSoundCollector() = default;
    ~TonekSoundCollector() override;

    // Loads one more sound and appends it; the new sound's index, or 0 when it could not be loaded.
    int32_t addWaveFile(const std::string& filename, int32_t messageReceiverHWnd);
    int32_t getNumWaveFiles() const { return int32_t(sounds_.size()); }
    // The sound operations by 1-based index: false for an index that names no sound.
    bool playWaveFile(int32_t fileID, bool loopIt);
    bool removeWaveFile(int32_t fileID);
    bool stopWaveFile(int32_t fileID);
    bool pauseWaveFile(int32_t fileID);
    bool resumeWaveFile(int32_t fileID);
    // Stops, closes and drops every sound.
    bool terminate();

    std::shared_ptr<TonekSound> item(int32_t fileID) const;

private:
    std::vector<std::shared_ptr<TonekSound>> sounds_;
};

}  // namespace kelvo::media
