// The play screen's panels: the lights switch between its two looks (the look survives the
// zoom), the buttons the settings show at the start of play, and the single-tap magnifier
// button's steps back to unzoomed.
#include "core/app/event_manager.h"
#include "core/player/user_settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "engine/ui/testing.h"
#include "engine/ui/view.h"
#include "play/game_display.h"
#include "play/game_sng_mag_click.h"
#include "play/lights_on_off.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/track_click.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

// A view that is still playing its hide counts as not shown, and so does a name that finds no
// view. The object must also be active together with all its parents.
bool Shown(const char* name) {
    auto* view = engine::ui::testing::FindComponent<engine::ui::UIView>(name, true);
    return view && view->object()->activeInHierarchy() && !view->isHidden() && !view->isHiding();
}

// Looks at the object's own switch only, so a button can be active here while a parent panel is
// off. A name that is not found gives false.
bool Active(const char* name) {
    engine::Object* o = engine::ui::testing::Find(name, true);
    return o && o->activeSelf();
}

// Follows one switch to lights off, a zoom in and out, and a switch back. After each change the
// clock runs on, because the panels change over time and not in the call itself.
TEST_F(PlayTaps, TheLightsSwitchChangesTheLookAndTheLookSurvivesTheZoom) {
    StartLevel();
    h.RunFrames(2);
    EXPECT_TRUE(Shown("LightsOn"));
    EXPECT_FALSE(Shown("LightsOff"));
    // The default settings: no lights switch, no glass buttons, the single-tap magnifier.
    EXPECT_FALSE(Active("LTLightSwitch"));
    EXPECT_FALSE(Active("MagnGlassLO"));
    EXPECT_TRUE(Active("SngClickMag"));

    auto* lights = engine::FindFirst<LightsOnOff>();
    ASSERT_NE(lights, nullptr);
    // At 0.2 s the old panel has gone and the new one is still to come; by 0.7 s in all the new
    // one is up. The score line is already off in the gap.
    lights->SwitchLights(false);
    h.RunFor(0.2);
    EXPECT_FALSE(Shown("LightsOn"));
    EXPECT_FALSE(Shown("LightsOff"));  // not before ChangeLightsTime
    EXPECT_FALSE(Active("ScoreLine"));
    h.RunFor(0.5);
    EXPECT_TRUE(Shown("LightsOff"));

    // Zoomed, both panels go; leaving the zoom brings back the lights-off look.
    auto* taps = engine::FindFirst<TrackClick>();
    // Enters the zoom at step 1 directly, without pressing the button.
    taps->SetSngZoomClick(1);
    h.RunFor(0.5);
    EXPECT_FALSE(Shown("LightsOff"));
    // The zoom is left through the event, and the panel that returns must be the one chosen before
    // the zoom, not the lights-on default.
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    h.RunFor(0.5);
    EXPECT_TRUE(Shown("LightsOff"));
    EXPECT_FALSE(Shown("LightsOn"));

    lights->SwitchLights(true);
    h.RunFor(0.6);
    EXPECT_TRUE(Shown("LightsOn"));
    EXPECT_TRUE(Active("ScoreLine"));
}

TEST_F(PlayTaps, TheGlassAndLightsButtonsFollowTheSettingsAndThePlayersChoice) {
    // Both settings are changed before StartLevel so that the buttons are already right in the
    // first frames of play.
    App::CSI->ShowLightsOnOff = true;
    App::US->UC.UseMagGlass = true;
    StartLevel();
    h.RunFrames(2);
    EXPECT_TRUE(Active("LTLightSwitch"));
    EXPECT_TRUE(Active("MagnGlassLO"));
    EXPECT_TRUE(Active("MagnGlassLF"));
    EXPECT_FALSE(Active("SngClickMag"));
    // The glass's button opens it, and the lights panel goes while it is open.
    ASSERT_TRUE(engine::ui::testing::Press("MagnGlassLO"));
    // Long enough for the glass's opening pop to end, after which the panels can be checked at
    // rest.
    h.RunFor(0.6);
    EXPECT_TRUE(controller->MGC->useMagnifyingGlass);
    EXPECT_FALSE(Shown("LightsOn"));
    EXPECT_TRUE(Shown("SngMag"));
    // The panel is shared by both magnifiers: with the glass open it offers the glass's own button
    // in place of the single-tap one.
    EXPECT_TRUE(Active("SngMagGGlassButton"));
    EXPECT_FALSE(Active("SngMagSetup"));
    ASSERT_TRUE(engine::ui::testing::Press("SngMagGGlassButton"));
    h.RunFor(0.6);
    EXPECT_FALSE(controller->MGC->useMagnifyingGlass);
    EXPECT_TRUE(Shown("LightsOn"));
}

