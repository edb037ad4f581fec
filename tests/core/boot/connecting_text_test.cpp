#include "core/boot/connecting_text.h"

#include "core/app/event_manager.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/transitions/logo_circles.h"
#include "core/transitions/transitions_builder.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ease.h"
#include "tests/core/boot/overlay_test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Step = connectingtext::enumProgressSteps;

// A scene with the event bus, the logo circles and a connecting panel, as the start-up
// scenes have.
void BuildPanelScene(engine::Scene&) {
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    CreateLogoCircles();
    CreateConnectingPanel();
}

class ConnectingTextTest : public overlay_test::OverlayTest {
  protected:
    ConnectingTextTest() {
        h.Register("PanelA", BuildPanelScene);
        h.Register("PanelB", BuildPanelScene);
        h.LoadScene("PanelA");
        h.RunFrames(1);
        ct = connectingtext::instance.get();
    }

    float Fill() const { return ct->ProgressImage->fillAmount; }
    const std::string& Text() const { return ct->ConnectText->text; }
    void Progress() { EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT); }

    // Each change of the label over the given time, with the game time it came at.
    std::vector<std::pair<double, std::string>> WatchText(double seconds) {
        std::vector<std::pair<double, std::string>> changes;
        std::string last = Text();
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            h.RunFrames(1);
            if (Text() != last)
                changes.emplace_back(engine::Time::time(), last = Text());
        }
        return changes;
    }

    connectingtext* ct = nullptr;
};

TEST_F(ConnectingTextTest, StartsHiddenAndInitialisedAndTakesTheCamera) {
    ASSERT_NE(ct, nullptr);
    EXPECT_TRUE(ct->Initialised);
    EXPECT_FALSE(ct->object()->activeSelf());
    EXPECT_FALSE(ct->ConnectionCanvas->object()->activeSelf());
    EXPECT_EQ(connectingtext::ConnectionCanvasCV.get(), ct->ConnectionCanvas.get());
    ASSERT_TRUE(connectingtext::ConnectionCanvasCG);
    EXPECT_EQ(connectingtext::ConnectionCanvasCG->object(), ct->ConnectionCanvas->object());

    engine::Object* camera = engine::Object::Create("Main Camera");
    ct->SetCamera(camera);
    EXPECT_EQ(ct->CanvasCamera(), camera);
    // The camera belongs to its scene; the panel outlives it without holding it.
    engine::Destroy(camera);
    h.RunFrames(1);
    EXPECT_EQ(ct->CanvasCamera(), nullptr);
}

TEST_F(ConnectingTextTest, OnePanelServesEveryScene) {
    ct->SetConnectingText("Loading");
    h.LoadScene("PanelB");
    h.RunFrames(1);
    // The panel of the second scene removed itself; the first one kept its text.
    EXPECT_EQ(engine::FindAll<connectingtext>().size(), 1u);
    EXPECT_EQ(connectingtext::instance.get(), ct);
    EXPECT_TRUE(ct->ShowingText);
    EXPECT_EQ(ct->BaseText(), "Loading");
    EXPECT_TRUE(ct->object()->activeInHierarchy());
}

TEST_F(ConnectingTextTest, EachProgressEventAppliesTheNextStepAndStopsAfterReady) {
    ct->ShowConnectText();
    EXPECT_EQ(ct->CurrentProcessStep, Step::Start);
    EXPECT_EQ(Fill(), 0);
    struct Row {
        Step step;
        const char* text;
        float fill;
        double seconds;
    };
    const Row rows[] = {
        {Step::Connect, "Connecting", 0.20f, 3},
        {Step::Authent, "Logging on", 0.35f, 5},
        {Step::GameSettings, "Checking for updates", 0.50f, 15},
        {Step::Process, "Setting up", 0.60f, 5},
        {Step::Setup, "Setting up", 0.99f, 6},
        {Step::End, "Ready", 1.00f, 1},
    };
    for (const auto& row : rows) {
        Progress();
        EXPECT_EQ(ct->CurrentProcessStep, row.step) << row.text;
        EXPECT_EQ(ct->BaseText(), row.text);
        EXPECT_DOUBLE_EQ(ct->tw.Duration(), row.seconds) << row.text;
        h.RunFor(row.seconds + 0.1);
        EXPECT_NEAR(Fill(), row.fill, 1e-5) << row.text;
    }
    // Beyond the last step nothing changes.
    Progress();
    Progress();
    h.RunFor(1);
    EXPECT_EQ(ct->BaseText(), "Ready");
    EXPECT_NEAR(Fill(), 1.0f, 1e-5);
    EXPECT_FALSE(ct->tw.IsPlaying());
}

