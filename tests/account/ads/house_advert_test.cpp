// layers: also tests/data (the adverts run on the cloud client's test fixture)
// A house advert end to end in the headless engine: the advert list and clips of the built-in
// content served by a local web store, the clip cached in the download cache, the advert shown
// over the scene and closed after the skip time, and the AdDisplayLog records read back from
// the embedded cloud.
#include "account/ads/ads_display_manager.h"
#include "account/ads/house_ads_setup.h"
#include "core/settings/content_store_address.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/device.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/testing.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

// Takes adverts through the real chain of list, download, display and record, with no scripted
// network in between. Each test signs the device in, starts one network with StartNetwork, waits
// until it has loaded or failed, and only then asks the ad manager for a show. The web store
// serves a copy of the built-in adverts in the test's own data folder, so a test can spoil its
// list without touching the build's content. StoredRecords is read last, once CallsDone has let
// the outstanding cloud calls finish.
const fs::path kBuiltInAdverts = fs::path(ZARVO_BINARY_DIR) / "content" / "ADS";

class HouseAdvertTest : public cloud_client_test::CloudClientTest {
  protected:
    // The base set-up comes first because it provides the harness and its data folder. The copy
    // must exist before the store serves it, and the store must be running before its address can
    // become the content root. The ad manager's static state is cleared before the house networks
    // are installed, so nothing from an earlier test is carried in.
    void SetUp() override {
        CloudClientTest::SetUp();
        engine::Device::ApplyProfile("phone");
        fs::create_directories(h.dataDir() / "store");
        fs::copy(kBuiltInAdverts, h.dataDir() / "store" / "ADS", fs::copy_options::recursive);
        store = std::make_unique<engine::testing::LocalWebStore>(h.dataDir() / "store");
        ContentStoreAddress::ContentRoot = store->Url("");
        VidDownLoadManager::Initialise();
        AdsDisplayManager::ResetClassState();
        HouseAds::Install();
        App::IsFirstRun = false;
    }
    // The ad classes keep static state that outlives the fixture, so it is cleared here, before
    // the base class takes down what it set up.
    void TearDown() override {
        AdsDisplayManager::ResetClassState();
        engine::ads::AdNetworks::ResetClassState();
        CloudClientTest::TearDown();
    }

    // The same settings go into the shared game settings and into InitNetwork, so code that reads
    // either place sees the same network. It needs App::CSI, so it can be called only after the
    // set-up.
    void StartNetwork(AdMobNetworks network) {
        AdsBehaviour ab;
        ab.sAdstoUse = static_cast<int>(network);
        App::CSI->IGS.AB = ab;
        AdsDisplayManager::InitNetwork(ab, false, true);
    }

    // "network/publisher/result/error" of the records in the cloud, in the order written.
    std::vector<std::string> StoredRecords() {
        std::vector<std::string> out;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            for (const auto& d : docs.List("AdDisplayLog")) {
                const auto& b = d.body;
                // A missing field reads as "?", which keeps it apart from an empty one:
                // "AdMob//Failed/..." in the last test matches only when AdPublisher is stored and
                // empty.
                out.push_back(b.value("AdNetwork", "?") + "/" + b.value("AdPublisher", "?") + "/" +
                              b.value("AdResultType", "?") + "/" + b.value("ErrMessage", "?"));
                // The ids are gathered as a side effect and never cleared, so each further call
                // appends the same records again. A test that counts ids must therefore call this
                // once.
                ids.push_back(b.value("ID", ""));
            }
        });
        return out;
    }

    std::unique_ptr<engine::testing::LocalWebStore> store;
    std::vector<std::string> ids;
};

TEST_F(HouseAdvertTest, IsLoadedShownClosedAfterTheSkipTimeAndRecordedInTheCloud) {
    SignInDevice();
    StartNetwork(AdMobNetworks::AdMob);
    ASSERT_TRUE(h.RunUntilWorkDone([] { return AdsDisplayManager::ADLink->VideoIsLoaded(); }));
    EXPECT_TRUE(VidDownLoadManager::InList("Advert-HouseAd1.mp4"));
    EXPECT_TRUE(fs::exists(VidDownLoadManager::GetFullName("Advert-HouseAd1.mp4")));

    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    h.RunFrames(2);
    ASSERT_NE(uit::Find("HouseAdvert"), nullptr);
    EXPECT_TRUE(AdsDisplayManager::AdStarted);
    // No close button may exist yet, since the skip time has only just begun.
    EXPECT_EQ(uit::Find("AdCloseButton"), nullptr);
    h.RunFor(3.1);  // the built-in list's skip time is 3 s
    ASSERT_TRUE(uit::Press("AdCloseButton"));
    h.RunFrames(1);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 1);
    ASSERT_TRUE(CallsDone());

    // One showing leaves four records: the manager and the link each write a start and an end, the
    // manager first both times.
    EXPECT_EQ(StoredRecords(),
              (std::vector<std::string>{"AdsDisplayManager/AdMob/Start/", "AdMob/HouseAdMob/Start/",
                                        "AdsDisplayManager/AdMob/Finished/",
                                        "AdMob/HouseAdMob/Finished/"}));
    // All records of one showing carry the same id, which is how they can be joined, and it is
    // still the current id after the advert has closed.
    for (const auto& id : ids)
        EXPECT_EQ(id, *AdsDisplayManager::AB->CurrentUniqueADID);
}

TEST_F(HouseAdvertTest, AnEngineAdvertWatchedToItsEndIsRewarded) {
    SignInDevice();
    StartNetwork(AdMobNetworks::Unity);
    ASSERT_TRUE(h.RunUntilWorkDone([] { return AdsDisplayManager::ADLink->VideoIsLoaded(); }));
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    // Nothing is pressed in this test: the clip runs out by itself, and the counter reaching 1
    // within 6 s marks its end.
    ASSERT_TRUE(h.RunUntil([] { return AdsDisplayManager::NoAdsShown == 1; }, 6.0));
    h.RunFrames(1);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
    ASSERT_TRUE(CallsDone());
    // Compared with an advert closed early, only the link's last record differs: it says Reward,
    // while the manager still writes Finished.
    EXPECT_EQ(StoredRecords(),
              (std::vector<std::string>{
                  "AdsDisplayManager/Unity/Start/", "Unity/UnityReward/Start/",
                  "AdsDisplayManager/Unity/Finished/", "Unity/UnityReward/Reward/"}));
}

TEST_F(HouseAdvertTest, AListThatIsNotJsonShowsNothingAndTheFailuresAreRecorded) {
    // The list is overwritten before the network starts, because starting is what fetches it. The
    // temporary stream closes at the end of the statement, so the text is on disk by then.
    std::ofstream(h.dataDir() / "store" / "ADS" / "AdList.json", std::ios::trunc) << "<html>";
    SignInDevice();
    StartNetwork(AdMobNetworks::AdMob);
    // A failed load does not turn VideoIsLoaded true, so the first record to reach the cloud is
    // the sign that the failure has been handled.
    ASSERT_TRUE(h.RunUntilWorkDone([this] { return !StoredRecords().empty(); }));
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    h.RunFrames(2);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 0);
    ASSERT_TRUE(CallsDone());
    // The two failures are separate: the first comes from reading the list, before a publisher is
    // known, and the second from asking for a show with nothing ready. The manager writes no Start
    // record, and the counter stays at 0.
    EXPECT_EQ(StoredRecords(),
              (std::vector<std::string>{"AdMob//Failed/advert list is not JSON",
                                        "AdMob/AdMob/Failed/Show Ad, No Ad Ready"}));
}

}  // namespace
