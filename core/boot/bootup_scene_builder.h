#pragma once
// The boot scene, the program's first: its camera, the persistent overlays (iris, logo
// circles, connecting panel) made for the whole run, the start-up configuration check, the
// controller (BootupScene) and a hidden message line for a start-up that cannot go on.
namespace engine {
class Scene;
}

inline constexpr const char* kBootupSceneName = "Bootup";

void BuildBootupScene(engine::Scene& scene);
