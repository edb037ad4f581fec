/*
 * Small independent components that act on their own object, through its transform, its label or
 * the log.
 */
#include "play/scene_decorations.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

void background::Update() {
    if (Rotate)
        object()->transform.localEulerAngles.z +=
            RotateAmount * static_cast<float>(engine::Time::deltaTime());
}

void hexagon::Start() {
    if (!Text)
        Text = object()->GetComponent<engine::ui::Label>();
    if (Text)
        Text->text = "start text";
}

void hexagon::Update() {
    const float step = moveSpeed * static_cast<float>(engine::Time::deltaTime());
    auto& p = object()->transform.localPosition;
    p.x += engine::Input::GetAxis("Horizontal") * step;
    p.z += engine::Input::GetAxis("Vertical") * step;
    // The counter goes up only on frames where a label is present.
    if (Text)
        Text->text = "counting" + std::to_string(++counter_);
}

void infotext::Start() {
    engine::Log::Info("infotext {} was started1!", object()->name());
}
