/*
 * Plays WAVE files. OpenFile resolves the name, walks the RIFF form with a RiffReader, checks the
 * "fmt " chunk with pcmFormatOf, loads the whole "data" chunk into a shared buffer and opens a
 * mixer voice for that format. Play, pause, resume and stop forward to the voice and keep its
 * result code in lastResult_. terminate is the one cleanup path, used before each load, on every
 * failure and on destruction. TonekSoundCollector keeps shared sounds in a vector and maps 1-based
 * indices onto it through item.
 */
#include "media/TonekSound.h"

#include <filesystem>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/audio/AudioOutput.h"

namespace kelvo::media {

namespace audio = platform::audio;

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The GUID of the PCM sub-format, as stored in the file.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return uint32_t(le16(p)) | uint32_t(le16(p + 2)) << 16; }

}  // namespace

bool pcmFormatOf(const std::vector<uint8_t>& f, audio::PcmFormat& format) {
    if (f.size() < 16) return false;
    const uint16_t tag = le16(&f[0]);
    // The extensible header must be at least 40 bytes, declare at least 22 extra bytes at offset
    // 16 and carry the PCM sub-format GUID at offset 24; channels, rate and sample size are then
    // read from the same offsets as for plain PCM.
    if (tag == kFormatExtensible) {
        if (f.size() < 40 || le16(&f[16]) < 22 || !std::equal(std::begin(kPcmSubFormat), std::end(kPcmSubFormat), &f[24]))
            return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    format.channels = le16(&f[2]);
    format.sampleRate = le32(&f[4]);
    format.bitsPerSample = le16(&f[14]);
    const uint16_t blockAlign = le16(&f[12]);
    // The block alignment stored at offset 12 must equal the one the parsed format implies.
    return audio::isPlayable(format) && blockAlign == format.blockAlign();
}

TonekSound::~TonekSound() {
    StopPlay();
    terminate();
}

void TonekSound::initialize(int32_t) {}

void TonekSound::CloseFile() { terminate(); }

bool TonekSound::fail(const std::string& message) {
    platform::MsgBox(message, platform::vbOKOnly);
    terminate();
    return false;
}

bool TonekSound::OpenFile(const std::string& soundfile) {
    // Releases any sound loaded before, so after a failed open the object holds neither the old
    // file nor a part of the new one.
    terminate();
    std::filesystem::path file;
    try {
        file = platform::resolveProgramPath(soundfile);
    } catch (const kelvo::Error&) {
        return fail("File " + platform::displayPath(soundfile) + " NOT found.");  // a name that leaves the program folder
    }
    std::error_code ec;
    if (soundfile.empty() || !std::filesystem::is_regular_file(file, ec))
        return fail("File " + platform::displayPath(soundfile) + " NOT found.");
    if (!file_.open(file.string())) return fail("1. mmioOpen failed");
    RiffChunk riff, chunk;
    if (!file_.descendRiff(fourcc("WAVE"), riff)) return fail("2. mmioDescend failed");
    if (!file_.descendChunk(riff, fourcc("fmt "), chunk)) return fail("3. mmioDescend failed");
    format_ = file_.read(chunk);
    if (format_.empty()) return fail("4. mmioRead failed - 0");
    if (!pcmFormatOf(format_, pcm_)) {
        lastResult_ = audio::BadFormat;
        return fail("5. waveOutOpen failed");
    }
    if (!file_.ascend(chunk)) return fail("6. mmioAscend failed");
    // descendChunk searches from the reader's cursor, which ascend has just moved past "fmt ", so
    // only a "data" chunk after it is found.
    if (!file_.descendChunk(riff, fourcc("data"), chunk)) return fail("7. mmioDescend failed");
    auto data = std::make_shared<std::vector<uint8_t>>(file_.read(chunk));
    if (data->empty()) return fail("8. mmioRead failed - 0");
    data_ = std::move(data);
    voice_ = audio::outputMixer().openVoice(pcm_);
    if (!voice_) return fail("9. waveOutOpen failed");
    lastResult_ = audio::Ok;
    return true;
}

bool TonekSound::Play(bool loopIt) {
    loopUser_ = loopIt ? -1 : 0;
    // Without a voice the code InvalidHandle is stored; the outcome lives only in lastResult_, and
    // the return value is true either way.
    lastResult_ = voice_ ? voice_->write(data_, loopIt ? audio::Voice::kEndlessLoops : 1) : audio::InvalidHandle;
    return true;
}

bool TonekSound::PausePlay() {
    lastResult_ = voice_ ? voice_->pause() : audio::InvalidHandle;
    return true;
}

bool TonekSound::ResumePlay() {
    lastResult_ = voice_ ? voice_->restart() : audio::InvalidHandle;
    return true;
}

bool TonekSound::StopPlay() {
    lastResult_ = voice_ ? voice_->reset() : audio::InvalidHandle;
    return true;
}

bool TonekSound::Playing() {
    uint64_t bytes = 0;
    return voice_ && voice_->position(bytes) == audio::Ok;
}

void TonekSound::terminate() {
    file_.close();
    if (voice_) {
        // The voice is reset before it is closed and released; the check on voice_ makes repeated
        // calls harmless.
        voice_->reset();
        voice_->close();
        voice_.reset();
    }
    format_.clear();
    data_.reset();
    pcm_ = {};
}

TonekSoundCollector::~TonekSoundCollector() { terminate(); }

int32_t TonekSoundCollector::addWaveFile(const std::string& filename, int32_t messageReceiverHWnd) {
    auto sound = std::make_shared<TonekSound>();
    sound->initialize(messageReceiverHWnd);
    if (!sound->OpenFile(filename)) return 0;
    sounds_.push_back(std::move(sound));
    // The count after appending equals the new sound's 1-based index.
    return getNumWaveFiles();
}

std::shared_ptr<TonekSound> TonekSoundCollector::item(int32_t fileID) const {
    if (fileID < 1 || fileID > getNumWaveFiles()) return nullptr;
    return sounds_[size_t(fileID - 1)];
}

bool TonekSoundCollector::playWaveFile(int32_t fileID, bool loopIt) {
    auto s = item(fileID);
    return s && s->Play(loopIt);
}

bool TonekSoundCollector::removeWaveFile(int32_t fileID) {
    if (!item(fileID)) return false;
    // Later sounds shift down by one: removing index 2 of 4 makes the old index 3 become 2.
    sounds_.erase(sounds_.begin() + (fileID - 1));
    return true;
}

bool TonekSoundCollector::stopWaveFile(int32_t fileID) {
    auto s = item(fileID);
    return s && s->StopPlay();
}

bool TonekSoundCollector::pauseWaveFile(int32_t fileID) {
    auto s = item(fileID);
    return s && s->PausePlay();
}

bool TonekSoundCollector::resumeWaveFile(int32_t fileID) {
    auto s = item(fileID);
    return s && s->ResumePlay();
}

bool TonekSoundCollector::terminate() {
    for (auto& s : sounds_) {
        s->StopPlay();
        s->CloseFile();
        s->terminate();
    }
    while (!sounds_.empty()) sounds_.pop_back();
    return true;
}

}  // namespace kelvo::media
