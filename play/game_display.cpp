#include "play/game_display.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/services/services.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/object.h"
#include "play/level_obj.h"

namespace {

void Show(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (!label)
        return;
    label->text = text;
    label->object()->SetActive(!text.empty());
}

}  // namespace

void GameDisplay::ShowSceneStart() {
    LevelSucceeded = false;
    TrackClickEnabled = false;
    Show(WellDoneText, "");
    Show(BonusText, "");
    if (ScoreLine)
        ScoreLine->object()->SetActive(true);
}

void GameDisplay::ShowGameReady(const levelobj& level, int HintsVersionNo) {
    // The title banner stands over the play screen's top line; it goes while the level plays.
    if (auto& hide = App::gameServices().TitleHide)
        hide();
    Show(MessageText, level.levelname);
    TrackClickEnabled = true;
    ShowHintsButtons(HintsVersionNo);
    SetUpScreenOrientation(level);
    // The iris closed over the menu (or over the last level of a chain) opens on the level.
    if (IrisTransition* iris = IrisTransition::instance.get())
        iris->OpenRingsTransition();
}

void GameDisplay::LevelSuccess() {
    LevelSucceeded = true;
    TrackClickEnabled = false;
    StartRoutine(iLevelSuccess());
}

engine::Routine GameDisplay::iLevelSuccess() {
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    co_await engine::Seconds(0.2);
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
    co_await engine::Seconds(3);
    EventManager::TriggerEvent(EventManager::LEVELCLOSE);
}

void GameDisplay::ShowWellDone() {
    Show(WellDoneText, "Well Done!");
}

void GameDisplay::HideWellDone() {
    Show(WellDoneText, "");
}

void GameDisplay::ShowBonusText(const std::string& text) {
    Show(BonusText, text);
}

engine::Routine GameDisplay::iCloseGame() {
    EventManager::TriggerEvent(EventManager::LEVELCLOSE);
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
    IrisTransition* iris = IrisTransition::instance.get();
    co_await engine::Seconds(iris ? iris->CloseRingInitPauseDuration : 0);
    HideWellDone();
}
