#pragma once
// The screen orientation as the game's layouts see it (landscape or portrait), kept up to
// date by a manager component that tells the rest through the event bus when it changes,
// and the operations that choose which orientations the device may rotate to.
#include "engine/core/behaviour.h"
#include "engine/core/device.h"
#include "engine/core/event.h"

enum class KWScreenOrientation { Landscape = 0, Portrait = 1, Unknown = 2 };

class KWScreenOrientationManager : public engine::Behaviour {
  public:
    // Unknown until the first change of orientation is reported.
    static inline KWScreenOrientation CurrentScreenOrientation = KWScreenOrientation::Unknown;

    // Binds ScreenOrientationChanged to the engine's orientation-change notification for the
    // life of the component.
    void Awake() override;
    void OnDestroy() override;

    // Updates CurrentScreenOrientation, then raises "REDRAWGRID" and then "ORIENTCHANGE" on
    // the event bus, so that their listeners already see the new orientation.
    void ScreenOrientationChanged();
    // Copies the engine's orientation: either landscape side gives Landscape, either
    // portrait side Portrait.
    static void SetCurrentScreenOrientation();
    static KWScreenOrientation FromScreen(engine::ScreenOrientation o);

    // Allows auto-rotation to both landscape sides when Land, to both portrait sides when
    // Port.
    static void SetScreenRotation(bool Land, bool Port);
    static void SetScreenFullRotation();
    // Only landscape (true) or only portrait (false).
    static void ForceScreenRotationOnly(bool Landscape);
    // Only the orientation the screen has now, upside down or left/right included.
    static void ForceSameScreenRotationOnly();

  private:
    engine::EventToken changedToken_ = 0;
    bool bound_ = false;
};
