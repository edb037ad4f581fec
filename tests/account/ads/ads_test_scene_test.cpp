// The ad test scene: its controls start the network the developer chose through the ad
// manager, show an advert, and lead back to the main menu.
#include "account/ads/ads_display_test.h"
#include "account/ads/ads_test_scene_builder.h"
#include "account/ads/uads.h"
#include "engine/ui/testing.h"
#include "tests/account/ads/ads_test_env.h"

namespace {

namespace uit = engine::ui::testing;
using ads_test::AdsTest;
using ads_test::ScriptedFill;

// Drives the ad test scene through its own controls and follows each choice to the ad manager and
// the scripted networks. The base fixture resets the static ad state and supplies one scripted
// network per link name; this one then loads the scene and runs a frame before the test body
// starts. A press only begins a request, and its answer arrives when Deliver drains the main
// thread, so the advert tests switch between pressing and draining.
class AdsTestSceneTest : public AdsTest {
  protected:
    AdsTestSceneTest() {
        h.Register(kAdsTestSceneName, BuildAdsTestScene);
        h.Register("Zarvo Main Menu", [](engine::Scene&) { engine::Object::Create("Menu"); });
        h.LoadScene(kAdsTestSceneName);
        h.RunFrames(1);
    }
};

TEST_F(AdsTestSceneTest, StartsTheChosenNetworkAndShowsAnAdvert) {
    auto* screen = engine::FindFirst<AdsDisplayTest>();
    ASSERT_NE(screen, nullptr);
    // The controls open on the defaults: engine ads, alternate, mobile ads first, rewarded.
    EXPECT_EQ(uit::FindComponent<engine::ui::Dropdown>("AdNetwork_DD")->value(), 0);
    EXPECT_EQ(uit::FindComponent<engine::ui::Dropdown>("AdPriortyNetwork_DD")->value(), 2);
    EXPECT_EQ(uit::FindComponent<engine::ui::Dropdown>("AdStartNetwork_DD")->value(), 1);
    EXPECT_TRUE(uit::FindComponent<engine::ui::Toggle>("AdUseRewardedTog")->isOn());
    EXPECT_FALSE(uit::FindComponent<engine::ui::Toggle>("AdTestModeTog")->isOn());

    // Both choices are made before InitNetwork is pressed; the checks after it follow them to the
    // manager's settings and on to the network itself.
    ASSERT_TRUE(uit::PickDropdown("AdNetwork_DD", 1));
    ASSERT_TRUE(uit::SetToggle("AdTestModeTog", true));
    ASSERT_TRUE(uit::Press("InitNetwork"));
    Deliver();
    ASSERT_TRUE(AdsDisplayManager::Initialised);
    EXPECT_EQ(AdsDisplayManager::ADLink->LinkName, "AdMob");
    EXPECT_TRUE(AdsDisplayManager::AB->TestMode);
    EXPECT_TRUE(Network("AdMob").testMode);

    // A request for one publisher loads that publisher's unit.
    ASSERT_TRUE(uit::PickDropdown("AdMobPublisher_DD", 4));
    ASSERT_TRUE(uit::Press("RequestRewardBasedVideo"));
    // Entry 4 of the publisher dropdown has to select index 4 of the unit list, so a shifted index
    // would load another publisher's unit and fail here.
    EXPECT_EQ(Network("AdMob").calls.back(), "Load " + AdMobIDs{}.Android_RewardUnit_ids[4]);

    // The load must be answered before the show is pressed, and the show in turn before the
    // counter is read.
    Deliver();
    ASSERT_TRUE(uit::Press("ShowRewardBasedVideo"));
    Deliver();
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 1);
}

TEST_F(AdsTestSceneTest, TheEngineAdsCheckShowsItsRewardedPlacementAndLogsTheOutcome) {
    ASSERT_NE(engine::FindFirst<UADS>(), nullptr);
    Deliver();
    ASSERT_TRUE(uit::Press("ShowRewardedVideo1"));
    Deliver();
    EXPECT_TRUE(log.Contains("Video completed - Offer a reward to the player"));
    EXPECT_EQ(Network("Unity").calls.back(), "Load " + UnityIDs{}.IPhone_RewardUnit_ids);
}

TEST_F(AdsTestSceneTest, CloseGoesBackToTheMainMenu) {
    ASSERT_TRUE(uit::Press("CloseApp"));
    // The change of scene takes some frames, so the test waits up to 5 s for the menu, then checks
    // that the menu replaced the test scene and was not added to it.
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded("Zarvo Main Menu"); }, 5.0));
    EXPECT_FALSE(engine::Scenes::IsLoaded(kAdsTestSceneName));
}

}  // namespace
