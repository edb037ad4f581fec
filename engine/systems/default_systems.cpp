/*
 * Gives an engine its per-frame systems in a fixed order: orientation, sound, UI, then a video
 * tick fed with the frame's delta time.
 */
#include "engine/systems/default_systems.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/orientation.h"
#include "engine/core/time.h"
#include "engine/ui/systems.h"
#include "engine/video/video_player.h"

namespace engine {

void InstallDefaultSystems(Engine& engine) {
    InstallOrientationSystem(engine);
    audio::InstallSystems(engine);
    ui::InstallSystems(engine);
    engine.AddSystem([] { VideoPlayer::TickAll(Time::deltaTime()); });
}

}  // namespace engine
