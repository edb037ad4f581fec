#pragma once
// The single-tap magnifier button: each press zooms the picture one step further (the
// settings' steps), and the press after the last step zooms back out through
// "LEVELCLOSEUNZOOM". Its icon shows plus while a further step is left, minus on the last.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/ui/image.h"

#include <string>

class TrackClick;
class GameDisplay;

class GameSngMagClick : public engine::Behaviour {
  public:
    std::string SngMagPlus = "SngMagPlus", SngMagMinus = "SngMagMinus";
    engine::Ref<engine::ui::Image> ButtonIcon;
    engine::Ref<TrackClick> TC;
    engine::Ref<GameDisplay> GD;
    static inline int CurrentZoomNumber = engine::ClassWide(CurrentZoomNumber, 0);

    void SngMagButtonClick();
    void SetSprite();
    void ZoomOut();
    void ResetSngMag();

    void Start() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};
