// The play display in the running scene on the virtual clock: the bonus message of a bonus
// find, the exit button while the level loads and the user's cancel it records, the
// developer panel once the video is ready, the start of play after the iris has opened, the
// title and the panels going when the level closes, the lights' canvases fading, and the
// magnifying glass dragged by its lens with the pointer.
#include "core/app/event_manager.h"
#include "core/player/user_settings.h"
#include "core/services/services.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/testing.h"
#include "engine/ui/view.h"
#include "play/game_display.h"
#include "play/lights_on_off.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/magn_glass_handles.h"
#include "play/magnifier_shader_control.h"
#include "play/track_click.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

namespace uit = engine::ui::testing;

bool Shown(const char* name) {
    auto* view = uit::FindComponent<engine::ui::UIView>(name, true);
    return view && view->object()->activeInHierarchy() && !view->isHidden() && !view->isHiding();
}

bool Active(const char* name) {
    engine::Object* o = uit::Find(name, true);
    return o && o->activeInHierarchy();
}

std::string TextOf(const char* name) {
    auto* label = uit::FindComponent<engine::ui::Label>(name, true);
    return label ? label->text : "<none>";
}

TEST_F(PlayTaps, ABonusFindShowsTheSettingsBonusTextAndItHidesAgain) {
    App::CSI->Bonustext = "Extra!!";
    StartLevel();
    // A plain find shows no bonus message.
    TapDifference(1, 0);
    ASSERT_EQ(Log().FoundTrackerCount, 1);
    EXPECT_FALSE(Shown("BonusText"));
    // Difference 2 is the level's bonus.
    TapDifference(2, 0);
    ASSERT_EQ(Log().FoundBonusCount, 1);
    h.RunFrames(1);
    EXPECT_TRUE(Shown("BonusText"));
    EXPECT_EQ(TextOf("BonusText"), "Extra!!");
    h.RunFor(1);
    EXPECT_TRUE(Shown("BonusText")) << "still showing one second after the find";
    h.RunFor(1.5);
    EXPECT_FALSE(Active("BonusText")) << "gone by itself";
}

TEST_F(PlayTaps, TheExitButtonShowsWhileTheLevelLoadsAndItsPressIsAUserCancel) {
    StartLoadThatHangs();
    ASSERT_EQ(controller->Initialised, GMProgressStatus::WaitingforLoadLevel);
    EXPECT_TRUE(Shown("ExitButton"));
    EXPECT_FALSE(Active("ScoreLine")) << "the score line comes when play starts";
    ASSERT_TRUE(uit::Press("ExitButton"));
    ASSERT_TRUE(InMenu());
    store->SetHang(false);
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::UserLoadCanceled);
    const auto records = Errors("Level Start Error");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Object["EventType"], "User Cancel");
    EXPECT_TRUE(std::string(records[0].Object["EventDesc"]).ends_with("s     -   BOXES-1"))
        << records[0].Object["EventDesc"];
    EXPECT_TRUE(db.WritesTo("PlayedGames").empty());
}

TEST_F(PlayTaps, TheExitButtonGoesWhenPlayStartsAndThenLeavesNothing) {
    StartLevel();
    h.RunFor(0.5);
    EXPECT_FALSE(Shown("ExitButton"));
    // Pressed all the same (a test reaching it), the playing level stays.
    controller->SceneLoadExit();
    h.RunFor(0.5);
    EXPECT_FALSE(scr::ExitingApplication);
    EXPECT_EQ(controller->Initialised, GMProgressStatus::Finished);
}

TEST_F(PlayTaps, TheDeveloperPanelShowsInDeveloperModeOnceTheVideoIsReady) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "developer mode" : "player");
        App::CSI->DevMode = dev;
        UseLocal();
        PutLevel(localRoot, 1);
        StartGame();
        ASSERT_TRUE(RunUntilStatus(GMProgressStatus::WaitingforVid));
        EXPECT_FALSE(Shown("DevPanel")) << "not before the video is ready";
        ASSERT_TRUE(Playing());
        h.RunFor(0.5);
        EXPECT_EQ(Shown("DevPanel"), dev);
        if (dev)
            EXPECT_FALSE(TextOf("FrameNumberText").empty());
        controller->ExitApp(false);
        ASSERT_TRUE(InMenu());
    }
}

