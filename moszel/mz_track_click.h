#pragma once
// The puzzle's pointer input on the grid's input surface: the jigsaw's press, drag and
// release (a tile in its place stays put; a drag starts once the pointer leaves a small
// still circle), and the traditional types' press that slides the tapped tile. The grid
// model enables exactly one of them for the game type; disabled, they ignore the events.
// MZTrackClick is the older component that does both by game type.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

class MZGridProperties;

class MZTrackClickJigsaw : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    bool beingDragged = false;
    engine::Clock::time_point StartClick{};
    engine::Ref<MZGridProperties> GRP;
    float StationaryDistancePxls = 0.005f;  // of the screen diagonal
    bool CorrectTilesStuck = true;
    engine::Vec2 StartClickPos{0, 0};
    bool CanDrag = true;
    bool WasFirstClickPanelCorrect = false;
    float StationaryTimeSecs = 0.5f;  // held still this long: the correct tiles show
    bool AllowShowCorrectTiles = true;

    bool HandlesDrag() const override { return true; }
    void Update() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;
    void Start() override;

    bool ClickStationary(engine::Vec2 pointer) const;
    void StartPanelDrag(engine::Vec2 pointer);
    void CheckShowCorrectTiles(engine::Vec2 pointer, bool OnCorrectTile);

  private:
    MZGridProperties* Grid();
    bool pressed_ = false;
    engine::Vec2 lastPointer_{0, 0};
};

class MZTrackClickTradEasy : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<MZGridProperties> GRP;

    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void Start() override;
};

class MZTrackClick : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    bool beingDragged = false;
    engine::Ref<MZGridProperties> GRP;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    // Ends a running drag wherever the pointer is released, inside the video or not.
    void OnPointerUp(const engine::ui::PointerEventData& e) override;
    void Start() override;
};
