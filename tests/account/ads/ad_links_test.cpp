// The advert links over scripted networks: how each maps its network's answers to results
// and records, the mixing link's alternation and fall-back, the request details.
#include "account/ads/ad_mob_link.h"
#include "account/ads/multi_ads_link.h"
#include "account/ads/test_ad_link.h"
#include "account/ads/unity_ads_link.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/boot/connecting_text.h"
#include "engine/core/device.h"
#include "tests/account/ads/ads_test_env.h"

#include <ostream>

namespace {

using ads_test::AdsTest;
using ads_test::ScriptedFill;

// Joins the names with commas in the order the results came, and gives "" for an empty list, so a
// table row can state a whole sequence such as "Start,Reward,Finished" in one string.
std::string Names(const std::vector<AdResult>& results) {
    std::string out;
    for (auto r : results)
        out += (out.empty() ? "" : ",") + AdResultName(r);
    return out;
}

// Collects what a link raises through its two events. The subscribed lambdas hold a pointer to the
// fixture, and the two members add up over the whole test: a second link or a second showing
// appends to what is already there unless the test clears it.
class AdLinksTest : public AdsTest {
  protected:
    // Loads, starts and listens to the link.
    void Start(AdLink& link, bool rewarded = true) {
        auto ab = std::make_shared<AdsBehaviour>();
        ab->UseRewarded = rewarded;
        // The identifier has to be in the settings before LoadAdIds, because the mapping test
        // expects it in the ID field of the link's records.
        ab->CurrentUniqueADID = std::make_shared<std::string>("10000042");
        link.LoadAdIds(ab);
        link.Initialise();
        // Listening begins after Initialise, so an event raised during the start itself would not
        // be collected.
        link.AdResultEvent.Add([this](AdResult r) { results.push_back(r); });
        link.VidStartEvent.Add([this] { ++starts; });
    }
    // Requests an advert and shows it when one has come.
    void RequestAndShow(AdLink& link) {
        // Asking, delivering and showing are separate steps because the scripted answers come with
        // Deliver. The first Deliver brings the answer to the load, the second the events of the
        // showing.
        link.RequestVideo();
        link.VideoIsLoaded();  // the engine-ads link loads when asked whether it has one
        Deliver();
        // A failed load is the answer (asking again would load again).
        if (results.empty() && link.VideoIsLoaded())
            link.ShowVideo();
        Deliver();
    }

    // Besides being compared by the tests, this decides in RequestAndShow whether to show at all:
    // a result already present after the first Deliver counts as a failed load. Results left from
    // an earlier advert would hold the showing back in the same way.
    std::vector<AdResult> results;
    int starts = 0;
};

// One scripted behaviour of one network and what must come out of the link for it. A rewarded
// mobile advert closed early, for example, gives "Start,Finished" with no Reward between them.
struct Mapping {
    const char* name;
    // Used three ways: to choose the class to build, to find the scripted network, and as the
    // AdNetwork value expected in the records. Anything other than "AdMob" builds the engine-ads
    // link.
    const char* link;  // "AdMob" or "Unity"
    bool rewarded;
    ScriptedFill fill;
    const char* results;
    // Counts VidStartEvent, not Start results, and the two can differ: a watched rewarded mobile
    // advert gives one Start result but two start events, and an engine advert that fails to show
    // gives one event and no Start.
    int starts;
    const char* lastStatus;  // the link's last status line
};
// GoogleTest finds this overload by argument lookup and prints the row's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const Mapping& m, std::ostream* os) {
    *os << m.name;
}

class AdLinkMappingTest : public AdLinksTest, public ::testing::WithParamInterface<Mapping> {};

TEST_P(AdLinkMappingTest, MapsTheNetworksAnswersToResultsAndRecords) {
    const auto& m = GetParam();
    // The behaviour is set before the link exists, so it is in force by the first load.
    Network(m.link).script.fill = m.fill;
    std::unique_ptr<AdLink> link;
    if (std::string(m.link) == "AdMob")
        link = std::make_unique<AdMobLink>();
    else
        link = std::make_unique<UnityAdsLink>();
    Start(*link, m.rewarded);
    RequestAndShow(*link);
    EXPECT_EQ(Names(results), m.results);
    EXPECT_EQ(starts, m.starts);
    // Takes the text after the last line break. With no break in Status, rfind gives npos, npos +
    // 1 wraps to 0, and the whole string is compared.
    EXPECT_EQ(link->Status.substr(link->Status.rfind('\n') + 1), m.lastStatus);
    // Each result is recorded by the link under its own name, with the advert's identifier.
    const auto records = Records();
    // This must stop the test on a mismatch, since the loop below uses one index for both lists.
    // Where nothing is reported, as with MobileRewardedShowError, both are empty and the loop does
    // not run.
    ASSERT_EQ(records.size(), results.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]["AdNetwork"], m.link);
        EXPECT_EQ(records[i]["AdResult"], static_cast<int>(results[i]));
        EXPECT_EQ(records[i]["ID"], "10000042");
        EXPECT_EQ(records[i]["Rewarded"], m.rewarded);
    }
}

