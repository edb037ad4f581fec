#pragma once
// The main menu's panel of the four ways to add a video to the video-grid game: a link from
// the clipboard, the gallery, the file browser and the camera. Each starts the video-grid
// scene with the matching load type. The panel shows (one frame after start) only with a
// main camera, the setting MZMainMenuAddVidButt on, and outside the spot-the-difference
// edition.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Scene;
}

class MoszelAddVid : public engine::Behaviour {
  public:
    engine::Object* AddOptionsPanel = nullptr;

    void Start() override;

    void OpenMoszelAddYouTube();
    void OpenMoszelAddGallery();
    void OpenMoszelAddFileBrowser();
    // The screen keeps its present orientation for the camera.
    void OpenMoszelWebCam();

  private:
    engine::Routine ShowWhenAllowed();
};

// The panel over the main menu, on a canvas of its own.
MoszelAddVid* AddMoszelAddVidPanel(engine::Scene& scene);
