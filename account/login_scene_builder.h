#pragma once
// Builds the sign-in scene "Initial Login": its camera and background, the connection
// canvas with the start-up exit element ("StartUpExit", whose button "StartUpExitButton"
// leaves the application), the dialog service, the scene's LoginUpdate and its
// LoginSceneDisplay. The persistent overlays (iris, circles, connecting panel, music) come
// from the boot scene.
namespace engine {
class Scene;
}

inline constexpr const char* kLoginSceneName = "Initial Login";

void BuildLoginScene(engine::Scene& scene);