// The two networks differ for the same script: a show error leaves the mobile link silent, with no
// result and no start, while the engine link reports Failed after one start. The engine link also
// reports Reward for a watched interstitial, where the mobile link reports Finished. Row names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, AdLinkMappingTest,
    ::testing::Values(
        Mapping{"MobileRewardedWatched", "AdMob", true, ScriptedFill::Fills,
                "Start,Reward,Finished", 2,
                // (the shown advert is no longer the unit's, so no adapter is named)
                "HandleRewardBasedVideo Closed event received "},
        Mapping{"MobileRewardedClosedEarly", "AdMob", true, ScriptedFill::ClosedEarly,
                "Start,Finished", 2, "HandleRewardBasedVideo Closed event received "},
        Mapping{"MobileRewardedNoFill", "AdMob", true, ScriptedFill::NoFill, "Failed", 0,
                "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
        Mapping{"MobileRewardedLoadError", "AdMob", true, ScriptedFill::LoadError, "Failed", 0,
                "HandleRewardBasedVideoFailedToLoad event received with message: Load error"},
        Mapping{"MobileRewardedShowError", "AdMob", true, ScriptedFill::ShowError, "", 0,
                "HandleRewardBasedVideo Loaded event received ScriptedPublisher"},
        Mapping{"MobileRewardedNeverAnswers", "AdMob", true, ScriptedFill::NeverAnswers, "", 0,
                "RequestRewardBasedVideoNetwork All - ca-app-pub-0000000000000000/1000000000"},
        Mapping{"MobileInterstitialWatched", "AdMob", false, ScriptedFill::Fills, "Start,Finished",
                1, "HandleInterstitialClosed event received"},
        Mapping{"EngineRewardedWatched", "Unity", true, ScriptedFill::Fills, "Start,Reward", 1,
                "Video completed "},
        Mapping{"EngineRewardedClosedEarly", "Unity", true, ScriptedFill::ClosedEarly,
                "Start,Skipped", 1, "Video was skipped - Do NOT reward the player"},
        Mapping{"EngineRewardedShowError", "Unity", true, ScriptedFill::ShowError, "Failed", 1,
                "Video failed to show"},
        Mapping{"EngineRewardedNoFill", "Unity", true, ScriptedFill::NoFill, "Failed", 0,
                "RequestRewardBasedVideo"},
        Mapping{"EngineInterstitialWatched", "Unity", false, ScriptedFill::Fills, "Start,Reward", 1,
                "Video completed "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdLinksTest, TheMobileLinksRecordsNameTheMediatingPublisher) {
    Network("AdMob").script.adapter = "VungleAdapter";
    AdMobLink link;
    Start(link);
    RequestAndShow(link);
    // A key reads network/publisher/result/message. The message is empty for these results, hence
    // the slash at the end.
    EXPECT_EQ(RecordKeys(),
              (std::vector<std::string>{"AdMob/VungleAdapter/Start/", "AdMob/VungleAdapter/Reward/",
                                        "AdMob/VungleAdapter/Finished/"}));
    // Searched for in the whole status, because the closing event adds a later line after the
    // reward.
    EXPECT_NE(link.Status.find("HandleRewardBasedVideoRewarded event received for 1 coins"),
              std::string::npos)
        << link.Status;
}

TEST_F(AdLinksTest, TheEngineLinkReportsItsStartTwiceAndNamesItsKind) {
    UnityAdsLink link;
    Start(link, false);
    RequestAndShow(link);
    // Once when it asks to show (start event), once from the network's start (Start result).
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Names(results), "Start,Reward");
    EXPECT_EQ(RecordKeys(), (std::vector<std::string>{"Unity/UnityInterstitial/Start/",
                                                      "Unity/UnityInterstitial/Reward/"}));
    // The order matters here: the network is initialised first and the load follows it.
    EXPECT_EQ(Network("Unity").calls.at(0), "Initialise 0000001");
    EXPECT_EQ(Network("Unity").calls.at(1), "Load video");
}

TEST_F(AdLinksTest, TheOptOutOfPersonalisedAdvertsReachesTheNetworkInEveryMode) {
    for (bool testMode : {false, true}) {
        for (bool optOut : {false, true}) {
            App::US->GDPROptOut = optOut;
            // A new link in each pass, so no settings carry over from the previous combination.
            AdMobLink link;
            auto ab = std::make_shared<AdsBehaviour>();
            ab->TestMode = testMode;
            link.LoadAdIds(ab);
            const auto request = link.CreateEmptyAdRequest();
            // The "npa" entry must be present in both cases, as at() throws for a missing key:
            // consent is sent as an explicit "0", not by leaving the entry out. Test mode changes
            // the list of test devices and leaves this value alone.
            EXPECT_EQ(request.extras.at("npa"), optOut ? "1" : "0") << testMode;
            EXPECT_EQ(request.testDevices.size(), testMode ? 2u : 0u);
        }
    }
}

TEST_F(AdLinksTest, AMobileRequestLoadsTheUnitOfThePublisherAskedFor) {
    AdMobLink link;
    Start(link);
    link.RequestRewardBasedVideoNetwork(AdMobPublishers::Vungle);
    // Start leaves the unit table at its defaults, so a default-built table holds the identifiers
    // the link is expected to use.
    const AdMobIDs builtIn;
    EXPECT_EQ(Network("AdMob").calls.back(), "Load " + builtIn.Android_RewardUnit_ids[4]);
    EXPECT_EQ(link.LastPublisher, AdMobPublishers::Vungle);
    // The value 9 lies outside the table, and the look-up must answer with an empty string instead
    // of reading past the end.
    EXPECT_EQ(link.RetAdUnitId(static_cast<AdMobPublishers>(9), true), "")
        << "a publisher beyond the table has no unit";
}

TEST_F(AdLinksTest, WithTheMediationExtrasNoMobileAdvertIsEverLoaded) {
    AdMobLink link;
    auto ab = std::make_shared<AdsBehaviour>();
    ab->LoadVungleExtras = true;
    link.LoadAdIds(ab);
    link.Initialise();
    // Asked twice, so the zero below also covers a repeated request: with these extras no ad
    // request is built, and without one nothing is loaded.
    link.RequestRewardBasedVideo();
    link.RequestRewardBasedVideo();
    Deliver();
    EXPECT_EQ(Network("AdMob").CallCount("Load"), 0);
    EXPECT_TRUE(log.Contains("DBERR RequestRewardBasedVideoNetwork CreateAdRequest null"));
}

TEST_F(AdLinksTest, SettingsWithoutAMobileTableUseTheBuiltInOne) {
    auto ab = std::make_shared<AdsBehaviour>();
    ab->AIDs = nullptr;
    // A recognisable identifier in the engine-ads table shows that the mobile link falls back to
    // its own built-in table and does not borrow from this one.
    ab->UIDs->Android_App_id = "7777777";
    AdMobLink link;
    link.LoadAdIds(ab);
    link.Initialise();
    EXPECT_EQ(Network("AdMob").calls.at(0), "Initialise " + AdMobIDs{}.Android_App_id);

    auto own = std::make_shared<AdsBehaviour>();
    own->AIDs->Android_App_id = "ca-app-pub-1~1";
    AdMobLink link2;
    link2.LoadAdIds(own);
    link2.Initialise();
    // Both links talk to the same scripted network, whose first call belongs to the first link, so
    // the second link's start is the last call.
    EXPECT_EQ(Network("AdMob").calls.back(), "Initialise ca-app-pub-1~1");
}

class IPhoneAdLinksTest : public AdLinksTest {
  protected:
    // Runs after the base fixture is built and before the test body, so the links made in the body
    // already find the iPhone profile.
    IPhoneAdLinksTest() { engine::Device::ApplyProfile("iphone"); }
};

TEST_F(IPhoneAdLinksTest, EachLinkReadsTheEntriesOfThePlatformItRunsOn) {
    const AdMobIDs mobile;
    const UnityIDs engineIds;
    AdMobLink admob;
    Start(admob);
    EXPECT_EQ(Network("AdMob").calls.at(0), "Initialise " + mobile.IPhone_App_id);
    EXPECT_EQ(admob.RetAdUnitId(AdMobPublishers::AdMob, true), mobile.IPhone_RewardUnit_ids[1]);
    UnityAdsLink unity;
    Start(unity);
    EXPECT_EQ(Network("Unity").calls.at(0), "Initialise " + engineIds.IPhone_App_id);
    EXPECT_EQ(unity.RetRewardAdUnitId(), engineIds.IPhone_RewardUnit_ids);
}

// The mixing link ---------------------------------------------------------------------

class MultiAdsLinkTest : public AdLinksTest {
  protected:
    // With the defaults the link alternates and begins with the mobile network. The first advert
    // is requested and its answer delivered here, so a test must script the networks before
    // calling this.
    void StartMulti(int priority = 2, int startNetwork = 1) {
        auto ab = std::make_shared<AdsBehaviour>();
        ab->sAdsMultiPriortise = priority;
        ab->sStartAdNetwork = startNetwork;
        ab->CurrentUniqueADID = std::make_shared<std::string>("10000007");
        multi.LoadAdIds(ab);
        multi.Initialise();
        multi.AdResultEvent.Add([this](AdResult r) { results.push_back(r); });
        multi.VidStartEvent.Add([this] { ++starts; });
        multi.RequestVideo();
        Deliver();
    }
    // Shows once and lets the answers come; the next advert is requested after.
    void ShowOnce() {
        // Relies on an advert requested earlier, by StartMulti or by the previous call. Because
        // the next request is delivered too, results can end with a failure that belongs to the
        // following load.
        multi.ShowVideo();
        Deliver();
        multi.RequestVideo();
        Deliver();
    }
    // Built with the fixture, but it asks for nothing until StartMulti, which leaves the test body
    // time to script the networks.
    MultiAdsLink multi;
};

TEST_F(MultiAdsLinkTest, AlternatesBetweenTheNetworksWhenBothHaveAdverts) {
    StartMulti();
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        // The rise of this count tells whose turn it was; no rise is taken as the engine network's
        // turn.
        const int before = Network("AdMob").CallCount("Show");
        ShowOnce();
        order.push_back(Network("AdMob").CallCount("Show") > before ? "AdMob" : "Unity");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"AdMob", "Unity", "AdMob", "Unity"}));
    // The manager hears of every start, whichever network showed.
    EXPECT_GE(starts, 4);
}

