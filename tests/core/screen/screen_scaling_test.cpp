/*
 * Checks the scale factor taken from the screen's diagonal, the objects scaled by it and the
 * notices sent when the resolution changes. ScrDiaScale picks the factor from two parallel tables,
 * and ScaleWithScreenDiameter applies it to the scale its object started with.
 * ScreenResolutionChged is a component that holds the handlers of its subscribers, so a holder has
 * to exist before anyone subscribes. The factor is kept in static state, which the fixture clears
 * around each test.
 */
#include "core/app/app.h"
#include "core/screen/scale_with_screen_diameter.h"
#include "core/screen/scr_dia_scale.h"
#include "core/screen/screen_resolution_chged.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Screen;

TEST(ScrDiaScaleTest, BandsOfTheDiagonalAndBrokenTables) {
    // The bands are upper limits in falling order, and the factor is the one beside the smallest
    // limit that the diagonal does not exceed. For 9 inches that is the third limit, giving 1.4;
    // 13 fits only under 99999, giving 0.8.
    const std::vector<float> B{99999, 12, 9, 6, 4.5f}, F{0.8f, 1, 1.4f, 1.5f, 1.7f};
    struct Case {
        const char* what;
        float D;
        std::vector<float> bands, factors;
        float factor;
    };
    // The last four rows are tables that do not match. A surplus factor is ignored, while an empty
    // table, or a band with no factor beside it, gives 1, which leaves the size alone.
    const Case cases[] = {
        {"13 inches", 13, B, F, 0.8f},
        {"exactly 12", 12, B, F, 1},
        {"exactly 9", 9, B, F, 1.4f},
        {"exactly 6", 6, B, F, 1.5f},
        {"exactly 4.5", 4.5f, B, F, 1.7f},
        {"2 inches", 2, B, F, 1.7f},
        {"more factors than bands", 13, {99999, 12}, {0.8f, 1, 5}, 0.8f},
        {"no bands", 5, {}, F, 1},
        {"no factors", 5, B, {}, 1},
        {"fewer factors than bands", 2, B, {0.8f, 1}, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScrDiaScale::FactorForDiameter(c.D, c.bands, c.factors), c.factor)
            << c.what;
}

class ScreenScalingTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        App::ResetClassState();
        engine::Device::Reset();
        // Static, so a factor worked out for one test's screen would otherwise still be in use in
        // the next.
        ScrDiaScale::calcSC = 0;
    }
    // A screen whose diagonal is exactly `inches`.
    static void Diagonal(int inches) { Screen::Set(inches * 10, 0, 10); }

    engine::testing::Harness h;
};

TEST_F(ScreenScalingTest, ObjectsKeepTheirShapeScaledByTheDiagonal) {
    // 80 by 0 pixels at 10 dpi, so the diagonal is 80 / 10 = 8 inches with no rounding.
    Diagonal(8);  // the 1.4 band
    auto* o = Object::Create("Button");
    // Set before the component is added, because this is the scale that later factors multiply.
    o->transform.localScale = {2, 3, 1};
    auto* scaled = o->AddComponent<ScaleWithScreenDiameter>();
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(scaled->ScaleFactor, 1.4f);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 2.8f);
    EXPECT_FLOAT_EQ(o->transform.localScale.y, 4.2f);
    // Only x and y are multiplied; z ends up as 0 although it started as 1.
    EXPECT_FLOAT_EQ(o->transform.localScale.z, 0);

    // The factor is kept for the run; a resolution change recomputes it.
    Diagonal(20);
    // The screen now measures 20 inches, yet this call still returns the stored 1.4.
    scaled->SetScaleFactor();
    EXPECT_FLOAT_EQ(scaled->ScaleFactor, 1.4f);
    scaled->ScrResChged();
    // Worked out from the original scale: 2 * 0.8 = 1.6. Multiplying the current 2.8 would give
    // 2.24, and the error would grow with each change.
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.6f);
    EXPECT_FLOAT_EQ(o->transform.localScale.y, 2.4f);

    App::CSI->UseButtonScaling = false;
    scaled->ScrResChged();
    // With scaling switched off the object returns to its original scale instead of keeping the
    // last one.
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 2);
}

TEST_F(ScreenScalingTest, DownloadedTablesThatDoNotMatchScaleByOne) {
    // One factor is left against the default bands, and a 3 inch screen lies far down that table,
    // so no factor stands beside its band.
    App::CSI->MagScaleFactors = {0.8f};
    Diagonal(3);
    auto* o = Object::Create("Button");
    o->transform.localScale = {2, 2, 1};
    o->AddComponent<ScaleWithScreenDiameter>();
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 2);
}

