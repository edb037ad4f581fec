#pragma once
// The five-letter title banner kept across scenes: large while a level or game loads, small
// in the menu, hidden while a level plays. It can swap its letters for the player's total
// score (five digits) for five seconds, or show another five-letter text; every swap hides
// and shows the letters one after another.
#include "core/transitions/title_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "menu/title_idle_animation.h"

#include <array>
#include <string>

class ZarvoTitle : public engine::Behaviour {
  public:
    static constexpr int kLetters = 5;

    engine::Ref<engine::ui::RectTransform> TitlePanelGO;
    engine::Ref<engine::ui::UIView> TitlePanelUIE;
    std::array<engine::Ref<engine::ui::UIView>, kLetters> Surround{};
    std::array<engine::Ref<engine::ui::UIView>, kLetters> Letter{};
    engine::Ref<TitleManager> TitleMan;
    // The banner's idle animation, stopped while a panel is open over the menu.
    engine::Ref<TitleIdleAnimation> TitleAnim;
    // Seconds after the letters return before the idle animation plays again.
    static constexpr double kTitleAnimRestart = 1;

    static inline engine::Ref<ZarvoTitle> instance;
    // The banner shows the title text rather than the score.
    static inline bool ShowingZarvo = true;

    engine::Vec3 InitScaleSmallLand{0.5f, 0.5f, 0.5f};
    engine::Vec3 InitScaleSmallPort{0.5f, 0.5f, 0.5f};
    engine::Vec3 InitScaleLand{1, 1, 1};
    engine::Vec3 InitScalePort{1.5f, 1.5f, 1.5f};
    float ScaleDuration = 0.4f;
    engine::ui::Ease ZoomIn = engine::ui::Ease::InCirc;
    engine::ui::Ease ZoomOut = engine::ui::Ease::OutCirc;
    float PortLargeTopPos = -100;
    float PortSmallTopPos = 0;
    int Score = -1;
    std::string ZarvoText1 = "ZARVO";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The banner draws over every camera; kept for the scene controllers that pass theirs.
    void SetCamera(engine::Object* /*MainCamera*/) {}
    void ShowTitle();
    void HideTitle();
    void DisableTitle();
    void SetToLarge();
    void SetToSmall();
    void SwitchTitle();
    void SwitchToZarvo();
    // Title: five characters.
    void SwitchToOther(const std::string& Title);
    void HideLetters(bool InstLetters, bool InstSurround);
    void ShowLetters(bool InstLetters, bool InstSurround);
    void SetScore(int iScore) { Score = iScore; }
    // The running game's title.
    std::string TitleText() const;
    // "00000" + score, its last five characters.
    static std::string ScoreText(int score);

    static void ResetClassState();

  private:
    engine::Vec3 InitScale() const;
    engine::Vec3 InitScaleSmall() const;
    float TopOffset() const;
    void SetTopOffset(float top);
    void MoveTopPos(float top);
    engine::Routine LetterRoutine(std::string text);
    engine::Routine RestartTitleAnim();
    engine::RoutineHandle titleAnimRestart_;
    bool duplicate_ = false;
};
