// WAVE files: a sound opens and plays on the silent output, or the reader says why not.
#include "media/TonekSound.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(wave) {
    static const bool quiet = [] {
        kelvo::platform::audio::setOutputMixer(kelvo::platform::audio::Mixer::create());
        return true;
    }();
    (void)quiet;
    const std::string name = kelvo::fuzz::writeInput("fuzz.wav", data, size);
    kelvo::media::TonekSound sound;
    if (sound.OpenFile(name)) {
        sound.Play(false);
        int16_t out[2 * 256];
        kelvo::platform::audio::outputMixer().render(out, 256);
        sound.StopPlay();
    }
    return 0;
}
