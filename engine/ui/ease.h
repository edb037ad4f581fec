#pragma once
// Easing curves for tweens and view animations. Every curve maps 0 to 0 and 1 to 1;
// bounce, back and elastic curves leave 0..1 on the way. Default stands for the curve set
// with tween::SetDefaultEase (OutQuad unless changed), so screens that do not choose one
// agree with each other.
#include <string_view>

namespace engine::ui {

enum class Ease {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of t (clamped to 0..1). Default is resolved through DefaultEase().
float Evaluate(Ease ease, float t);

// The curve Default stands for. Never Default itself.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

// The curve's name as written in scene settings ("OutBounce"); Default when unknown.
Ease EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine::ui
