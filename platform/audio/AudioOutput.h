#pragma once
// The program's one audio output: a process-wide mixer fed to the machine's default output
// device by a QAudioSink that lives on a thread of its own with its own event loop (the game's
// frame loops pump events too rarely to keep a sink fed). Without an output device, or without
// a Qt application object, the mixer still takes voices and nothing is heard.
#include <memory>

#include "platform/audio/Mixer.h"

namespace kelvo::platform::audio {

// The mixer every sound opens its voice on; starts the output on first use.
Mixer& outputMixer();

// True when no device is being fed: sounds open and play without being heard.
bool outputIsSilent();

// Replaces the output by `mixer`, fed by no device (tests pull its samples themselves);
// null puts the real output back on next use.
void setOutputMixer(std::shared_ptr<Mixer> mixer);

// Stops the sink thread, closes the sink and waits for the sound server's answers; programs call
// it through ProgramScope before their application object ends (it also runs by itself then).
void shutdownOutput();

}  // namespace kelvo::platform::audio
