// layers: also tests/engine (a data folder of the test's own, from the window tests' fixture)
// A phone player's road to the paced adverts, headless on the virtual clock with the built-in
// content store and its house adverts, each watched to its end and recorded in the player's
// "AdDisplayLog": a new player's first run (nothing asked for at its start, the first request
// after two games, the first advert when the menu comes back after 120 + 180 s of play), a
// later run (asked for at once, shown after a level of more than 180 s), and the exit of a
// player of five sign-ins, which waits for the closing advert.
#include "account/ads/ads_display_manager.h"
#include "app/game_services.h"
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/player/user_data.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/cloud/document_store.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/testing.h"
#include "menu/basic_grid_adapter.h"
#include "menu/my_grid_item_model.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

namespace {

using road::Road;
namespace uit = engine::ui::testing;

// One start of the program on the data folder, on a phone.
struct PhoneStart : road::HeadlessStart {
    explicit PhoneStart(const road::fs::path& data) : HeadlessStart(data, "phone") {}
};

class PhoneAdvertRoad : public ::testing::Test {
  protected:
    // The level played to its end after `seconds` of play, and back in the menu.
    static void PlayLevel(Road& r, double seconds) {
        static const auto diffs = road::ReadDifferences(road::LevelFile(road::BuiltContent()));
        // A completed level's tile moves behind the others: the player scrolls to it.
        auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
        auto* adapter = engine::FindFirst<BasicGridAdapter>();
        ASSERT_TRUE(grid && adapter);
        for (std::size_t i = 0; i < adapter->Data.size(); ++i)
            if (adapter->Data[i] && adapter->Data[i]->LevelCode == road::kLevel)
                grid->ScrollTo(static_cast<int>(i));
        r.RunFor(0.5);
        ASSERT_TRUE(r.OpenLevel(road::kLevelTitle));
        r.RunFor(seconds);
        ASSERT_TRUE(r.FindAll(diffs));
        ASSERT_TRUE(r.Until([&r] { return r.LevelFinished(); }, 10));
        ASSERT_TRUE(r.BackToMenu());
    }
    // "network/publisher/result" of the player's records of the advert shown last.
    static std::vector<std::string> RecordsOfTheLastAdvert() {
        std::vector<std::string> out;
        const auto& ab = AdsDisplayManager::AB;
        auto backend = zarvo::GameCloudBackend();
        if (!backend || !ab || !ab->CurrentUniqueADID)
            return out;
        const std::string id = *ab->CurrentUniqueADID;
        backend->Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            for (const auto& d : docs.List("AdDisplayLog")) {
                const auto& b = d.body;
                if (b.value("ID", "") == id)
                    out.push_back(b.value("AdNetwork", "?") + "/" + b.value("AdPublisher", "?") +
                                  "/" + b.value("AdResultType", "?"));
            }
        });
        return out;
    }
    static bool AdvertShowing() { return uit::Find("HouseAdvert") != nullptr; }

    const std::vector<std::string> watched{
        "AdsDisplayManager/Unity/Start", "Unity/UnityReward/Start",
        "AdsDisplayManager/Unity/Finished", "Unity/UnityReward/Reward"};
    sdltest::TempDir data;
};

