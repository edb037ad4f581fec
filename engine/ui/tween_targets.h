#pragma once
// Tweens of interface elements and objects. Each is linked to its target: it ends quietly
// (no callbacks) when the target is destroyed.
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

#include <string>

namespace engine::ui {

enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

namespace tween {

// The object's local scale.
Tween Scale(Object* object, Vec3 to, double duration);
Tween Scale(Object* object, float uniform, double duration);
// The object's local position.
Tween Move(Object* object, Vec3 to, double duration);
Tween AnchorPos(RectTransform* rect, Vec2 to, double duration);
Tween AnchorPosY(RectTransform* rect, float to, double duration);
// A graphic's colour, or only its alpha.
Tween Tint(Graphic* graphic, Color to, double duration);
Tween Fade(Graphic* graphic, float alpha, double duration);
Tween Fade(CanvasGroup* group, float alpha, double duration);
Tween Fill(Image* image, float amount, double duration);
// The label's text turns into `to` from the start: the first characters become the new
// text as the tween goes on, the rest shows the old text (None) or random characters of
// the mode's set (scramble). scrambleChars are used in ScrambleMode::Custom only, as the
// game's tweening kit does. With richText, tags of the new text appear whole.
Tween Text(Label* label, std::string to, double duration, bool richText = true,
           ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});

}  // namespace tween
}  // namespace engine::ui