// Counts the calls of each notification for one subscriber.
struct Subscriber : engine::Behaviour {
    int screen = 0, video = 0, bonus = 0;
    // Optional; subscribers that share one list show the order in which they are called.
    std::vector<std::string>* order = nullptr;
    // May be called more than once: the subscriber passes itself along, and a repeat does not add
    // a second entry.
    void Subscribe() {
        ScreenResolutionChged::AddEvent(this, [this] {
            ++screen;
            if (order)
                order->push_back(object()->name());
        });
        ScreenResolutionChged::AddVRCEvent(this, [this] { ++video; });
        ScreenResolutionChged::AddBonusEvent(this, [this] { ++bonus; });
    }
};

class NotificationTest : public ScreenScalingTest {
  protected:
    Subscriber* MakeSubscriber(const std::string& name) {
        return Object::Create(name)->AddComponent<Subscriber>();
    }
    static void CallAll() {
        ScreenResolutionChged::CallScreenResolutionHasChgedEvent();
        ScreenResolutionChged::CallVideoResolutionHasChgedEvent();
        ScreenResolutionChged::CallBonusEventEvent();
    }
};

TEST_F(NotificationTest, HandlersAreHeldOnceAndCalledInOrder) {
    auto* holder = Object::Create("Notes")->AddComponent<ScreenResolutionChged>();
    std::vector<std::string> order;
    auto* a = MakeSubscriber("A");
    auto* b = MakeSubscriber("B");
    a->order = b->order = &order;
    a->Subscribe();
    b->Subscribe();
    a->Subscribe();  // again: still held once
    EXPECT_EQ(holder->ScreenResolutionCount(), 2u);
    CallAll();
    // A joined first but has subscribed again since, and is called after B.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(a->screen + a->video + a->bonus, 3);

    ScreenResolutionChged::RemoveVRCEvent(a);
    CallAll();
    // The second round reaches A for screen and bonus only, so those stand at 2 while video stays
    // at 1.
    EXPECT_EQ(a->screen, 2);
    EXPECT_EQ(a->video, 1);  // only that notification was dropped
    EXPECT_EQ(a->bonus, 2);
    EXPECT_EQ(b->video, 2);

    // Destroying the holder empties its lists.
    engine::Destroy(holder->object());
    h.RunFrames(1);
    CallAll();
    // The third round finds no holder and does nothing, so the count is still 2.
    EXPECT_EQ(b->screen, 2);
    EXPECT_FALSE(ScreenResolutionChged::AddEvent(b, [] {}));  // nothing holds it now
}

TEST_F(NotificationTest, UnloadingAScenesHolderKeepsOtherScenesSubscriptions) {
    Subscriber *kept = nullptr, *level = nullptr;
    // The callback runs when the scene is loaded, so the pointers are null until LoadScene.
    h.Register("Menu", [&](engine::Scene&) {
        Object::Create("MenuNotes")->AddComponent<ScreenResolutionChged>();
        kept = MakeSubscriber("KeptButton");
    });
    h.Register("Level", [&](engine::Scene&) {
        Object::Create("LevelNotes")->AddComponent<ScreenResolutionChged>();
        level = MakeSubscriber("LevelMask");
    });
    h.LoadScene("Menu");
    // Additive, so that Menu and its holder stay loaded beside Level.
    h.LoadScene("Level", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(engine::Scenes::SetActive("Level"));
    kept->Subscribe();  // held by its own scene's holder, though another scene is active
    level->Subscribe();
    CallAll();
    EXPECT_EQ(kept->screen, 1);
    EXPECT_EQ(level->screen, 1);

    engine::Scenes::UnloadAsync("Level");
    // Gives the unload a frame to finish. After that the level pointer must not be used, as its
    // object belonged to the scene.
    h.RunFrames(1);
    CallAll();
    EXPECT_EQ(kept->screen, 2);
    EXPECT_EQ(kept->bonus, 2);
}

TEST_F(NotificationTest, ADestroyedScaledObjectStopsListening) {
    auto* holder = Object::Create("Notes")->AddComponent<ScreenResolutionChged>();
    auto* scaled = Object::Create("Button")->AddComponent<ScaleWithScreenDiameter>();
    ScreenResolutionChged::AddEvent(scaled, [scaled] { scaled->ScrResChged(); });
    EXPECT_EQ(holder->ScreenResolutionCount(), 1u);
    engine::Destroy(scaled->object());
    h.RunFrames(1);
    // Destroying the object has to remove its entry: the handler holds a raw pointer to the
    // component, and the call below would otherwise run it on a dead object.
    EXPECT_EQ(holder->ScreenResolutionCount(), 0u);
    ScreenResolutionChged::CallScreenResolutionHasChgedEvent();
}

}  // namespace
