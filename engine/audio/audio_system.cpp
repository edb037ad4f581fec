/*
 * Holds the process-wide audio state: the current output, the default recorder, the live sources
 * and the last channel number. Sources join and leave the list from their constructor and
 * destructor, and the system added to the engine ticks them. The list holds plain pointers and
 * owns none of them.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/source_registry.h"
#include "engine/core/class_state.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace engine::audio {
namespace {

struct AudioState {
    std::shared_ptr<AudioRecorder> recorder = std::make_shared<AudioRecorder>();
    std::shared_ptr<AudioOutput> output = recorder;
    std::vector<AudioSource*> sources;
    int nextChannel = 0;
};

// Built on first use, so code running during static initialisation can reach it.
AudioState& S() {
    static AudioState s;
    return s;
}

}  // namespace

namespace detail {

void AddSource(AudioSource* source) {
    S().sources.push_back(source);
}

void RemoveSource(AudioSource* source) {
    std::erase(S().sources, source);
}

const std::vector<AudioSource*>& Sources() {
    return S().sources;
}

int NextChannel() {
    return ++S().nextChannel;
}

}  // namespace detail

void InstallSystems(Engine& engine) {
    engine.AddSystem([] {
        // Ticking never adds or removes sources, but work on a copy all the same.
        auto sources = S().sources;
        for (auto* s : sources)
            s->Tick();
    });
}

AudioOutput& Output() {
    return *S().output;
}

void SetOutput(std::shared_ptr<AudioOutput> output) {
    auto& s = S();
    // A source with no object yet is skipped below; its OnAttached opens the channel later.
    s.output = output ? std::move(output) : s.recorder;
    for (auto* source : s.sources)
        if (source->object())
            s.output->Open(source->channel(), source->object()->name());
}

AudioRecorder* Recorder() {
    return dynamic_cast<AudioRecorder*>(S().output.get());
}

// Live sources and the channel counter are kept, so ids are not handed out twice.
void Reset() {
    SetOutput(nullptr);
    S().recorder->Clear();
}

namespace {
const bool registered = ClassState::Register(&Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine::audio