TEST_F(MultiAdsLinkTest, FallsBackToTheOtherNetworkAndTriesTheEmptyOneFirstNextTime) {
    Network("AdMob").script.fill = ScriptedFill::NoFill;
    StartMulti();
    // Drops the failure from the first load. The next request inside ShowOnce can add another one
    // at the end, so the last check compares only the beginning of the list.
    results.clear();
    ShowOnce();
    EXPECT_EQ(Network("Unity").CallCount("Show"), 1);
    // The mobile network was the first choice this time and had nothing, yet it stays next in line
    // instead of losing its turn to the network that stood in.
    EXPECT_EQ(multi.NxtAdNetwork, AdMobNetworks::AdMob);
    EXPECT_NE(multi.Status.find(" First Choice Failed AdMob"), std::string::npos);
    // The empty network's failed loads are reported through the mixing link as well.
    EXPECT_EQ(Names(results).rfind("Start,Reward", 0), 0u) << Names(results);
}

TEST_F(MultiAdsLinkTest, WithNeitherReadyOneFailureIsRecordedAndReported) {
    Network("AdMob").script.fill = ScriptedFill::NeverAnswers;
    Network("Unity").script.fill = ScriptedFill::NeverAnswers;
    StartMulti();
    multi.ShowVideo();
    Deliver();
    EXPECT_EQ(Names(results), "Failed");
    // The failure is recorded once under the mixing link's own name with "None" as publisher, as
    // neither network had an advert to name.
    EXPECT_EQ(RecordKeys(), std::vector<std::string>{"Multi/None/Failed/No Ad Available"});
    EXPECT_EQ(multi.NxtAdNetwork, AdMobNetworks::AdMob) << "unchanged";
}

