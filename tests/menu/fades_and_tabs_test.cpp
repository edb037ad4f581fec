/*
 * Steps fades, menu backgrounds, a drifting background image and a set of tabs through simulated
 * frames, and checks what is active, visible or clickable afterwards. Each test runs on the one
 * fixture, which puts a fade in charge of a single canvas and clears the shared menu state before
 * and after. A test acts on a component first and then runs the harness, because part of the
 * behaviour comes with the call and part only with a later frame.
 */
#include "core/ui/fade_object_in_out.h"
#include "menu/background_control.h"
#include "menu/background_motion.h"
#include "menu/tab_control.h"

#include "engine/ui/builders.h"
#include "menu_test_env.h"

#include <cmath>

namespace {

using namespace menu_test;
namespace ui = engine::ui;

class FadesTest : public ::testing::Test {
  protected:
    FadesTest() {
        ResetMenuState();
        engine::Object* holder = engine::Object::Create("Fader");
        canvas = ui::CreateCanvas("Faded", 0);
        fade = holder->AddComponent<FadeObjectInOut>();
        fade->FadeObj = canvas;
        h.RunFrames(1);
    }
    ~FadesTest() override { ResetMenuState(); }
    float Alpha() { return fade->MaxAlpha(); }
    bool On() { return canvas->object()->activeSelf(); }

    engine::testing::Harness h;
    ui::Canvas* canvas = nullptr;
    FadeObjectInOut* fade = nullptr;
};

TEST_F(FadesTest, InstantFadesSwitchAtOnceOrOneFrameLater) {
    fade->FadeIn(0);
    // The two directions differ in timing. A fade-in of zero length activates the canvas in the
    // call but changes the alpha in the next frame, while a fade-out of zero length does both in
    // the call, so no frame is run before its checks.
    EXPECT_TRUE(On());
    EXPECT_EQ(Alpha(), 0) << "the old alpha for one frame";
    h.RunFrames(1);
    EXPECT_EQ(Alpha(), 1);
    fade->FadeOut(0);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(On());
}

TEST_F(FadesTest, AFadeInDuringAFadeOutTurnsBackFromWhereItIs) {
    fade->SetAlpha(1);
    fade->FadeOut(1);
    h.RunFor(0.5);
    // Half of a one-second fade should leave an alpha near 0.5; the wide bounds allow for whole
    // frames.
    const float midway = Alpha();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.7f);
    fade->FadeIn(1);
    h.RunFrames(1);
    // A fade-in that started again from 0 would still be far below midway after a single frame.
    EXPECT_GT(Alpha(), midway);
    h.RunFor(1);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(On());
    EXPECT_FALSE(fade->FadeOngoing);
}

TEST_F(FadesTest, AFadeOutFromZeroStopsAtItsFirstFrame) {
    fade->SetAlpha(0);
    fade->FadeOut(2);
    // With nothing left to fade, one frame must end the two-second fade and switch the canvas off.
    h.RunFrames(1);
    EXPECT_FALSE(fade->FadeOngoing);
    EXPECT_FALSE(On());
}

TEST_F(FadesTest, BackgroundsFollowTheTypeAndNoneForAnOutOfRangeType) {
    engine::Object* holder = engine::Object::Create("Background");
    auto* bg = holder->AddComponent<BackGroundControl>();
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(engine::Object::Create("bg" + std::to_string(i), holder));
        bg->Backgrounds[static_cast<std::size_t>(i)] = objects.back()->weak_from_this();
    }
    bg->SetBackGround(1);
    EXPECT_EQ(App::CSI->BackgroundType, 1);
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_FALSE(objects[2]->activeSelf());
    // There are three backgrounds here, so 7 matches none and all go dark, yet the type is still
    // stored, as the check after -1 shows.
    bg->SetBackGround(7);
    for (auto* o : objects)
        EXPECT_FALSE(o->activeSelf());
    bg->SetBackGround(-1);
    EXPECT_EQ(App::CSI->BackgroundType, 7) << "-1 keeps the type";
    // A second control removes itself.
    engine::Ref<BackGroundControl> second =
        engine::Object::Create("Second")->AddComponent<BackGroundControl>();
    // The surplus control needs a frame to go; the reference then tests false.
    h.RunFrames(1);
    EXPECT_EQ(BackGroundControl::instance.get(), bg);
    EXPECT_FALSE(second) << "a second control removes itself";
}

TEST_F(FadesTest, TheMovingImageDriftsRoundACircleIn120Seconds) {
    auto* image = engine::Object::Create("Moving")->AddComponent<MovingBackGroundImage>();
    h.RunFrames(1);
    const engine::Vec3 start = image->object()->transform.localPosition;
    h.RunFor(60);
    // Sixty of the 120 seconds make half a turn, which takes x from 1 to -1; the next sixty bring
    // it back.
    EXPECT_NEAR(image->startvector.x, -1, 0.05);
    h.RunFor(60);
    EXPECT_NEAR(image->startvector.x, 1, 0.05);
    const engine::Vec3 end = image->object()->transform.localPosition;
    EXPECT_NEAR(end.x, start.x, 0.05);
    EXPECT_NEAR(end.y, start.y, 0.05);
}

TEST_F(FadesTest, TabsShowOnlyTheSelectedPanel) {
    engine::Object* holder = engine::Object::Create("Tabs");
    auto* control = holder->AddComponent<TabControl>();
    std::vector<TabControlEntry*> entries;
    for (int i = 0; i < 3; ++i) {
        auto* e = holder->AddComponent<TabControlEntry>();
        e->tab = ui::CreateButton("tab" + std::to_string(i), canvas->object(), "t");
        e->panel = engine::Object::Create("panel" + std::to_string(i))->weak_from_this();
        control->entries.push_back(e);
        entries.push_back(e);
    }
    h.RunFrames(1);
    EXPECT_TRUE(entries[0]->Panel()->activeSelf());
    EXPECT_FALSE(entries[1]->Panel()->activeSelf());
    // The selected tab cannot be clicked again, and becomes clickable once another one is chosen.
    EXPECT_FALSE(entries[0]->Tab()->interactable);
    entries[2]->Tab()->Click();
    EXPECT_FALSE(entries[0]->Panel()->activeSelf());
    EXPECT_TRUE(entries[2]->Panel()->activeSelf());
    EXPECT_TRUE(entries[0]->Tab()->interactable);
    EXPECT_FALSE(entries[2]->Tab()->interactable);
}

}  // namespace
