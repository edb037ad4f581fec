/*
 * Checks the sizes worked out from the screen's pixels and dpi, the tracker size, grid columns and
 * scale factor chosen from them, and the frame rate and quality policy. A test sets engine::Screen
 * or the settings in App::CSI, calls a helper and compares what it returns or what it wrote to
 * RenderSettings. ScaleFactor keeps its last result in the static ScrDiaScale::calcSC, so that
 * value is reset between tests along with the settings, the device and the render settings.
 */
#include "core/zrf/zrf_screen.h"
#include "core/zrf/zrf_frame_rate.h"

#include "core/app/app.h"
#include "engine/core/device.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderSettings;
using engine::Screen;

class ZrfScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        App::ResetClassState();
        engine::Device::Reset();
        RenderSettings::Reset();
        // Without this, a factor worked out in one test could be handed to the next by
        // ScaleFactor(false).
        ScrDiaScale::calcSC = 0;
    }
    // A screen whose diagonal is exactly width / dpi inches.
    static void Diagonal(int tenthsOfInches) { Screen::Set(tenthsOfInches, 0, 10); }
};

TEST_F(ZrfScreenTest, InchesAreClamped) {
    Screen::Set(1280, 720, 96);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenWidthInches(), 1280 / 96.0f);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenHeightInches(), 7.5f);
    // The diagonal is the root of 1280² + 720², about 1468.6 pixels, which at 96 dpi is 15.298
    // inches.
    EXPECT_NEAR(ZRF::X::ScreenDiameterInches(), 15.2979, 1e-3);
    // At 1000 dpi this is a few thousandths of an inch, so each figure in inches is raised to 1.
    // The diagonal in pixels has no such floor and stays 5, from the 3-4-5 triangle.
    Screen::Set(3, 4, 1000);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenWidthInches(), 1);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenHeightInches(), 1);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenDiameterInches(), 1);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenDiameterPixels(), 5);
    // Width, height and diagonal each stop at an upper limit of their own.
    Screen::Set(100000, 20000, 1);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenWidthInches(), 140.12344f);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenHeightInches(), 100.12345f);
    EXPECT_FLOAT_EQ(ZRF::X::ScreenDiameterInches(), 150.12344f);
}

TEST_F(ZrfScreenTest, VideoDiameterIsTheLargest16By9Box) {
    struct Case {
        int w, h;
        double inches;
    };
    // At 100 dpi, 2048x1536 has room for a box of 2048 by 2048 * 9 / 16 = 1152 pixels, whose
    // diagonal of 2349.8 pixels is 23.498 inches. The 2340 wide screen can use only 1920 of its
    // width, hence the same result as the first row.
    const Case cases[] = {
        {1920, 1080, 22.0291},  // exactly 16:9
        {2340, 1080, 22.0291},  // longer: limited by the short side
        {2048, 1536, 23.4977},  // squarer: limited by the long side
        {1536, 2048, 23.4977},  // portrait the same
    };
    for (const auto& c : cases) {
        Screen::Set(c.w, c.h, 100);
        EXPECT_NEAR(ZRF::X::VideoDiameterInches(), c.inches, 1e-3) << c.w << "x" << c.h;
    }
}

TEST_F(ZrfScreenTest, SmallerScreensGetLargerMinimumTrackers) {
    struct Case {
        int tenths;  // diagonal in tenths of an inch
        int size;
    };
    // The pairs sit on both sides of each limit, and the limit itself belongs to the smaller
    // screens: 16.1 inches gives 40, 16.0 gives 60.
    const Case cases[] = {{170, 40}, {161, 40}, {160, 60}, {101, 60}, {100, 70}, {71, 70},
                          {70, 80},  {61, 80},  {60, 90},  {51, 90},  {50, 100}, {5, 100}};
    for (const auto& c : cases) {
        Diagonal(c.tenths);
        EXPECT_EQ(ZRF::X::RetCalcMinTrackerSize(), c.size) << c.tenths / 10.0 << " in";
    }
    // The settings' minimum wins when it is larger; a short table gives the minimum alone.
    App::CSI->MinTrackerSize = 95;
    Diagonal(120);
    EXPECT_EQ(ZRF::X::RetCalcMinTrackerSize(), 95);
    Diagonal(40);
    EXPECT_EQ(ZRF::X::RetCalcMinTrackerSize(), 100);
    App::CSI->MinTrackerSize = 40;
    // Two entries do not cover the bands, so the table is passed over: the 4 inch screen, which
    // got 100 above, now gets MinTrackerSize.
    App::CSI->MinTrackerSizeArr = {40, 60};
    EXPECT_EQ(ZRF::X::RetCalcMinTrackerSize(), 40);
}

