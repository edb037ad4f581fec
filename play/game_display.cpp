/*
 * Carries the play scene's display from loading through play to success or leaving. ShowSceneStart
 * resets it for a level, ShowGameReady stores the level and opens the iris, and ShowGameStart
 * brings in the play panels, at once if there is no iris. LevelSuccess and iCloseGame are the two
 * ways out; both raise the close and unzoom events and hide the panels. The timed steps are
 * routines, and the handles kept for the lights and the bonus let a newer request replace a
 * pending one.
 */
#include "play/game_display.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/player/user_settings.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/services/services.h"
#include "core/settings/current_settings.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/object.h"
#include "play/level_obj.h"

namespace {

// An empty text also switches the label's object off, so passing "" is how labels are hidden here.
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

void GameDisplay::Start() {
    // Every element in its hidden state: they come as the level loads and plays.
    for (auto* view :
         {ExitButton.get(), DevPanel.get(), GameStartLights.get(), GameStartScore.get(),
          SpritePanel.get(), LightsOn.get(), LightsOff.get(), SngMag.get(), Bonus.get()})
        if (view)
            view->InstantHide();
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
    EnableTrackClick(false);
    // Registered once even if Start runs again. The callback holds a plain this, so OnDestroy has
    // to remove it before the display goes. Its empty message selects the settings' bonus text.
    if (!bonusListening_)
        bonusListening_ = ScreenResolutionChged::AddBonusEvent(this, [this] { ShowBonus(""); });
}

void GameDisplay::OnDestroy() {
    if (bonusListening_)
        ScreenResolutionChged::RemoveBonusEvent(this);
    bonusListening_ = false;
}

void GameDisplay::ShowSceneStart() {
    LevelSucceeded = false;
    // Must be cleared for the new level: iCloseGame leaves it set, and ShowGameStart would then
    // return without showing the panels.
    closing_ = false;
    EnableTrackClick(false);
    Show(WellDoneText, "");
    if (ExitButton) {
        ExitButton->object()->SetActive(true);
        ExitButton->Show();
    }
}

void GameDisplay::ShowGameReady(const levelobj& olevel, int iHintsVersionNo) {
    // A copy, because ShowGameStart reads the level only when the iris has opened, when the
    // caller's object may be gone.
    GameLevel = std::make_shared<levelobj>(olevel);
    GameHintsVersionNo = iHintsVersionNo;
    if (ExitButton)
        ExitButton->Hide();
    // The level's name stands over the picture while the iris opens on it.
    Show(MessageText, olevel.levelname);
    EnableTrackClick(true);
    // The iris closed over the menu (or over the last level of a chain) opens on the level;
    // the play screen's panels come when it is open.
    if (IrisTransition* iris = IrisTransition::instance.get()) {
        // The display can be destroyed while the rings are opening, so the callback tests a Ref
        // first.
        engine::Ref<GameDisplay> self(this);
        iris->OpenRingsTransition([self] {
            if (GameDisplay* d = self.get())
                d->ShowGameStart();
        });
        return;
    }
    ShowGameStart();
}

void GameDisplay::ShowGameStart() {
    // A level left while the iris was still opening on it stays closed.
    if (closing_)
        return;
    if (ScoreLine)
        ScoreLine->object()->SetActive(true);
    for (auto* view : {GameStartScore.get(), SpritePanel.get()})
        if (view) {
            view->object()->SetActive(true);
            view->Show();
        }
    CurrentLightsOn = true;
    if (LightsCanvasesOn)
        LightsCanvasesOn();
    if (LightsOn) {
        LightsOn->object()->SetActive(true);
        LightsOn->InstantShow();
    }
    if (GameStartLights) {
        GameStartLights->object()->SetActive(true);
        GameStartLights->Show();
    }
    // Stands in when no level was given, so the calls below still have one to read.
    const levelobj blank("", "");
    const levelobj& lv = GameLevel ? *GameLevel : blank;
    ShowHintsButtons(GameHintsVersionNo);
    SetWellDoneText(lv);
    const CurrentSettings* csi = App::CSI.get();
    // The player's choice picks the magnifier: glass buttons when set, the single-tap button when
    // not. With the glass chosen but ShowMagGlassClick off, neither appears.
    const bool useGlass = App::US && App::US->UC.UseMagGlass;
    if (LTLightSwitch)
        LTLightSwitch->SetActive(csi && csi->ShowLightsOnOff);
    if (LTLightSwitchOff)
        LTLightSwitchOff->SetActive(csi && csi->ShowLightsOnOff);
    for (engine::Object* glass : {MagnGlassLO, MagnGlassLF})
        if (glass)
            glass->SetActive(useGlass && csi && csi->ShowMagGlassClick);
    // Missing settings leave this button visible, unlike the lights switch and the glass buttons,
    // which need settings to show.
    if (SngClickMag)
        SngClickMag->SetActive(!useGlass && !(csi && csi->DisableSngClckMag));
    SetUpScreenOrientation(lv);
    // The title banner and the level's name stand over the play screen's top line and the
    // picture; they go while the level plays.
    Show(MessageText, "");
    if (auto& hide = App::gameServices().TitleHide)
        hide();
}

void GameDisplay::LevelSuccess() {
    LevelSucceeded = true;
    EnableTrackClick(false);
    StartRoutine(iLevelSuccess());
}

// The score line goes 0.2 seconds after the panels start to hide, and the close event follows 3
// seconds later, 3.2 in all.
engine::Routine GameDisplay::iLevelSuccess() {
    // The zoom ends first: leaving it would show the lights panel again.
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    // A lights change still waiting out its delay would otherwise show its panel after both were
    // hidden.
    StopRoutine(lightsRoutine_);
    for (auto* panel : {LightsOn.get(), LightsOff.get()})
        if (panel)
            panel->Hide();
    co_await engine::Seconds(0.2);
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
    co_await engine::Seconds(3);
    EventManager::TriggerEvent(EventManager::LEVELCLOSE);
}

// Only stores the text for ShowWellDone; without settings a built-in wording is used.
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
    if (Bonus) {
        Bonus->object()->SetActive(true);
        Bonus->Show();
    }
    // Restarts the hide timer, so a later bonus gets its full time: with BonusShowTime 2, messages
    // at 0 and 1.5 seconds hide at 3.5, not at 2.
    StopRoutine(bonusRoutine_);
    bonusRoutine_ = StartRoutine(HideBonusAfter(BonusShowTime));
}

