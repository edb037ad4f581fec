// The geometry between the screen, the letterboxed video, HD (track-screen) pixels, the
// halves of "H" and "V" levels and shader fractions.
#include "play/draw_objects.h"
#include "core/app/event_manager.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "play/tap_location.h"
#include "tests/play/play_test_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ::engine::testing::PrintTo;

// Setting the screen does not update the geometry by itself, so the two calls belong together.
// Anything else ScrResChged reads, such as VideoFillScreen or OverrideVideoRes, must be set before
// this is called.
void UseScreen(int w, int h) {
    engine::Screen::Set(w, h, 0);
    DrawObjects::ScrResChged();
}

class Geometry : public playtest::PlayTest {
  protected:
    // The screen is static state that would carry over into the next test, so the device is reset
    // before the base fixture does its own teardown.
    void TearDown() override {
        engine::Device::Reset();
        playtest::PlayTest::TearDown();
    }
};

struct FitCase {
    std::string name;
    // sw and sh are the screen in pixels, vw and vh the video frame in HD pixels. ratio is screen
    // pixels per HD pixel; wo and ho are the margin on one side, not the sum of both. HozonFit is
    // true where the frame fills the screen's width and the margins lie above and below.
    int sw, sh;
    int vw, vh;
    float ratio, wo, ho;
    bool HozonFit;
};

class Fit : public Geometry, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fit, LetterboxOfTheFrame) {
    const FitCase& c = GetParam();
    UseScreen(c.sw, c.sh);
    EXPECT_EQ(DrawObjects::vw, c.vw);
    EXPECT_EQ(DrawObjects::vh, c.vh);
    EXPECT_FLOAT_EQ(DrawObjects::ratio, c.ratio);
    EXPECT_FLOAT_EQ(DrawObjects::wo, c.wo);
    EXPECT_FLOAT_EQ(DrawObjects::ho, c.ho);
    EXPECT_EQ(DrawObjects::HozonFit, c.HozonFit);
    // Recomputing leaves Init false.
    EXPECT_FALSE(DrawObjects::Init);
}

// The smaller of the two scales wins. For ScaledWide that is 1620 / 1080 = 1.5; the video is then
// 1920 x 1.5 = 2880 wide and leaves (3840 - 2880) / 2 = 480 on each side. For Square it is 1000 /
// 1920, which makes the video 562.5 wide with margins of 218.75.
INSTANTIATE_TEST_SUITE_P(
    Screens, Fit,
    ::testing::Values(FitCase{"Wide", 2400, 1080, 1920, 1080, 1, 240, 0, false},
                      FitCase{"Tall", 1920, 1200, 1920, 1080, 1, 0, 60, true},
                      FitCase{"ScaledWide", 3840, 1620, 1920, 1080, 1.5f, 480, 0, false},
                      FitCase{"Portrait", 1080, 2400, 1080, 1920, 1, 0, 240, true},
                      // A square screen takes the portrait frame and fills its height.
                      FitCase{"Square", 1000, 1000, 1080, 1920, 1000.0f / 1920, 218.75f, 0, false}),
    ::engine::testing::CaseName());

// A tap on the screen, its HD point, and the half of the level it falls in. Test levels
// have halves of 960 x 1080 ("H") and 1920 x 540 ("V").
struct TapCase {
    std::string name;
    int sw, sh;
    std::string leveltype;
    // Screen points count y upwards from the bottom; HD points count it downwards from the top of
    // the video. local is measured from the top left corner of the half.
    engine::Vec2 screen;
    engine::Vec2 hd;
    int section;
    engine::Vec2 local;
};

class TapToHalf : public Geometry, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapToHalf, ScreenToHDToHalf) {
    const TapCase& c = GetParam();
    UseScreen(c.sw, c.sh);
    levelobj level = c.leveltype == "H" ? playtest::HLevel(10, {}) : playtest::VLevel(10, {});
    const engine::Vec2 hd = DrawObjects::ConvertScreentoHD(c.screen);
    EXPECT_EQ(hd, c.hd);
    // The test goes from screen to HD to half and then back through both inverses, so a change to
    // one conversion without its partner fails here.
    const HalfPoint half = HDPointToHalf(level, hd);
    EXPECT_EQ(half.section, c.section);
    EXPECT_EQ((engine::Vec2{half.x, half.y}), c.local);
    EXPECT_EQ(HalfPointToHD(level, half.section, {half.x, half.y}), hd);
    // And back to the screen: exact on whole HD points at these ratios.
    EXPECT_EQ(DrawObjects::ConvertHDtoScreen(hd), c.screen);
}

