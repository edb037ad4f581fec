/*
 * Picks one of two value sets from the current orientation and the screen's diagonal, and applies
 * it to the canvas scaler and grid, once on waking and again at each orientation event.
 */
#include "core/screen/canvas_orient_scaler.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/log.h"

void CanvasOrientScaler::Awake() {
    // Removing first keeps a repeated Awake from registering the handler twice.
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &CanvasOrientScaler::OrientationChanged);
    EventManager::StartListening(EventManager::ORIENTCHANGE, this,
                                 &CanvasOrientScaler::OrientationChanged);
    OrientationChanged();
}

void CanvasOrientScaler::OnDestroy() {
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &CanvasOrientScaler::OrientationChanged);
}

void CanvasOrientScaler::OrientationChanged() {
    // Unknown takes the landscape branch too. The size test is strict: with a limit of 7 inches, a
    // 6.5 inch portrait screen gets the portrait set and one of exactly 7 the landscape set.
    if (KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait)
        SetUpScreenOrientation(ZRF::X::ScreenDiameterInches() <
                               App::CSI->ShopDialogPortraitMaxSizeInches);
    else
        SetUpScreenOrientation(false);
}

void CanvasOrientScaler::SetUpScreenOrientation(bool EnablePortrait) {
    engine::Log::Info(EnablePortrait ? "PortraitOSC" : "LandscapeOSC");
    (EnablePortrait ? PortraitOSC : LandscapeOSC).SetDetails(OSCCS.get(), OSCGLG.get());
}
