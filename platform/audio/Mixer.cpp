/*
 * Mixes any number of PCM voices into one clamped 16-bit stereo stream. The mixer keeps raw
 * pointers to its open voices, and each voice keeps only a weak pointer back. Every voice call
 * therefore first locks the weak pointer and then takes the mixer's mutex, and it answers
 * InvalidHandle once the mixer is gone or the voice is closed. Callers own their voices; closing
 * or destroying a voice takes it out of the list that render walks.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace kelvo::platform::audio {

bool isPlayable(const PcmFormat& f) {
    return (f.bitsPerSample == 8 || f.bitsPerSample == 16) && (f.channels == 1 || f.channels == 2) &&
           f.sampleRate >= 1 && f.sampleRate <= 384000;
}

std::shared_ptr<Mixer> Mixer::create(uint32_t outputRate, size_t maxVoices) {
    // A rate of 0 becomes 1, so the voice step computed from it never divides by zero.
    return std::shared_ptr<Mixer>(new Mixer(std::max<uint32_t>(outputRate, 1), maxVoices));
}

std::unique_ptr<Voice> Mixer::openVoice(const PcmFormat& format) {
    if (!isPlayable(format)) return nullptr;
    // shared_from_this needs a mixer owned by a shared_ptr, which create ensures.
    std::unique_ptr<Voice> voice(new Voice(shared_from_this(), format, outputRate_));
    std::lock_guard guard(lock_);
    if (voices_.size() >= maxVoices_) {
        voice->mixer_.reset();  // never registered: its destructor has nothing to detach
        return nullptr;
    }
    voices_.push_back(voice.get());
    return voice;
}

size_t Mixer::voiceCount() const {
    std::lock_guard guard(lock_);
    return voices_.size();
}

void Mixer::render(int16_t* out, size_t frames) {
    std::lock_guard guard(lock_);
    // Voices add into 32-bit sums, so overlapping voices do not wrap, and only the total is
    // clamped: two voices at 30000 give 60000, which becomes 32767.
    scratch_.assign(frames * kOutputChannels, 0);
    for (Voice* v : voices_) v->mixInto(scratch_.data(), frames);
    for (size_t i = 0; i < scratch_.size(); ++i) out[i] = int16_t(std::clamp(scratch_[i], -32768, 32767));
}

Voice::Voice(std::shared_ptr<Mixer> mixer, PcmFormat format, uint32_t outputRate)
    : mixer_(mixer), format_(format), step_((uint64_t(format.sampleRate) << 32) / outputRate) {}

Voice::~Voice() { close(); }

Result Voice::write(Samples data, uint32_t plays) {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    if (playsLeft_ > 0) return StillPlaying;
    // Only whole frames count, e.g. 5 bytes of 16-bit stereo (4-byte frames) give 1 frame. Null or
    // too-short data queues nothing and still returns Ok; a plays value of 0 counts as 1.
    frames_ = data ? data->size() / format_.blockAlign() : 0;
    data_ = frames_ ? std::move(data) : nullptr;
    playsLeft_ = frames_ ? std::max<uint32_t>(plays, 1) : 0;
    phase_ = 0;
    return Ok;
}

Result Voice::pause() {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    paused_ = true;
    return Ok;
}

Result Voice::restart() {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    paused_ = false;
    return Ok;
}

Result Voice::reset() {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    data_.reset();
    frames_ = 0;
    playsLeft_ = 0;
    phase_ = 0;
    // The position starts over, but a pause stays in force.
    framesPlayed_ = 0;
    return Ok;
}

Result Voice::close() {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    open_ = false;
    data_.reset();
    playsLeft_ = 0;
    // Once it is out of the list, render no longer touches this voice, so the voice may then be
    // destroyed.
    std::erase(m->voices_, this);
    return Ok;
}

Result Voice::position(uint64_t& bytes) const {
    auto m = mixer_.lock();
    if (!m) return InvalidHandle;
    std::lock_guard guard(m->lock_);
    if (!open_) return InvalidHandle;
    bytes = framesPlayed_ * format_.blockAlign();
    return Ok;
}

bool Voice::isOpen() const {
    auto m = mixer_.lock();
    if (!m) return false;
    std::lock_guard guard(m->lock_);
    return open_;
}

bool Voice::isPaused() const {
    auto m = mixer_.lock();
    if (!m) return false;
    std::lock_guard guard(m->lock_);
    return paused_;
}

bool Voice::isBusy() const {
    auto m = mixer_.lock();
    if (!m) return false;
    std::lock_guard guard(m->lock_);
    return playsLeft_ > 0;
}

int32_t Voice::sample(size_t frame, int channel) const {
    const uint8_t* p = data_->data() + frame * format_.blockAlign();
    if (format_.channels == 2) p += channel * (format_.bitsPerSample / 8);
    // 8-bit samples are unsigned around 128, so 255 becomes 32512 and 0 becomes -32768. A mono
    // voice gives both output channels the same sample.
    if (format_.bitsPerSample == 8) return (int32_t(p[0]) - 128) * 256;
    return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

void Voice::mixInto(int32_t* mix, size_t frames) {
    for (size_t o = 0; o < frames && playsLeft_ > 0 && !paused_; ++o) {
        const size_t at = size_t(phase_ >> 32);
        // The last frame blends with itself rather than wrapping to the buffer's start.
        const size_t next = std::min(at + 1, frames_ - 1);
        const int64_t frac = int64_t(phase_ & 0xFFFFFFFFu);
        for (int c = 0; c < Mixer::kOutputChannels; ++c) {
            const int64_t a = sample(at, c), b = sample(next, c);
            // frac is a 32-bit fraction, so a phase of 1.5 frames blends frames 1 and 2 half and
            // half.
            mix[o * 2 + c] += int32_t(a + (((b - a) * frac) >> 32));
        }
        const uint64_t before = phase_ >> 32;
        phase_ += step_;
        framesPlayed_ += (phase_ >> 32) - before;
        // Each wrap by the buffer's length uses up one play; a step longer than the buffer can use
        // several plays in one output frame.
        while ((phase_ >> 32) >= frames_ && playsLeft_ > 0) {
            phase_ -= uint64_t(frames_) << 32;
            --playsLeft_;
        }
    }
    // A finished buffer is dropped, so isBusy turns false and the next write is accepted.
    if (playsLeft_ == 0 && data_) {
        data_.reset();
        phase_ = 0;
    }
}

}  // namespace kelvo::platform::audio
