#pragma once
// The play scene's fixed interface as the controller shows it: the exit button while the
// level loads, the game ready (the iris opens on the level, and once it is open the score
// line, the lights panel and the buttons the settings allow), the developer panel, the
// well-done message at a success, the bonus message (a bonus find, "Loading Level" in a
// chain), whether the video takes taps, the lights looks, and the closing of the display
// when the level is left (the events "LEVELCLOSE" and "LEVELCLOSEUNZOOM", the panels and
// the score line hidden, the title shown again).
#include "engine/core/behaviour.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"

#include <functional>
#include <memory>
#include <string>

struct levelobj;

class GameDisplay : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> MessageText;
    engine::Ref<engine::ui::Label> WellDoneText;
    engine::Ref<engine::ui::Label> BonusText;
    engine::Ref<engine::ui::RectTransform> ScoreLine;
    // Shown while the level loads (it leaves the loading level), hidden when play starts.
    engine::Ref<engine::ui::UIView> ExitButton;
    // The bonus message's element (BonusText's object); it hides by itself after
    // BonusShowTime seconds.
    engine::Ref<engine::ui::UIView> Bonus;
    float BonusShowTime = 2;
    // The hints buttons of the lights-on and lights-off looks, and the hints canvas's scaler.
    engine::Ref<engine::Object> LNHints;
    engine::Ref<engine::Object> LOHints;
    engine::Ref<engine::ui::CanvasScaler> HintsCS;
    // Taps on the video are tested (off while loading, after an error and when leaving).
    bool TrackClickEnabled = false;
    bool LevelSucceeded = false;

    // Everything hidden, taps off, and the bonus message listening to bonus finds.
    void Start() override;
    void OnDestroy() override;

    void ShowSceneStart();
    // Hides the exit button, takes taps, and opens the iris on the level; the start of play
    // (ShowGameStart) follows when it is open.
    void ShowGameReady(const levelobj& level, int HintsVersionNo);
    void LevelSuccess();
    void ShowWellDone();
    void HideWellDone();
    void ShowBonusText(const std::string& text);
    // The click canvas (the tap surface's object) is on exactly while taps are taken.
    void EnableTrackClick(bool enable);
    engine::Object* ClickCanvas = nullptr;
    // Shown with their animation when play starts, when the scene has them.
    engine::Ref<engine::ui::UIView> GameStartLights, GameStartScore, SpritePanel, DevPanel;
    bool WellDoneShown = false;
    // The well-done text of the level's orientation ("P": the two-line one).
    void SetWellDoneText(const levelobj& level);
    // The bonus message; an empty one is the settings' bonus text.
    void ShowBonus(std::string Message);
    void ShowDevPanel();
    // The hints canvas laid out for the level's orientation ("P": portrait).
    void SetUpScreenOrientation(const levelobj& level);
    // Raises "LEVELCLOSE" and "LEVELCLOSEUNZOOM", hides the score line and then the
    // well-done message.
    engine::Routine iCloseGame();

    // The lights panels and the magnifier's canvas: hidden while the glass or the zoom is
    // on, the panel of the current look shown again after.
    engine::Ref<engine::ui::UIView> LightsOn, LightsOff;
    engine::Ref<engine::ui::UIView> SngMag;
    engine::Object* SngMagGGlassButton = nullptr;
    // The single-tap magnifier button's object, reset when its canvas hides.
    engine::Object* SngMagSetupObject = nullptr;
    std::function<void()> SngMagSetSprite, SngMagReset;
    // The panels' buttons: the glass (both looks), the lights switch, the single-tap
    // magnifier; shown by the settings and the player's choice when play starts.
    engine::Object* MagnGlassLO = nullptr;
    engine::Object* MagnGlassLF = nullptr;
    engine::Object* LTLightSwitch = nullptr;
    engine::Object* LTLightSwitchOff = nullptr;
    engine::Object* SngClickMag = nullptr;
    bool CurrentLightsOn = true;
    // Fades the lights-on look's canvases in (the lights switch's); play starts in that look.
    std::function<void()> LightsCanvasesOn;
    // The start of play: the score line, the lights-on panel and the buttons the settings
    // allow; the title banner goes.
    void ShowGameStart();
    // The level and its hint version, given at game ready.
    std::shared_ptr<levelobj> GameLevel;
    int GameHintsVersionNo = 0;
    float ChangeLightsTime = 0.4f;
    void ShowLights(bool On);
    void TurnOnOffLightsCanvas(bool On);
    void TurnOnOffSngMagCanvas(bool On, bool ShowMagGlass);

  private:
    // The hints buttons only for a level with hints, while the hints system is on.
    void ShowHintsButtons(int HintsVersionNo);
    // After a success: the zoom ends, the score line goes, then the markers hide.
    engine::Routine iLevelSuccess();
    engine::Routine LightsRoutine(bool On);
    engine::Routine HideBonusAfter(float seconds);
    engine::RoutineHandle lightsRoutine_;
    engine::RoutineHandle bonusRoutine_;
    bool bonusListening_ = false;
    bool closing_ = false;
    std::string wellDoneText_ = "Well Done!!";
};
