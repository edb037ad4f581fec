#pragma once
// The menu background kept across scenes: one of its background objects is on, chosen by
// the settings' background type; other scenes fade its canvas or point it at their camera.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

#include <memory>
#include <vector>

class BackGroundControl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> BackGroundControlCanvas;
    std::vector<std::weak_ptr<engine::Object>> Backgrounds{3};

    static inline engine::Ref<BackGroundControl> instance;
    static inline engine::Ref<engine::ui::Canvas> BackGroundControlCV;
    static inline engine::Ref<engine::ui::CanvasGroup> BackGroundControlCG;

    void Awake() override;
    void Start() override;

    // -1 keeps the settings' type; the object at that index is on, every other one off.
    void SetBackGround(int NewBackground);
    // Canvases draw over every camera here; kept for the scene controllers that pass theirs.
    static void SetCamera(engine::Object* /*camera*/) {}
    static void SetCanvas(bool enable, float Alpha);
    static void ResetClassState();

  private:
    void TakeCanvas();
};