engine::Routine GameDisplay::HideBonusAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (Bonus)
        Bonus->Hide();
    else
        Show(BonusText, "");
}

void GameDisplay::ShowDevPanel() {
    if (DevPanel) {
        DevPanel->object()->SetActive(true);
        DevPanel->Show();
    }
}

engine::Routine GameDisplay::iCloseGame() {
    // Set ahead of the waits so that an iris callback arriving during the close finds it and does
    // not start play.
    closing_ = true;
    EventManager::TriggerEvent(EventManager::LEVELCLOSE);
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    StopRoutine(lightsRoutine_);
    // Hidden after the unzoom event, since leaving the zoom can bring a lights panel back.
    for (auto* panel : {LightsOn.get(), LightsOff.get()})
        if (panel)
            panel->Hide();
    if (ScoreLine)
        ScoreLine->object()->SetActive(false);
    IrisTransition* iris = IrisTransition::instance.get();
    // The waits follow the iris's own timings and are zero without one. The well-done text goes
    // after the pause, the title returns a third of the ring time later: 0.5 seconds for a ring of
    // 1.5.
    const float pause = iris ? iris->CloseRingInitPauseDuration : 0;
    const float ring = iris ? iris->RingtransitionDuration : 0;
    co_await engine::Seconds(pause);
    HideWellDone();
    co_await engine::Seconds(ring / 3);
    // Over the closed iris the title comes back for the menu.
    if (auto& show = App::gameServices().TitleShow)
        show();
}

void GameDisplay::ShowLights(bool On) {
    // Recorded before the delay, so TurnOnOffLightsCanvas already picks the new look while the
    // panels are changing. Stopping the old routine lets the last of several quick switches win.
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
        // Switching on restores just the panel of the current look, while switching off hides
        // both, as either may be showing. The score line is left alone.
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
        // The glass button and the single-tap object are alternatives: ShowMagGlass turns one on
        // and the other off. It has no effect when On is false.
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
