/*
 * Turns the engine's orientation notifications into a shared two-way value and two bus events, and
 * sets which sides the device may rotate to. The value is refreshed before the events go out,
 * since listeners read it in their handlers. The rotation setters leave that value alone; it
 * changes when the engine next reports a turn.
 */
#include "core/screen/kw_screen_orientation.h"

#include "core/app/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/orientation.h"

void KWScreenOrientationManager::Awake() {
    // The handler ignores the orientation it is given, as the update reads the engine's current
    // one. It captures this, so it has to be removed before the component goes.
    changedToken_ = engine::Orientation::Changed().Add(
        [this](engine::ScreenOrientation) { ScreenOrientationChanged(); });
    bound_ = true;
}

void KWScreenOrientationManager::OnDestroy() {
    // Without an Awake the token is still its initial 0 and belongs to no subscription made here.
    if (bound_)
        engine::Orientation::Changed().Remove(changedToken_);
    bound_ = false;
}

void KWScreenOrientationManager::ScreenOrientationChanged() {
    engine::Log::Info("ScreenOrientationChanged");
    SetCurrentScreenOrientation();
    EventManager::TriggerEvent(EventManager::REDRAWGRID);
    EventManager::TriggerEvent(EventManager::ORIENTCHANGE);
}

KWScreenOrientation KWScreenOrientationManager::FromScreen(engine::ScreenOrientation o) {
    switch (o) {
        case engine::ScreenOrientation::LandscapeLeft:
        case engine::ScreenOrientation::LandscapeRight:
            return KWScreenOrientation::Landscape;
        case engine::ScreenOrientation::Portrait:
        case engine::ScreenOrientation::PortraitUpsideDown:
            return KWScreenOrientation::Portrait;
    }
    // Reached by a value outside the four cases above.
    return KWScreenOrientation::Unknown;
}

void KWScreenOrientationManager::SetCurrentScreenOrientation() {
    CurrentScreenOrientation = FromScreen(engine::Orientation::current());
}

void KWScreenOrientationManager::SetScreenRotation(bool Land, bool Port) {
    // The engine takes portrait, upside-down portrait, landscape left, landscape right, so Port
    // comes first although Land is the first parameter here.
    engine::Orientation::SetAutorotation(Port, Port, Land, Land);
}

void KWScreenOrientationManager::SetScreenFullRotation() {
    SetScreenRotation(true, true);
}

void KWScreenOrientationManager::ForceScreenRotationOnly(bool Landscape) {
    SetScreenRotation(Landscape, !Landscape);
}

void KWScreenOrientationManager::ForceSameScreenRotationOnly() {
    using engine::ScreenOrientation;
    // Read once, so that the four comparisons agree and at most one side is allowed.
    const ScreenOrientation now = engine::Orientation::current();
    engine::Orientation::SetAutorotation(
        now == ScreenOrientation::Portrait, now == ScreenOrientation::PortraitUpsideDown,
        now == ScreenOrientation::LandscapeLeft, now == ScreenOrientation::LandscapeRight);
}
