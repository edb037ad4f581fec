#pragma once
// Every facility with per-frame work (video clocks, sound, orientation, ...) added to an
// engine; the facilities' state of an earlier engine was reset when that engine ended. The
// program and the test harness both call this, so tests run the same frame as the game.
namespace engine {

class Engine;

void InstallDefaultSystems(Engine& engine);

}  // namespace engine
