#pragma once
// Switches a dialog canvas between a portrait and a landscape layout whenever the screen
// turns ("ORIENTCHANGE" on the event bus). Portrait screens whose diagonal reaches the
// settings' ShopDialogPortraitMaxSizeInches (large tablets) keep the landscape layout.
#include "core/screen/orient_scaler_values.h"
#include "engine/core/behaviour.h"

class CanvasOrientScaler : public engine::Behaviour {
  public:
    // The scaler and grid may be given here, so that the layout is applied when the
    // component wakes up (which happens as it is added).
    explicit CanvasOrientScaler(engine::ui::CanvasScaler* cs = nullptr,
                                engine::ui::GridLayout* glg = nullptr)
        : OSCGLG(glg), OSCCS(cs) {}

    OrientScalerValues PortraitOSC{800, 800, 0.5f, 538, 73.6f, 1};
    OrientScalerValues LandscapeOSC{800, 800, 0.5f, 907, 81, 1};
    // The dialog's grid layout and the canvas scaler; either may be unset.
    engine::Ref<engine::ui::GridLayout> OSCGLG;
    engine::Ref<engine::ui::CanvasScaler> OSCCS;

    // Listens to "ORIENTCHANGE" and applies the layout for the orientation now.
    void Awake() override;
    void OnDestroy() override;

    // Applies the value set for the current orientation and screen size.
    void OrientationChanged();
    void SetUpScreenOrientation(bool EnablePortrait);
};
