#include "core/ui/frame_rate_script.h"

#include "core/app/app.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

// A scene holding the meter and its label, made after the settings of each test are set
// (the meter reads them when it wakes up).
class FrameRateScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { App::ResetClassState(); }
    void TearDown() override { App::ResetClassState(); }

    void Load(bool saveFrameRates, bool devMode, bool withLabel = true) {
        App::CSI->SaveFrameRates = saveFrameRates;
        App::CSI->DevMode = devMode;
        h.Register("Meter", [this, withLabel](engine::Scene&) {
            auto* o = engine::Object::Create("Game");
            meter = o->AddComponent<FrameRateScript>();
            if (withLabel) {
                label = engine::Object::Create("FRtext", o)->AddComponent<engine::ui::Label>();
                meter->FRtext = label;
            }
        });
        h.LoadScene("Meter");
    }
    void Step(std::int64_t micros) { h.backend().SetStep(micros); }
    // Runs until the start wait is over; the meter has just restarted its statistics.
    void RunPastStartWait() {
        ASSERT_TRUE(h.RunUntil([this] { return meter->StartCollecting; }, 10.0));
    }

    engine::testing::Harness h;
    FrameRateScript* meter = nullptr;
    engine::ui::Label* label = nullptr;
};

TEST_F(FrameRateScriptTest, CountsNothingWithFrameRatesOff) {
    Load(false, true);
    h.RunFor(6.0);
    EXPECT_EQ(meter->TotalFrameNoCount, 0);
    EXPECT_FALSE(meter->StartCollecting);
    EXPECT_EQ(meter->GetWholeSceneAvgFrameRate(), 0.0f);
    EXPECT_EQ(label->text, "");
}

TEST_F(FrameRateScriptTest, AverageIsZeroUntilAFrameIsCountedAfterTheRestart) {
    Load(true, false);
    Step(20000);
    RunPastStartWait();
    EXPECT_EQ(meter->TotalFrameNoCount, 0);
    EXPECT_EQ(meter->GetWholeSceneAvgFrameRate(), 0.0f);
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(meter->GetWholeSceneAvgFrameRate(), 50.0f);
}

TEST_F(FrameRateScriptTest, RestartsOnceAfterTheStartWait) {
    Load(true, false);
    Step(100000);
    const double loaded = engine::Time::realtimeSinceStartup();
    RunPastStartWait();
    // The first frame more than three seconds after the meter was made.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - loaded, 3.1, 1e-9);
    h.RunFrames(20);
    EXPECT_EQ(meter->TotalFrameNoCount, 20);  // counting went on, no second restart
}

// A slow start (10 frames a second) then steady play at 50: the average is that of the
// steady play only, and a Reset measures from its own moment.
TEST_F(FrameRateScriptTest, AverageLeavesOutTheStartAndFollowsReset) {
    Load(true, false);
    Step(100000);
    RunPastStartWait();
    Step(20000);
    h.RunFor(2.0);
    EXPECT_FLOAT_EQ(meter->GetWholeSceneAvgFrameRate(), 50.0f);

    Step(100000);
    h.RunFor(2.0);
    EXPECT_NEAR(meter->GetWholeSceneAvgFrameRate(), 30.0f, 0.2f);  // 100 + 20 frames in 4 s
    meter->Reset();
    EXPECT_EQ(meter->GetWholeSceneAvgFrameRate(), 0.0f);
    Step(40000);
    h.RunFor(2.0);
    EXPECT_FLOAT_EQ(meter->GetWholeSceneAvgFrameRate(), 25.0f);
}

// The running display: at least FrameNoAvgCount frames and more than a second per interval,
// shown as the rate's default text; the next interval starts from that frame.
struct DisplayCase {
    std::int64_t stepMicros;
    int framesToShow;
    std::string text;
};

TEST_F(FrameRateScriptTest, RunningRateShownPerInterval) {
    const DisplayCase cases[] = {
        {25000, 41, "40"},         // 41 frames in 1.025 s
        {30000, 34, "33.333332"},  // the float's shortest text
        {250000, 10, "4"},         // a second passes after 5 frames; 10 are needed
        {1000000, 10, "1"},        // ten seconds for ten frames
    };
    Load(true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepMicros);
        Step(c.stepMicros);
        meter->StartCollecting = false;  // a fresh restart for each case
        meter->StartTime = FrameRateScript::Now() - std::chrono::seconds(4);
        h.RunFrames(1);
        ASSERT_TRUE(meter->StartCollecting);
        for (int interval = 0; interval < 2; ++interval) {
            label->text = "";
            for (int i = 1; i < c.framesToShow; ++i) {
                h.RunFrames(1);
                ASSERT_EQ(label->text, "") << "frame " << i;
            }
            h.RunFrames(1);
            EXPECT_EQ(label->text, c.text);
            EXPECT_EQ(meter->FrameNoCount, 0);
        }
    }
}

TEST_F(FrameRateScriptTest, NoRunningRateOutsideDeveloperMode) {
    Load(true, false);
    h.RunFor(6.0);
    EXPECT_EQ(label->text, "");
    EXPECT_GT(meter->GetWholeSceneAvgFrameRate(), 0.0f);
}

TEST_F(FrameRateScriptTest, IntervalsRunWithoutALabel) {
    Load(true, true, false);
    Step(25000);
    RunPastStartWait();
    h.RunFrames(41);
    EXPECT_EQ(meter->FrameNoCount, 0);
    EXPECT_FLOAT_EQ(meter->GetWholeSceneAvgFrameRate(), 40.0f);
}

}  // namespace