TEST_F(ZrfScreenTest, GridColumnsByWidthInLandscapeAndHeightInPortrait) {
    struct Case {
        int w, h;
        int columns;
    };
    // The lower threshold counts as reached when met, the upper one only when passed: 2.10 inches
    // already gives 3 columns, but 7.00 still gives 3 and 7.01 gives 4.
    const Case cases[] = {
        // Landscape, thresholds 2.1 and 7 inches of width (dpi 100).
        {200, 100, 2},
        {209, 100, 2},
        {210, 100, 3},
        {700, 100, 3},
        {701, 100, 4},
        // Portrait, thresholds 9 and 40 inches of height.
        {100, 899, 2},
        {100, 900, 3},
        {100, 4000, 3},
        {100, 4001, 4},
    };
    for (const auto& c : cases) {
        Screen::Set(c.w, c.h, 100);
        EXPECT_EQ(ZRF::X::GetGridColumnCountWidth(), c.columns) << c.w << "x" << c.h;
    }
}

TEST_F(ZrfScreenTest, ScaleFactorByDiagonalIsKeptUntilRecalculated) {
    const std::pair<int, float> bands[] = {{130, 0.8f}, {121, 0.8f}, {120, 1.0f}, {91, 1.0f},
                                           {90, 1.4f},  {61, 1.4f},  {60, 1.5f},  {46, 1.5f},
                                           {45, 1.7f},  {10, 1.7f}};
    for (const auto& [tenths, factor] : bands) {
        Diagonal(tenths);
        // The argument forces a new calculation; with false, later rows would get the factor kept
        // from an earlier one.
        EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(true), factor) << tenths / 10.0 << " in";
    }
    Diagonal(130);
    EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(true), 0.8f);
    Diagonal(45);
    EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(false), 0.8f);  // cached for the run
    EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(true), 1.7f);
    App::CSI->UseButtonScaling = false;
    EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(true), 1.0f);
    // With no band table the factor is 1 (not 0, which would shrink scaled objects away).
    App::CSI->UseButtonScaling = true;
    App::CSI->InchesScaleFactors.clear();
    ScrDiaScale::calcSC = 0;
    EXPECT_FLOAT_EQ(ZRF::X::ScaleFactor(true), 1.0f);
}

TEST_F(ZrfScreenTest, FrameRateAndQualityPolicy) {
    struct Case {
        const char* name;
        bool dev, testRun, powerSave, offered;
        int target;
        // Expected; 99 and 3 are the values before the call ("left as it is").
        int fps, vsync, quality;
        bool poolCleared;
    };
    // Outside developer mode, or in a test run, the target of 60 is ignored and the default of -1
    // with vsync 1 applies. A developer's 60 becomes a frame cap with vsync off, 0 and 2 set the
    // vsync count and leave the rate alone, and -1 lifts the cap but leaves vsync alone.
    const Case cases[] = {
        {"player", false, false, false, true, 60, -1, 1, 2, false},
        {"power saving", false, false, true, true, -1, 30, 0, 0, true},
        {"power saving not offered", false, false, true, false, -1, -1, 1, 2, false},
        {"device test run", true, true, false, true, 60, -1, 1, 2, false},
        {"dev cap", true, false, false, true, 60, 60, 0, 2, false},
        {"dev vsync 2", true, false, false, true, 2, 99, 2, 2, false},
        {"dev vsync 0", true, false, false, true, 0, 99, 0, 2, false},
        {"dev no cap", true, false, false, true, -1, -1, 3, 2, false},
        {"dev 5 is default", true, false, false, true, 5, -1, 1, 2, false},
        {"dev -5 is default", true, false, false, true, -5, -1, 1, 2, false},
        {"dev power saving", true, false, true, true, -1, 30, 0, 0, true},
        // The rate reads the choice directly; the quality only when it is offered.
        {"dev power saving not offered", true, false, true, false, -1, 30, 0, 2, false},
    };
    for (const auto& c : cases) {
        // All rows share one test, so the fixture's reset is repeated here; otherwise the pool
        // flag set by a power saving row would still be set in the next.
        Clean();
        RenderSettings::SetTargetFrameRate(99);
        RenderSettings::SetVSyncCount(3);
        App::CSI->DevMode = c.dev;
        App::TestMode = c.testRun;
        App::US->UC.PowerSave = c.powerSave;
        App::CSI->PowerSaveTogOptions.AllowOption = c.offered;
        App::CSI->TargetFrameRate = c.target;
        App::CSI->DefQualityLevel = 2;
        // This one call has to bring the quality level and the pool flag too, as SetQualityLevel
        // is not called here.
        ZRF::X::SetScreenFrameRate();
        EXPECT_EQ(RenderSettings::targetFrameRate(), c.fps) << c.name;
        EXPECT_EQ(RenderSettings::vSyncCount(), c.vsync) << c.name;
        EXPECT_EQ(RenderSettings::qualityLevel(), c.quality) << c.name;
        EXPECT_EQ(App::CSI->ImagePoolClearforGame, c.poolCleared) << c.name;
    }
}

TEST_F(ZrfScreenTest, QualityBeyondTheLastLevelIsLowered) {
    // Levels are indexes into qualityNames, so the highest valid one is the size minus one; 7 lies
    // beyond it while there are at most seven names.
    App::CSI->DefQualityLevel = 7;
    ZRF::X::SetQualityLevel();
    EXPECT_EQ(RenderSettings::qualityLevel(),
              static_cast<int>(RenderSettings::qualityNames().size()) - 1);
}

}  // namespace