// For WideHFirstHalf the margin is 240, so x is 340 - 240 = 100 and y is 1080 - 880 = 200. In the
// second half of an "H" level 960 comes off x (1060 becomes 100), in a "V" level 540 comes off y
// (700 becomes 160). A point exactly on the divide has local coordinate 0 in section 1. With
// scaling, (2070 - 480) / 1.5 = 1060. In the bottom margin y reaches 1200 - 60 - 30 = 1110, so the
// local 570 exceeds the half's height of 540.
INSTANTIATE_TEST_SUITE_P(
    Screens, TapToHalf,
    ::testing::Values(
        TapCase{"WideHFirstHalf", 2400, 1080, "H", {340, 880}, {100, 200}, 0, {100, 200}},
        TapCase{"WideHSecondHalf", 2400, 1080, "H", {1300, 880}, {1060, 200}, 1, {100, 200}},
        TapCase{
            "WideHDivideBelongsToTheSecond", 2400, 1080, "H", {1200, 540}, {960, 540}, 1, {0, 540}},
        TapCase{"WideVFirstHalf", 2400, 1080, "V", {340, 880}, {100, 200}, 0, {100, 200}},
        TapCase{"WideVSecondHalf", 2400, 1080, "V", {340, 380}, {100, 700}, 1, {100, 160}},
        TapCase{
            "WideVDivideBelongsToTheSecond", 2400, 1080, "V", {340, 540}, {100, 540}, 1, {100, 0}},
        TapCase{"TallHFirstHalf", 1920, 1200, "H", {100, 940}, {100, 200}, 0, {100, 200}},
        TapCase{"TallHSecondHalf", 1920, 1200, "H", {1060, 940}, {1060, 200}, 1, {100, 200}},
        TapCase{"TallVSecondHalf", 1920, 1200, "V", {100, 440}, {100, 700}, 1, {100, 160}},
        // The bottom letterbox continues the frame downwards; the tap test ignores it.
        TapCase{"TallVInTheBottomMargin", 1920, 1200, "V", {100, 30}, {100, 1110}, 1, {100, 570}},
        TapCase{"ScaledHSecondHalf", 3840, 1620, "H", {2070, 1320}, {1060, 200}, 1, {100, 200}},
        TapCase{"ScaledVSecondHalf", 3840, 1620, "V", {630, 570}, {100, 700}, 1, {100, 160}}),
    ::engine::testing::CaseName());

TEST_F(Geometry, ConversionsTruncateTowardZero) {
    UseScreen(3840, 1620);  // 1.5 screen pixels per HD pixel, 480 margin
    // The scaled distance of 1.5 is cut to 1 before the margin is added or the height turned over:
    // 480 + 1 = 481 and 1620 - 1 = 1619.
    EXPECT_EQ(DrawObjects::ConvertHDtoScreen({1, 1}), (engine::Vec2{481, 1619}));
    // Here y is scaled and cut before it is turned over: 1618 / 1.5 = 1078.67 becomes 1078, and
    // 1080 - 1078 = 2. Turning it over first would give 1.33 and so 1. x is 2 / 1.5 = 1.33, cut to
    // 1.
    EXPECT_EQ(DrawObjects::ConvertScreentoHD({482, 1618}), (engine::Vec2{1, 2}));
    // Left of the video: -0.67 truncates to 0, not -1.
    EXPECT_EQ(DrawObjects::ConvertScreentoHD({479, 1620}), (engine::Vec2{0, 0}));
    UseScreen(2400, 1080);
    // 1199.5 - 240 = 959.5 is cut to 959, so a tap half a pixel left of the divide stays in the
    // first half.
    EXPECT_EQ(DrawObjects::ConvertScreentoHD({1199.5f, 540}).x, 959);
}

