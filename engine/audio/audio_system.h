#pragma once
// The audio facility's wiring: the output every source plays through and the per-frame
// work. Headless runs (and tests) use the default output, a process-wide AudioRecorder; a
// window backend sets its own output when it opens.
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_recorder.h"

#include <memory>

namespace engine {
class Engine;
}

namespace engine::audio {

// Adds the per-frame work to the engine: sources forget clips that have played out.
void InstallSystems(Engine& engine);

AudioOutput& Output();
// Replaces the output (null: back to the default recorder). The live sources' channels are
// opened on the new output; what was playing is not restarted there.
void SetOutput(std::shared_ptr<AudioOutput> output);
// The output when it is a recorder, else null.
AudioRecorder* Recorder();

// Back to the default output with an empty recording (a new engine or test).
void Reset();

}  // namespace engine::audio