// Three presses make the full round: 1.5 times, 2.5 times, then unzoomed with the step number back
// at 0.
TEST_F(PlayTaps, TheSingleTapMagnifierStepsInAndAfterTheLastStepZoomsOut) {
    StartLevel();
    auto* taps = engine::FindFirst<TrackClick>();
    ASSERT_TRUE(engine::ui::testing::Press("SngClickMag"));
    h.RunFrames(2);
    EXPECT_TRUE(taps->IsZoomMode);
    EXPECT_FLOAT_EQ(taps->ZoomMagn, 1.5f);
    EXPECT_EQ(GameSngMagClick::CurrentZoomNumber, 1);
    EXPECT_TRUE(Active("SngMagSetup"));
    auto* icon =
        engine::ui::testing::FindComponent<engine::ui::Image>("SngMagSetup/ButtonIcon", true);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(engine::ui::testing::Press("SngMagSetup"));
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(taps->ZoomMagn, 2.5f);
    // At the last step the icon turns to minus, since the next press zooms out; leaving the zoom
    // restores the plus.
    EXPECT_EQ(icon->sprite, "SngMagMinus");
    ASSERT_TRUE(engine::ui::testing::Press("SngMagSetup"));
    h.RunFrames(2);
    EXPECT_FALSE(taps->IsZoomMode);
    EXPECT_EQ(GameSngMagClick::CurrentZoomNumber, 0);
    EXPECT_EQ(icon->sprite, "SngMagPlus");
    // The count is per zoom and not per step: two enlargements in one round still add 1 to each
    // counter.
    EXPECT_EQ(taps->MGLP->SngClckMagCount, 1);
    EXPECT_EQ(taps->MGLP->ZoomCount, 1);
}

}  // namespace
}  // namespace playscene

namespace playscene {
namespace {

TEST_F(PlayTaps, TapsCountOnlyWhileTheClickCanvasIsOn) {
    StartLevel();
    GameDisplay* display = scr::GD.get();
    ASSERT_NE(display, nullptr);
    // With the canvas off the tap must be dropped, not kept for later: the same tap after
    // switching it on brings the count to 1, not 2.
    display->EnableTrackClick(false);
    TapDifference(1, 0);
    EXPECT_EQ(Log().FoundTrackerCount, 0);
    display->EnableTrackClick(true);
    h.RunFrames(1);
    TapDifference(1, 0);
    EXPECT_EQ(Log().FoundTrackerCount, 1);
}

// Needs no level in play: a display with just its two labels is enough to check the message texts.
TEST(PlayMessages, WellDoneByOrientationBonusFromTheSettings) {
    engine::testing::Harness h;
    auto* canvas = engine::ui::CreateCanvas("GameCanvas")->object();
    auto* display = engine::Object::Create("Game")->AddComponent<GameDisplay>();
    display->WellDoneText = engine::ui::CreateLabel("WellDoneText", canvas, "");
    display->BonusText = engine::ui::CreateLabel("BonusText", canvas, "");
    h.RunFrames(1);
    // Hiding a message never shown leaves it alone.
    display->WellDoneText->text = "kept";
    display->HideWellDone();
    EXPECT_EQ(display->WellDoneText->text, "kept");

    levelobj portrait("", "");
    portrait.orientation = "P";
    // The text is picked from the level's orientation before the message is shown: "P" breaks it
    // over two lines, and a level left at its default orientation gets one line.
    display->SetWellDoneText(portrait);
    display->ShowWellDone();
    EXPECT_TRUE(display->WellDoneShown);
    EXPECT_EQ(display->WellDoneText->text, "Well\nDone!!");
    display->HideWellDone();
    EXPECT_FALSE(display->WellDoneShown);
    EXPECT_FALSE(display->WellDoneText->object()->activeSelf());
    levelobj landscape("", "");
    display->SetWellDoneText(landscape);
    display->ShowWellDone();
    EXPECT_EQ(display->WellDoneText->text, "Well Done!!");

    // An empty text falls back to the standard message; any other is shown as given, line break
    // included.
    display->ShowBonus("");
    EXPECT_EQ(display->BonusText->text, "Bonus!!");
    display->ShowBonus("Loading Level\nMore boxes");
    EXPECT_EQ(display->BonusText->text, "Loading Level\nMore boxes");
}

}  // namespace
}  // namespace playscene
