#pragma once
// Small behaviours of the menu's backgrounds: an image that drifts around a slow circle, and
// a picture that stays as transparent as a canvas.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

class MovingBackGroundImage : public engine::Behaviour {
  public:
    float Speed = 0.001f;     // distance per frame
    float RotationSpeed = 3;  // degrees per second
    engine::Vec3 startvector{1, 0, 0};
    engine::Vec3 startpos;

    void Start() override { startpos = object()->transform.localPosition; }
    void Update() override;
};

class LinkSpriteAlpha : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> LinkedCanvas;

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::ui::CanvasGroup> group_;
    engine::Ref<engine::ui::Graphic> sprite_;
};