TEST_F(Geometry, CornersWidthAndShaderFractions) {
    UseScreen(2400, 1080);
    EXPECT_EQ(DrawObjects::VidTopLeftScreen(), (engine::Vec2{240, 1080}));
    EXPECT_EQ(DrawObjects::VidTopRightScreen(), (engine::Vec2{2160, 1080}));
    EXPECT_EQ(DrawObjects::VidBottomLeftScreen(), (engine::Vec2{240, 0}));
    EXPECT_EQ(DrawObjects::VidBottomRightScreen(), (engine::Vec2{2160, 0}));
    EXPECT_FLOAT_EQ(DrawObjects::VidWidthScreen(), 1920);
    EXPECT_FLOAT_EQ(DrawObjects::VidHeightScreen(), 1080);
    // Shader fractions are parts of the whole screen, not of the video: 240 / 2400 = 0.1.
    EXPECT_FLOAT_EQ(DrawObjects::VidMarginWidthSHDR(), 0.1f);
    EXPECT_FLOAT_EQ(DrawObjects::VidMarginHeightSHDR(), 0);
    // y is not turned over here: 270 / 1080 = 0.25 from the bottom.
    EXPECT_EQ(DrawObjects::ConvertScreentoSHDR({1200, 270}), (engine::Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(DrawObjects::VidDistanceScreen(100), 100);

    UseScreen(1920, 1200);
    // The top edge lies one margin below the top of the screen: 1200 - 60 = 1140.
    EXPECT_EQ(DrawObjects::VidTopLeftScreen(), (engine::Vec2{0, 1140}));
    EXPECT_FLOAT_EQ(DrawObjects::VidMarginHeightSHDR(), 0.05f);
    UseScreen(3840, 1620);
    // A distance is only scaled, with no margin added: 100 x 1.5 = 150.
    EXPECT_FLOAT_EQ(DrawObjects::VidDistanceScreen(100), 150);
}

TEST_F(Geometry, ThePointsOnTheVideosEdgeAreOutside) {
    UseScreen(2400, 1080);
    // The video covers x from 240 to 2160 and y from 0 to 1080. All four comparisons are strict,
    // so one pixel inside the corner counts while a point on any edge does not.
    EXPECT_TRUE(DrawObjects::ScreenPointInVideo({241, 1}));
    EXPECT_FALSE(DrawObjects::ScreenPointInVideo({240, 540}));
    EXPECT_FALSE(DrawObjects::ScreenPointInVideo({2160, 540}));
    EXPECT_FALSE(DrawObjects::ScreenPointInVideo({1200, 0}));
    EXPECT_FALSE(DrawObjects::ScreenPointInVideo({1200, 1080}));
    EXPECT_TRUE(DrawObjects::ScreenPointInVideo({2159.5f, 1079.5f}));
}

TEST_F(Geometry, FillScreenAndOverride) {
    // The flag must be set before UseScreen, which triggers the computation that reads it.
    DrawObjects::VideoFillScreen = true;
    UseScreen(1000, 700);
    EXPECT_FLOAT_EQ(DrawObjects::ratio, 1);
    // Filling the screen means a scale of 1 and no margins, whatever the screen's shape, so y is
    // simply 700 - 200 = 500.
    EXPECT_EQ(DrawObjects::ConvertHDtoScreen({100, 200}), (engine::Vec2{100, 500}));
    EXPECT_EQ(DrawObjects::VidBottomLeftScreen(), (engine::Vec2{0, 0}));
    EXPECT_EQ(DrawObjects::VidTopRightScreen(), (engine::Vec2{1000, 700}));
    EXPECT_TRUE(DrawObjects::HozonFit);  // left as it was

    DrawObjects::VideoFillScreen = false;
    DrawObjects::OverrideVideoRes = {640.7f, 480.2f};
    UseScreen(1280, 960);
    // The override's fractions are cut off, giving 640 x 480, and 1280 / 640 = 2.
    EXPECT_EQ(DrawObjects::vw, 640);
    EXPECT_EQ(DrawObjects::vh, 480);
    EXPECT_FLOAT_EQ(DrawObjects::ratio, 2);
}

TEST_F(Geometry, AScreenOfNoPixelsStaysFinite) {
    // Both the ratio and the shader fractions divide by values that come from the screen size.
    // With a size of zero a plain float division would give infinity or NaN, which would spread
    // into every later position.
    UseScreen(0, 0);
    const engine::Vec2 hd = DrawObjects::ConvertScreentoHD({10, 10});
    EXPECT_TRUE(std::isfinite(hd.x) && std::isfinite(hd.y));
    EXPECT_TRUE(std::isfinite(DrawObjects::ConvertScreentoSHDR({1, 1}).x));
}

// The component follows "ORIENTCHANGE"; without it a new size is not noticed.
TEST_F(Geometry, RecomputesOnOrientationChangeOnly) {
    engine::testing::Harness h;
    h.Register("Play", [](engine::Scene& scene) {
        // The event manager is added ahead of the component that listens to its event.
        auto* root = scene.CreateObject("Geometry");
        root->AddComponent<EventManager>();
        root->AddComponent<DrawObjects>();
    });
    // The size is set before the scene loads, so the component's first computation already uses
    // it.
    engine::Screen::Set(2400, 1080, 0);
    h.LoadScene("Play");
    ASSERT_TRUE(h.RunFrames(2));
    EXPECT_EQ(DrawObjects::sw, 2400);

    engine::Screen::Set(1080, 2400, 0);
    ASSERT_TRUE(h.RunFrames(1));
    // A frame has run on the portrait screen, yet the HD origin still maps to the top left corner
    // of the 2400x1080 layout.
    EXPECT_EQ(DrawObjects::ConvertHDtoScreen({0, 0}), (engine::Vec2{240, 1080}));  // old

    EventManager::TriggerEvent(EventManager::ORIENTCHANGE);
    // No frame runs after the trigger, so the listener must have recomputed before TriggerEvent
    // returned.
    EXPECT_EQ(DrawObjects::sw, 1080);
    EXPECT_EQ(DrawObjects::vh, 1920);
    // The portrait frame fills the width at a scale of 1 and leaves (2400 - 1920) / 2 = 240 above,
    // so its top is at 2400 - 240 = 2160.
    EXPECT_EQ(DrawObjects::ConvertHDtoScreen({0, 0}), (engine::Vec2{0, 2160}));
}

}  // namespace