TEST_F(ConnectingTextTest, AStepDuringARunningTweenGoesOnFromThePresentFillWithoutASlowStart) {
    ct->ShowConnectText();
    Progress();  // to 0.2 in 3 s, in-out circular
    h.RunFor(1.5);
    const float from = Fill();
    ASSERT_GT(from, 0.0f);
    ASSERT_LT(from, 0.2f);
    Progress();  // to 0.35 in 5 s, now out-quadratic
    h.RunFor(1.0);
    ASSERT_TRUE(ct->tw.IsPlaying());
    const auto t = static_cast<float>(ct->tw.Elapsed() / ct->tw.Duration());
    const float outQuad =
        from + (0.35f - from) * engine::ui::Evaluate(engine::ui::Ease::OutQuad, t);
    const float inOutCirc =
        from + (0.35f - from) * engine::ui::Evaluate(engine::ui::Ease::InOutCirc, t);
    EXPECT_NEAR(Fill(), outQuad, 1e-4);
    EXPECT_GT(std::abs(outQuad - inOutCirc), 0.01f);  // the two curves are told apart here

    // A step after the tween has ended starts slowly again (in-out circular).
    h.RunFor(5);
    Progress();
    h.RunFor(1.0);
    const float before = 0.35f;
    const auto t2 = static_cast<float>(ct->tw.Elapsed() / ct->tw.Duration());
    EXPECT_NEAR(Fill(),
                before + (0.5f - before) * engine::ui::Evaluate(engine::ui::Ease::InOutCirc, t2),
                1e-4);
}

TEST_F(ConnectingTextTest, ProgressEventsWhileHiddenChangeNothing) {
    Progress();  // never shown: not listening
    EXPECT_EQ(ct->CurrentProcessStep, Step::Start);
    EXPECT_FALSE(ct->ShowingText);
    EXPECT_EQ(Text(), "");

    ct->ShowConnectText();
    Progress();
    h.RunFor(3.1);
    ct->HideConnectText();
    EXPECT_EQ(Fill(), 0);  // hiding resets the bar
    Progress();
    h.RunFor(1);
    EXPECT_EQ(ct->CurrentProcessStep, Step::Start);
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(ct->ShowingText);
}

TEST_F(ConnectingTextTest, DotsCycleEveryThreeTenthsAndKeepTheTextsOwnFullStops) {
    ct->SetConnectingText("Downloading 12.5 MB");
    EXPECT_TRUE(ct->ShowingText);
    EXPECT_EQ(Text(), "Downloading 12.5 MB");
    const auto changes = WatchText(1.85);
    const std::vector<std::string> expected = {
        "Downloading 12.5 MB.",    "Downloading 12.5 MB..", "Downloading 12.5 MB...",
        "Downloading 12.5 MB....", "Downloading 12.5 MB",   "Downloading 12.5 MB.",
    };
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i]) << i;
        if (i > 0)
            EXPECT_NEAR(changes[i].first - changes[i - 1].first, 0.3, 1e-6) << i;
    }
    // A new text takes the dots reached so far at the next change.
    ct->SetConnectingText("Ready 3.0");
    EXPECT_EQ(Text(), "Ready 3.0");
    const auto next = WatchText(0.3);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].second, "Ready 3.0..");
}

TEST_F(ConnectingTextTest, AHiddenPanelStopsItsDotsAndAShowRunsOneCycleOnly) {
    ct->SetConnectingText("Connecting");
    h.RunFor(0.15);
    ct->object()->SetActive(false);
    EXPECT_FALSE(ct->IsRunning);
    h.RunFor(0.1);
    EXPECT_EQ(Text(), "Connecting");  // nothing moved while hidden

    // Shown again before the old cycle's wait is over: that cycle must not come back.
    ct->StartDots();
    EXPECT_TRUE(ct->IsRunning);
    const auto changes = WatchText(1.25);
    // One routine: a change every 0.3 s, not two interleaved cycles.
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i].first - changes[i - 1].first, 0.3, 1e-6);
}

TEST_F(ConnectingTextTest, HideAllHidesThePanelAndTheCirclesInTheNextFrame) {
    LogoCircles* circles = LogoCircles::instance.get();
    ASSERT_NE(circles, nullptr);
    circles->ShowCircles(0);
    ct->SetConnectingText("Signing in");
    h.RunFor(0.5);
    ASSERT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);  // shown
    ct->HideAll(0);
    EXPECT_TRUE(ct->ShowingText);
    h.RunFrames(1);
    EXPECT_FALSE(ct->ShowingText);
    EXPECT_TRUE(ct->ConnectTextUIE->isHiding());
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closing);
    h.RunFor(0.5);
    EXPECT_TRUE(ct->ConnectTextUIE->isHidden());
    EXPECT_FALSE(ct->ConnectTextUIE->object()->activeSelf());

    // A later text shows it again from hidden, with the bar back at the start.
    ct->SetConnectingText("Again");
    EXPECT_TRUE(ct->ConnectTextUIE->isShowing());
    EXPECT_EQ(ct->CurrentProcessStep, Step::Start);
}

TEST_F(ConnectingTextTest, HideAllWaitsItsDelay) {
    ct->ShowConnectText();
    ct->HideAll(2);
    h.RunFor(1.9);
    EXPECT_TRUE(ct->ShowingText);
    h.RunFor(0.2);
    EXPECT_FALSE(ct->ShowingText);
}

}  // namespace
