#include "play/game_display.h"

#include "core/app/event_manager.h"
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

void GameDisplay::ShowGameReady(const levelobj& level, int /*HintsVersionNo*/) {
    Show(MessageText, level.levelname);
    TrackClickEnabled = true;
}

void GameDisplay::LevelSuccess() {
    LevelSucceeded = true;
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
    co_await engine::NextFrame();
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
}