TEST_F(PhoneAdvertRoad, ANewPlayersFirstAdvertComesAfterTheFirstRunsGrace) {
    PhoneStart start(data.path());
    Road& r = start.road;
    ASSERT_TRUE(App::SystemShowAds()) << "a phone has adverts";
    ASSERT_TRUE(r.BootToMenu());
    ASSERT_TRUE(App::FirstRun());
    EXPECT_FALSE(AdsDisplayManager::RequestedRewardBasedVideo)
        << "a first run asks for no advert at its start";
    // Two games of this run before the first request, made when the menu comes back.
    PlayLevel(r, 1);
    r.RunFor(1);
    EXPECT_FALSE(AdsDisplayManager::RequestedRewardBasedVideo);
    PlayLevel(r, 1);
    r.RunFor(1);
    EXPECT_TRUE(AdsDisplayManager::RequestedRewardBasedVideo) << "after two games";
    EXPECT_FALSE(AdvertShowing());
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::ADLink->VideoIsLoaded(); }))
        << "the house advert's clip is in the download cache";
    // Then more than the interval and the first run's delay of play: 120 + 180 s.
    const auto& igs = App::CSI->IGS;
    PlayLevel(r, igs.InitFirstRunVidAdIntervalSecs + igs.MinVidAdIntervalSecs);
    ASSERT_GT(App::CurrGameUserData->TotalPlayTime,
              igs.InitFirstRunVidAdIntervalSecs + igs.MinVidAdIntervalSecs);
    ASSERT_TRUE(r.Until(AdvertShowing, 30)) << "the return from the third game shows it";
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::NoAdsShown == 1; }, 30));
    ASSERT_TRUE(r.Until([] { return !AdvertShowing(); }, 10));
    EXPECT_TRUE(r.MenuRunning());
    r.Settle();
    EXPECT_EQ(RecordsOfTheLastAdvert(), watched);
}

TEST_F(PhoneAdvertRoad, ALaterRunShowsTheTimedAdvertAfterALevelAndRecordsIt) {
    {
        PhoneStart first(data.path());
        ASSERT_TRUE(first.road.BootToMenu());
    }
    PhoneStart start(data.path());
    Road& r = start.road;
    engine::testing::LogCapture log;
    ASSERT_TRUE(r.BootToMenu());
    ASSERT_FALSE(App::FirstRun());
    ASSERT_TRUE(AdsDisplayManager::Initialised);
    EXPECT_TRUE(AdsDisplayManager::RequestedRewardBasedVideo) << "asked for at the start";
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::ADLink->VideoIsLoaded(); }));

    // A level played for more than the 180 s interval: its return is a paced moment.
    PlayLevel(r, App::CSI->IGS.MinVidAdIntervalSecs + 5);
    ASSERT_TRUE(r.Until(AdvertShowing, 30));
    EXPECT_TRUE(AdsDisplayManager::AdStarted);
    // Watched to its end: a watched advert of the player's.
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::NoAdsShown == 1; }, 30));
    ASSERT_TRUE(r.Until([] { return !AdvertShowing(); }, 10));
    EXPECT_TRUE(r.MenuRunning());
    r.Settle();
    EXPECT_EQ(RecordsOfTheLastAdvert(), watched);
    EXPECT_TRUE(log.Contains("AdDisplayLog AdsDisplayManager-Unity-Start--" +
                             *AdsDisplayManager::AB->CurrentUniqueADID));
}

TEST_F(PhoneAdvertRoad, TheExitOfAPlayerOfFiveSignInsShowsTheClosingAdvert) {
    const int logins = App::CSI->IGS.EVR.TotalLogins;
    for (int i = 1; i < logins; ++i) {
        PhoneStart earlier(data.path());
        ASSERT_TRUE(earlier.road.BootToMenu()) << i;
    }
    PhoneStart start(data.path());
    Road& r = start.road;
    ASSERT_TRUE(r.BootToMenu());
    ASSERT_EQ(App::CurrUserData->TotalLogins, logins);
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::ADLink->VideoIsLoaded(); }));
    // A game of more than a minute and less than the timed advert's interval.
    PlayLevel(r, App::CSI->IGS.EVR.TotalPlayTime + 5);
    r.RunFor(2);
    ASSERT_FALSE(AdvertShowing()) << "no timed advert before 180 s of play";
    ASSERT_EQ(AdsDisplayManager::NoAdsShown, 0);

    ASSERT_TRUE(uit::Press("ExitButton"));
    ASSERT_TRUE(r.Until(AdvertShowing, 30)) << "the closing advert";
    EXPECT_FALSE(engine::Application::isQuitting()) << "the program waits for it";
    ASSERT_TRUE(r.Until([] { return AdsDisplayManager::NoAdsShown == 1; }, 30));
    ASSERT_TRUE(r.Until([] { return engine::Application::isQuitting(); }, 30))
        << "and closes when it ends";
    r.Settle();
    EXPECT_EQ(RecordsOfTheLastAdvert(), watched);
}

}  // namespace
