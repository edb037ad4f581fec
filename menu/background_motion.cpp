/*
 * Turns a drift direction a little each frame and steps the image along it, and copies a canvas
 * group's alpha to a graphic.
 */
#include "menu/background_motion.h"

#include "engine/core/time.h"

#include <cmath>
#include <numbers>

void MovingBackGroundImage::Update() {
    // At 3 degrees per second, a frame of 0.02 s turns 0.06 degrees.
    const double radians = RotationSpeed * engine::Time::deltaTime() * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians)),
                s = static_cast<float>(std::sin(radians));
    // Both new components are computed from the old vector before the assignment, so its length is
    // kept.
    startvector = {startvector.x * c - startvector.y * s, startvector.x * s + startvector.y * c,
                   startvector.z};
    auto& p = object()->transform.localPosition;
    p = {p.x + startvector.x * Speed, p.y + startvector.y * Speed, p.z + startvector.z * Speed};
}

void LinkSpriteAlpha::Start() {
    if (auto* canvas = LinkedCanvas.get())
        group_ = canvas->object()->GetComponent<engine::ui::CanvasGroup>();
    sprite_ = object()->GetComponent<engine::ui::Graphic>();
}

void LinkSpriteAlpha::Update() {
    auto* g = group_.get();
    auto* s = sprite_.get();
    if (g && s)
        s->color.a = g->alpha;
}