TEST_F(MultiAdsLinkTest, AnUnknownPriorityShowsAndReportsNothing) {
    // 5 matches no known priority. The networks keep their default script, the one that gives both
    // of them adverts in the alternation test.
    StartMulti(5);
    multi.ShowVideo();
    Deliver();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Network("AdMob").CallCount("Show") + Network("Unity").CallCount("Show"), 0);
}

// The test link -----------------------------------------------------------------------

TEST_F(AdLinksTest, TheTestLinkAlwaysHasAnAdvertAndFinishesItWithTheConnectingPanel) {
    TestAdLink link;
    Start(link);
    // True straight after the start, with no request made.
    EXPECT_TRUE(link.VideoIsLoaded());
    link.ShowVideo();
    EXPECT_EQ(Names(results), "Start") << "without the panel only the start";

    CreateConnectingPanel();
    // One frame is run before the panel's instance is looked at, and the check after it guards the
    // dereference further down.
    h.RunFrames(1);
    ASSERT_TRUE(connectingtext::instance);
    results.clear();
    link.ShowVideo();
    EXPECT_EQ(Names(results), "Start,Finished");
    // Clearing results does not reset this count, so the 1 covers both showings, although each of
    // them gave a Start result.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(connectingtext::instance->BaseText(), "Hello Advert");
    EXPECT_EQ(RecordKeys().back(), "TestHarnessLink/TestReward/Finished/");
}

}  // namespace
