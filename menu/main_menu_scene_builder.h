#pragma once
// The main-menu scene, "Zarvo Main Menu": its camera and background, the header, the level
// grid with its cells, the menu controls, the panels over the menu, the title banner (made
// once for the whole run), the dialog service, the event bus and the controller with its
// screen and grid adapter.
namespace engine {
class Scene;
}

inline constexpr const char* kMainMenuSceneName = "Zarvo Main Menu";
// The older menu scene, entered directly: the same screen, signed in by its own controller,
// with the panel switch (MenuManager) over the settings canvas.
inline constexpr const char* kOlderMainMenuSceneName = "Main Menu";

void BuildMainMenuScene(engine::Scene& scene);
void BuildOlderMainMenuScene(engine::Scene& scene);