TEST_F(PlayTaps, PlayStartsWhenTheIrisHasOpenedOnTheLevel) {
    int titleShown = 0, titleHidden = 0;
    App::gameServices().TitleShow = [&] { ++titleShown; };
    App::gameServices().TitleHide = [&] { ++titleHidden; };
    UseLocal();
    PutLevel(localRoot, 1);
    StartGame();
    // The iris closed over the level while it loads, as the menu leaves it.
    IrisTransition* iris = IrisTransition::instance.get();
    ASSERT_NE(iris, nullptr);
    iris->CloseIrisTransition(false, 0);
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    // Game ready: the exit button goes and taps count at once; the rest waits for the iris.
    EXPECT_TRUE(scr::GD->TrackClickEnabled);
    EXPECT_FALSE(Active("ScoreLine"));
    EXPECT_FALSE(Shown("LightsOn"));
    EXPECT_EQ(titleHidden, 0);
    ASSERT_EQ(iris->CurrStatus, UIEStatus::Opening);
    ASSERT_TRUE(h.RunUntil([&] { return iris->CurrStatus == UIEStatus::Open; }, 5));
    EXPECT_TRUE(Active("ScoreLine"));
    EXPECT_TRUE(Shown("LightsOn"));
    EXPECT_EQ(titleHidden, 1);
    EXPECT_FALSE(Active("MessageText")) << "the level's name goes with the title";

    // Leaving: the panels and the score line go at once, the title comes back after the
    // close's pause and a third of the ring time.
    controller->ExitApp(false);
    h.RunFrames(2);
    EXPECT_FALSE(Active("ScoreLine"));
    EXPECT_FALSE(Shown("LightsOn"));
    EXPECT_EQ(titleShown, 0);
    h.RunFor(iris->CloseRingInitPauseDuration + iris->RingtransitionDuration / 3 + 0.05);
    EXPECT_EQ(titleShown, 1);
    ASSERT_TRUE(InMenu());
}

TEST_F(PlayTaps, TheZoomKeepsTheScoreLineAndItsButtonShowsWhereItGoesAndZoomsOut) {
    StartLevel();
    h.RunFrames(2);
    auto* taps = engine::FindFirst<TrackClick>();
    ASSERT_NE(taps, nullptr);
    // The score line and the messages are drawn over the zoom, not enlarged by it.
    auto* texts = engine::ui::RootCanvasOf(uit::Find("ScoreLine", true));
    ASSERT_NE(texts, nullptr);
    EXPECT_GE(texts->sortingOrder, controller->MGC->MGShader->effect()->coversBelowOrder);
    auto* icon = uit::FindComponent<engine::ui::Image>("ButtonIcon", true);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(uit::Press("SngClickMag"));
    h.RunFor(0.5);
    ASSERT_TRUE(taps->IsZoomMode);
    EXPECT_TRUE(Active("ScoreLine"));
    EXPECT_FALSE(TextOf("GameTimeText").empty());
    EXPECT_TRUE(Shown("SngMag"));
    EXPECT_EQ(icon->sprite, "SngMagPlus");
    EXPECT_GT(icon->color.a, 0.5f);
    ASSERT_TRUE(uit::Press("SngMagSetup"));
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(taps->ZoomMagn, 2.5f);
    EXPECT_EQ(icon->sprite, "SngMagMinus") << "the next press zooms out";
    // With the pointer, the last step zooms out.
    ASSERT_TRUE(uit::Press("SngMagSetup"));
    h.RunFor(0.5);
    EXPECT_FALSE(taps->IsZoomMode);
    EXPECT_FALSE(Shown("SngMag"));
    EXPECT_TRUE(Shown("LightsOn"));
}

float Alpha(engine::Object* o) {
    auto* group = o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return group && o->activeInHierarchy() ? group->alpha : 0;
}

