#pragma once
// A software mixer in place of the system's wave-out devices. Every Voice behaves like a
// device of its own (open with a format, write a buffer, loop, pause, restart, reset, close);
// the mixer adds all voices into one 16-bit stereo stream at its output rate, resampling
// each voice from its own rate. Output is pulled by render(), from the sink's thread or a test.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kelvo::platform::audio {

// Linear PCM as a voice plays it.
struct PcmFormat {
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;

    uint16_t blockAlign() const { return uint16_t(channels * (bitsPerSample / 8)); }
};

// Result codes in the device interface's numbering.
enum Result : int32_t {
    Ok = 0,
    InvalidHandle = 5,
    BadFormat = 32,
    StillPlaying = 33,
};

// 8-bit unsigned or 16-bit signed samples, 1 or 2 channels, 1 Hz to 384 kHz.
bool isPlayable(const PcmFormat& format);

using Samples = std::shared_ptr<const std::vector<uint8_t>>;

class Mixer;

class Voice {
public:
    // The largest loop count, which plays for as good as ever.
    static constexpr uint32_t kEndlessLoops = 0x7FFFFFFF;

    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Queues `data` to be played `plays` times in a row (at least once). A voice plays one
    // buffer at a time: while one is still playing the write is refused with StillPlaying.
    Result write(Samples data, uint32_t plays = 1);
    // Holds playback where it is; writes made while paused wait for restart.
    Result pause();
    Result restart();
    // Stops playback, drops the buffer and sets the position back to 0.
    Result reset();
    // Detaches the voice from the mixer; every later call answers InvalidHandle.
    Result close();
    // Bytes of the buffer's format played since the last reset.
    Result position(uint64_t& bytes) const;

    bool isOpen() const;
    bool isPaused() const;
    // True while a written buffer has plays left.
    bool isBusy() const;
    const PcmFormat& format() const { return format_; }

private:
    friend class Mixer;
    Voice(std::shared_ptr<Mixer> mixer, PcmFormat format, uint32_t outputRate);
    // Adds up to `frames` frames into `mix` (interleaved stereo); called with the mixer locked.
    void mixInto(int32_t* mix, size_t frames);
    int32_t sample(size_t frame, int channel) const;

    std::weak_ptr<Mixer> mixer_;
    PcmFormat format_;
    uint64_t step_;  // source frames per output frame, 32.32 fixed point

    // Guarded by the mixer's lock.
    bool open_ = true;
    bool paused_ = false;
    Samples data_;
    size_t frames_ = 0;
    uint32_t playsLeft_ = 0;
    uint64_t phase_ = 0;  // position in the buffer, 32.32 fixed point source frames
    uint64_t framesPlayed_ = 0;
};

class Mixer : public std::enable_shared_from_this<Mixer> {
public:
    static constexpr int kOutputChannels = 2;

    // At most `maxVoices` voices are open at once, as a machine has only so many devices.
    static std::shared_ptr<Mixer> create(uint32_t outputRate = 44100, size_t maxVoices = 1024);

    uint32_t outputRate() const { return outputRate_; }
    // A new voice for `format`; null when the format cannot be played or no voice is free.
    std::unique_ptr<Voice> openVoice(const PcmFormat& format);
    // Fills `frames` interleaved stereo frames with the sum of all playing voices.
    void render(int16_t* out, size_t frames);
    size_t voiceCount() const;

private:
    friend class Voice;
    Mixer(uint32_t outputRate, size_t maxVoices) : outputRate_(outputRate), maxVoices_(maxVoices) {}

    const uint32_t outputRate_;
    const size_t maxVoices_;
    mutable std::mutex lock_;
    std::vector<Voice*> voices_;
    std::vector<int32_t> scratch_;
};

}  // namespace kelvo::platform::audio
