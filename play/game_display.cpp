#include "play/game_display.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/player/user_settings.h"
#include "core/services/services.h"
#include "core/settings/current_settings.h"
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

void GameDisplay::EnableTrackClick(bool enable) {
    TrackClickEnabled = enable;
    if (ClickCanvas)
        ClickCanvas->SetActive(enable);
}

void GameDisplay::ShowSceneStart() {
    LevelSucceeded = false;
    EnableTrackClick(false);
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
    EnableTrackClick(true);
    ShowHintsButtons(HintsVersionNo);
    SetUpScreenOrientation(level);
    // The iris closed over the menu (or over the last level of a chain) opens on the level;
    // the play screen's panels come with it.
    if (IrisTransition* iris = IrisTransition::instance.get())
        iris->OpenRingsTransition();
    ShowGameStart(level);
}

void GameDisplay::ShowGameStart(const levelobj& level) {
    for (auto* view : {GameStartScore.get(), SpritePanel.get(), GameStartLights.get()})
        if (view) {
            view->object()->SetActive(true);
            view->Show();
        }
    SetWellDoneText(level);
    CurrentLightsOn = true;
    if (LightsOn) {
        LightsOn->object()->SetActive(true);
        LightsOn->InstantShow();
    }
    const CurrentSettings* csi = App::CSI.get();
    const bool useGlass = App::US && App::US->UC.UseMagGlass;
    if (LTLightSwitch)
        LTLightSwitch->SetActive(csi && csi->ShowLightsOnOff);
    if (LTLightSwitchOff)
        LTLightSwitchOff->SetActive(csi && csi->ShowLightsOnOff);
    for (engine::Object* glass : {MagnGlassLO, MagnGlassLF})
        if (glass)
            glass->SetActive(useGlass && csi && csi->ShowMagGlassClick);
    if (SngClickMag)
        SngClickMag->SetActive(!useGlass && !(csi && csi->DisableSngClckMag));
}

void GameDisplay::LevelSuccess() {
    LevelSucceeded = true;
    EnableTrackClick(false);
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

void GameDisplay::SetWellDoneText(const levelobj& level) {
    const CurrentSettings* csi = App::CSI.get();
    if (level.orientation == "P")
        wellDoneText_ = csi ? csi->WellDonetextPort : "Well\nDone!!";
    else
        wellDoneText_ = csi ? csi->WellDonetext : "Well Done!!";
}

void GameDisplay::ShowWellDone() {
    WellDoneShown = true;
    Show(WellDoneText, wellDoneText_);
}

void GameDisplay::HideWellDone() {
    // Never shown: nothing to hide.
    if (!WellDoneShown)
        return;
    WellDoneShown = false;
    Show(WellDoneText, "");
}

void GameDisplay::ShowBonusText(const std::string& text) {
    Show(BonusText, text);
}

void GameDisplay::ShowBonus(std::string Message) {
    if (Message.empty())
        Message = App::CSI ? App::CSI->Bonustext : "Bonus!!";
    ShowBonusText(Message);
}

void GameDisplay::ShowDevPanel() {
    if (DevPanel) {
        DevPanel->object()->SetActive(true);
        DevPanel->Show();
    }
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

void GameDisplay::ShowLights(bool On) {
    CurrentLightsOn = On;
    StopRoutine(lightsRoutine_);
    lightsRoutine_ = StartRoutine(LightsRoutine(On));
}

engine::Routine GameDisplay::LightsRoutine(bool On) {
    // One panel leaves, then the other comes: the score line goes with the lights.
    if (On) {
        if (LightsOff)
            LightsOff->Hide();
        if (ScoreLine)
            ScoreLine->object()->SetActive(true);
    } else {
        if (LightsOn)
            LightsOn->Hide();
        if (ScoreLine)
            ScoreLine->object()->SetActive(false);
    }
    co_await engine::Seconds(ChangeLightsTime);
    if (auto& panel = On ? LightsOn : LightsOff) {
        panel->object()->SetActive(true);
        panel->Show();
    }
}

void GameDisplay::TurnOnOffLightsCanvas(bool On) {
    if (On) {
        if (auto& panel = CurrentLightsOn ? LightsOn : LightsOff) {
            panel->object()->SetActive(true);
            panel->Show();
        }
        return;
    }
    for (auto* panel : {LightsOn.get(), LightsOff.get()})
        if (panel)
            panel->Hide();
}

void GameDisplay::TurnOnOffSngMagCanvas(bool On, bool ShowMagGlass) {
    if (On) {
        if (SngMag) {
            SngMag->object()->SetActive(true);
            SngMag->Show();
        }
        if (!ShowMagGlass && SngMagSetSprite)
            SngMagSetSprite();
        if (SngMagGGlassButton)
            SngMagGGlassButton->SetActive(ShowMagGlass);
        if (SngMagSetupObject)
            SngMagSetupObject->SetActive(!ShowMagGlass);
        return;
    }
    if (SngMag)
        SngMag->Hide();
    if (SngMagReset)
        SngMagReset();
}