TEST_F(PlayTaps, TheLightsSwitchFadesTheLooksCanvases) {
    App::CSI->ShowLightsOnOff = true;
    StartLevel();
    h.RunFor(0.5);
    auto* lights = engine::FindFirst<LightsOnOff>();
    ASSERT_NE(lights, nullptr);
    engine::Object* on = lights->LightsOnCanvas->object();
    engine::Object* off = lights->LightsOffCanvas->object();
    engine::Object* controls = lights->ControlsCanvas->object();
    EXPECT_FLOAT_EQ(Alpha(on), 1);
    EXPECT_FLOAT_EQ(Alpha(controls), 1);
    EXPECT_FALSE(off->activeSelf()) << "the lights-off look faded out at the start of play";

    ASSERT_TRUE(uit::Press("LTLightSwitch"));  // lights off
    h.RunFrames(2);
    EXPECT_GT(Alpha(off), 0);
    EXPECT_LT(Alpha(off), 1) << "fading, over 0.1 s with the fast fade";
    h.RunFor(0.7);
    EXPECT_FLOAT_EQ(Alpha(off), 1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(Shown("LightsOff"));

    // The lights-on look, on the slow fade (0.5 s).
    App::CSI->FastFade = false;
    ASSERT_TRUE(uit::Press("LTLightSwitchOff"));
    h.RunFor(0.25);
    EXPECT_GT(Alpha(on), 0.3f);
    EXPECT_LT(Alpha(on), 0.7f);
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(Alpha(on), 1);
    EXPECT_FLOAT_EQ(Alpha(controls), 1);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(Shown("LightsOn"));
}

TEST_F(PlayTaps, TheGlassIsDraggedByItsLensWithThePointerAndShowsItsRingAndHandles) {
    App::US->UC.UseMagGlass = true;
    App::CSI->ShowMagGlassClick = true;
    StartLevel();
    h.RunFrames(2);
    ASSERT_TRUE(uit::Press("MagnGlassLO"));
    h.RunFor(0.6);
    MagnGlassControl* mgc = controller->MGC.get();
    ASSERT_TRUE(mgc->useMagnifyingGlass);
    // The ring and both handles are drawn from the content's pictures.
    for (const char* part : {"MagnifyGlassSurround", "MagSizeHandle", "RotationPanel"}) {
        auto* image = uit::FindComponent<engine::ui::Image>(part);
        ASSERT_NE(image, nullptr) << part;
        EXPECT_TRUE(image->object()->activeInHierarchy()) << part;
        EXPECT_FALSE(image->sprite.empty()) << part;
        EXPECT_GT(image->color.a, 0.5f) << part;
    }
    const engine::Vec2 start{mgc->MgGlProp->m_MouseX, mgc->MgGlProp->m_MouseY};
    const int found = Log().FoundTrackerCount;
    engine::Input::PointerDown(0, start);
    h.RunFrames(1);
    for (int i = 1; i <= 6; ++i) {
        engine::Input::PointerMove(0, start + engine::Vec2{10.f * i, -5.f * i});
        h.RunFrames(1);
    }
    engine::Input::PointerUp(0, start + engine::Vec2{60, -30});
    h.RunFrames(2);
    EXPECT_NEAR(mgc->MgGlProp->m_MouseX, start.x + 60, 1);
    EXPECT_NEAR(mgc->MgGlProp->m_MouseY, start.y - 30, 1);
    EXPECT_EQ(Log().FoundTrackerCount, found) << "a drag is no tap";
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), 0u);

    // Dragged by its size handle, the lens grows.
    const float rx = mgc->MgGlProp->m_RadiusX;
    auto* handle = uit::Find("MagSizeHandle");
    ASSERT_NE(handle, nullptr);
    const engine::Vec2 grip = engine::ui::RectOf(handle)->screenRect().center();
    engine::Input::PointerDown(0, grip);
    h.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        engine::Input::PointerMove(0, grip + engine::Vec2{15.f * i, 0});
        h.RunFrames(1);
    }
    engine::Input::PointerUp(0, grip + engine::Vec2{60, 0});
    h.RunFrames(2);
    EXPECT_GT(mgc->MgGlProp->m_RadiusX, rx);
}

}  // namespace
}  // namespace playscene
