/*
 * Collects pointer positions frame by frame and looks for a closed loop in them. Sample adds at
 * most one point per frame, and Test then measures the whole path again, so a circle is recognised
 * while the pointer is still down. Restart drops the path and the circle count together; clearing
 * the path alone keeps the count.
 */
#include "devtools/gesture_control.h"

#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/player/user_settings.h"
#include "engine/core/device.h"
#include "engine/core/input.h"

#include <cmath>

namespace {

constexpr float kMinStep = 10;  // pixels between two samples
constexpr std::size_t kMinPoints = 10;

float Length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

bool GestureControl::Allowed() {
    return (App::US && App::US->AllowSetupAccess) || engine::Device::isEditor();
}

void GestureControl::Update() {
    if (Allowed())
        UpdateCore();
}

void GestureControl::UpdateCore() {
    if (isGestureDone() && Allowed())
        if (auto* dd = engine::FindFirst<DialogDisplay>())
            dd->ShowDevInfoOptionsDialog();
}

bool GestureControl::isGestureDone() {
    Sample();
    return Test();
}

void GestureControl::Restart() {
    gestureDetector.clear();
    gestureCount = 0;
}

void GestureControl::Sample() {
    using engine::Input;
    bool taken = false;
    engine::Vec2 p;
    if (engine::Device::isMobile()) {
        // No finger, or a second one, drops the circles counted so far as well as the path.
        if (Input::touchCount() != 1) {
            Restart();
            return;
        }
        const engine::Touch t = Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            gestureDetector.clear();
            return;
        }
        if (t.phase == engine::TouchPhase::Moved) {
            p = t.position;
            taken = true;
        }
    } else {
        if (Input::GetMouseButtonUp(0)) {
            Restart();
            return;
        }
        if (Input::GetMouseButton(0)) {
            p = Input::mousePosition();
            taken = true;
        }
    }
    // The empty check comes first because back() needs an element; the first point is taken
    // whatever its position.
    if (taken && (gestureDetector.empty() || Length({p.x - gestureDetector.back().x,
                                                     p.y - gestureDetector.back().y}) > kMinStep))
        gestureDetector.push_back(p);
}

bool GestureControl::Test() {
    if (gestureDetector.size() < kMinPoints)
        return false;
    gestureSum = {0, 0};
    gestureLength = 0;
    // A zero start makes the first dot product 0, so the first segment cannot count as a reversal.
    engine::Vec2 prev{0, 0};
    // The segment into the newest point takes no part.
    for (std::size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
        const engine::Vec2 d{gestureDetector[i + 1].x - gestureDetector[i].x,
                             gestureDetector[i + 1].y - gestureDetector[i].y};
        gestureSum = {gestureSum.x + d.x, gestureSum.y + d.y};
        gestureLength += Length(d);
        if (d.x * prev.x + d.y * prev.y < 0) {
            Restart();
            return false;
        }
        prev = d;
    }
    // On a 1920 by 1080 screen the span is 3000: the path must be longer than 750 pixels and its
    // net displacement shorter than 375.
    const int span = engine::Screen::width() + engine::Screen::height();
    if (gestureLength > static_cast<float>(span / 4) &&
        Length(gestureSum) < static_cast<float>(span / 8)) {
        // The count stays, so when several circles are asked for, the next one begins with an
        // empty path.
        gestureDetector.clear();
        ++gestureCount;
        return gestureCount >= numOfCircleToShow;
    }
    return false;
}
