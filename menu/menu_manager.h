#pragma once
// The older main-menu controller's switch between its panels (loading, levels, settings):
// a change closes the panel in view and opens the new one a moment later, fading the
// settings canvas.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"

#include <functional>
#include <string_view>

enum class eMenuList {
    NotSet = 0,
    Loading = 1,
    Levels = 2,
    ChangeLevelsx = 3,
    Setup = 4,
    Loginx = 5
};
std::string_view eMenuListName(eMenuList item);

class MenuManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> SetupCanvas;
    // The sign-in badge's refresh when the levels open; empty without a badge.
    std::function<void()> LoginRequiredObj;
    eMenuList CurrentMenuItem = eMenuList::NotSet;
    float FastFadeSecs = 0.1f;
    // Between closing one item and opening the next.
    static constexpr float kChangeGapSecs = 0.211f;

    void Start() override;

    void SetCanvas(engine::ui::Canvas* canvas, bool enable, float Alpha);
    void EnableAllMainMenuCanvas(bool enable);
    float FastFade(float FadeVal) const;
    void ChangeMenuItem(eMenuList NewMenuItem);
    void CloseMenuItem(eMenuList item);
    void OpenMenuItem(eMenuList item);
    void CloseGame(bool /*FastFade*/) { CurrentMenuItem = eMenuList::Loading; }

  private:
    engine::Routine ChangeRoutine(eMenuList previous, eMenuList next);
    void Fade(bool in, float secs);
};
