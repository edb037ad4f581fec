// The ad manager over scripted networks on the virtual clock: when adverts are requested and
// shown, what is recorded, and how watched adverts are counted.
#include "account/ads/ads_display_manager.h"
#include "tests/account/ads/ads_test_env.h"

#include <chrono>

#include <ostream>
#include "engine/core/time.h"

namespace {

using ads_test::AdsTest;
using ads_test::ScriptedFill;

// Settings that choose the mobile network and leave the rest at their defaults. They are returned
// by value, so a test can alter its copy without touching another's.
AdsBehaviour MobileAds() {
    AdsBehaviour ab;
    ab.sAdstoUse = static_cast<int>(AdMobNetworks::AdMob);
    return ab;
}

class AdsDisplayManagerTest : public AdsTest {
  protected:
    // The device profile is handed down to the base fixture, so it is settled before any network
    // starts; the desktop fixture passes its own.
    explicit AdsDisplayManagerTest(std::string profile = "phone") : AdsTest(std::move(profile)) {}

    void Init(AdsBehaviour ab = MobileAds()) {
        App::CSI->IGS.AB = ab;
        // The second argument asks for a re-initialisation. With false, a link that is already
        // running is kept, so calling this twice in one test does not change the network.
        AdsDisplayManager::InitNetwork(ab, false, true);
        Deliver();
    }
    // The main menu's return from a game with these totals of the run.
    void ReturnFromGame(int games, float playTime) {
        // The totals are replaced, not added to, so a test passes running totals: 200 and then 380
        // means 180 s of play between the two returns.
        App::CurrGameUserData->TotalGamesPlayed = games;
        App::CurrGameUserData->TotalPlayTime = playTime;
        AdsDisplayManager::Instance().ShowTimedVideo();
        Deliver();
    }
    void Wait(double seconds) {
        // Moves the virtual clock in one jump, given in microseconds: 181 s becomes 181,000,000.
        engine::Clock::Shift(std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6)));
    }
    int Loads() { return Network("AdMob").CallCount("Load"); }
    int Shows() { return Network("AdMob").CallCount("Show"); }
};

// One return to the menu after a game, from a fresh start of the network.
struct Pacing {
    const char* name;
    bool firstRun;
    bool requestAtStart;  // an advert is asked for when the network starts
    int games;            // games of this run at the return
    float playTime;       // seconds of play of this run at the return
    double waited;        // seconds since the network started
    // This default holds only for a row that leaves the field out. A row that writes {} gets the
    // enumerator with value 0, and the same goes for lastExit below.
    GMGameError lastError = GMGameError::NoError;
    GMExitStatus lastExit = GMExitStatus::LevelFinished;
    // Written into the manager's count after the start, to stand for adverts already watched in
    // this session.
    int shownBefore = 0;
    bool requested = false;  // an advert has been asked for by the return
    bool shown = false;
};
void PrintTo(const Pacing& p, std::ostream* os) {
    *os << p.name;
}

class PacingTest : public AdsDisplayManagerTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(PacingTest, ShowsTheTimedAdvertOnlyWhenThePacingAllows) {
    const auto& p = GetParam();
    // Must be set before Init, because on a first run no advert is requested when the network
    // starts, and the check after Init expects that.
    App::IsFirstRun = p.firstRun;
    Init();
    EXPECT_EQ(Loads() > 0, p.requestAtStart);
    // These are set after the start, so they bear on the return to the menu and not on the request
    // made by Init.
    AdsDisplayManager::NoAdsShown = p.shownBefore;
    App::LastGameErrorStatus = p.lastError;
    App::LastGameExitStatus = p.lastExit;
    Wait(p.waited);
    // A first return that finds no request yet only makes one; the next may show.
    ReturnFromGame(p.games, p.playTime);
    // The second return uses the same totals and no further waiting, so what it shows was already
    // allowed at the first. It is skipped when the first return made no request, as with one game
    // on a first run.
    if (!p.requestAtStart && AdsDisplayManager::RequestedRewardBasedVideo)
        ReturnFromGame(p.games, p.playTime);
    EXPECT_EQ(AdsDisplayManager::RequestedRewardBasedVideo, p.requested);
    EXPECT_EQ(Shows() > 0, p.shown);
}

// Short names for the two statuses that hold the timed advert back even after 500 s of play.
constexpr auto Err = GMGameError::VidPrepareFail;
constexpr auto Cancel = GMExitStatus::UserLoadCanceled;

// The limits are tested from both sides and are strict. A later run needs more than 180 s of play:
// 181 shows, 180 does not. A first run needs more than 180 + 120 = 300 s of play, so 301 shows and
// 300 does not, and more than 120 s on the clock, so 121 shows and 119 does not. The count of
// adverts may be 98 but not 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacingTest,
    ::testing::Values(
        Pacing{"FirstRunNothingBeforeTwoGames", true, false, 1, 500, 500, {}, {}, 0, false, false},
        Pacing{
            "FirstRunFirstRequestAfterTwoGames", true, false, 2, 100, 500, {}, {}, 0, true, false},
        // The first run's timed advert waits 120 s more, in play and on the clock.
        Pacing{
            "FirstRunTimedAfterIntervalAndDelay", true, false, 2, 301, 121, {}, {}, 0, true, true},
        Pacing{"FirstRunNotBeforeTheDelay", true, false, 2, 301, 119, {}, {}, 0, true, false},
        Pacing{"FirstRunNotAt300sOfPlay", true, false, 2, 300, 500, {}, {}, 0, true, false},
        Pacing{"LaterRunTimedAfterMoreThan180s", false, true, 1, 181, 0, {}, {}, 0, true, true},
        Pacing{"LaterRunNotAt180s", false, true, 1, 180, 0, {}, {}, 0, true, false},
        Pacing{"NotAfterAGameError", false, true, 1, 500, 0, Err, {}, 0, true, false},
        Pacing{"NotAfterACancelledLoad", false, true, 1, 500, 0, {}, Cancel, 0, true, false},
        Pacing{"BelowTheSessionCap", false, true, 1, 500, 0, {}, {}, 98, true, true},
        Pacing{"NotAtTheSessionCapOf99", false, true, 1, 500, 0, {}, {}, 99, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsDisplayManagerTest, AfterAnAdvertTheNextWaitsForAnotherIntervalOfPlay) {
    Init();
    ReturnFromGame(1, 200);
    ASSERT_EQ(Shows(), 1);
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 1);
    // Eleven seconds take the run past the check made ten seconds after a showing. Without the new
    // request the next return would have nothing to show.
    h.RunFor(11);  // the start check asks for the next advert
    Deliver();
    // 380 - 200 = 180, which is exactly the interval and not enough; the following return has 381
    // - 200 = 181. Only about 11 s have passed on the clock, so it is play time that counts here.
    ReturnFromGame(2, 380);
    EXPECT_EQ(Shows(), 1) << "180 s of play since the last advert is not more than 180";
    ReturnFromGame(3, 381);
    EXPECT_EQ(Shows(), 2);
}

TEST_F(AdsDisplayManagerTest, AClockIntervalCountsSecondsSinceTheLastAdvert) {
    auto ab = MobileAds();
    // Switches the interval from play time to the clock. Both returns report 0 s of play, so the
    // 181 s of waiting are what lets the second one show.
    ab.UsePlayTimeInterval = false;
    Init(ab);
    ReturnFromGame(1, 0);
    EXPECT_EQ(Shows(), 0);
    Wait(181);
    ReturnFromGame(1, 0);
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AdsDisplayManagerTest, AnUnknownNetworkLeavesAdvertsOffWithoutAnyError) {
    auto ab = MobileAds();
    ab.sAdstoUse = 7;
    Init(ab);
    EXPECT_FALSE(AdsDisplayManager::Initialised);
    EXPECT_FALSE(AdsDisplayManager::ADLink);
    // Two returns, because a first one may do no more than make the request.
    ReturnFromGame(5, 1000);
    ReturnFromGame(5, 1000);
    AdsDisplayManager::Instance().ShowEndVideo();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    EXPECT_TRUE(networks.empty());
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(db.WritesTo("ErrorLog").empty());
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
}

// The closing advert ------------------------------------------------------------------

struct EndGate {
    const char* name;
    bool firstRun;
    int shownBefore, games;
    float playTime;
    int logins;
    bool shown;
};
void PrintTo(const EndGate& e, std::ostream* os) {
    *os << e.name;
}

class EndVideoTest : public AdsDisplayManagerTest, public ::testing::WithParamInterface<EndGate> {};

TEST_P(EndVideoTest, IsOfferedOnlyWhenNoAdvertWasWatchedAndTheTotalsAreReached) {
    const auto& e = GetParam();
    App::IsFirstRun = e.firstRun;
    auto ab = MobileAds();
    // Lets the first run request its advert at the start like any other, so that in the first-run
    // row the missing showing comes from the condition under test and not from a missing advert.
    ab.DelayFirstAdRequestFirstRun = false;
    Init(ab);
    AdsDisplayManager::NoAdsShown = e.shownBefore;
    App::CurrGameUserData->TotalGamesPlayed = e.games;
    App::CurrGameUserData->TotalPlayTime = e.playTime;
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalLogins = e.logins;
    AdsDisplayManager::Instance().ShowEndVideo();
    // No Deliver is needed, because the call to show reaches the network within ShowEndVideo; only
    // the answers come later.
    EXPECT_EQ(Shows() > 0, e.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndVideoTest,
    ::testing::Values(EndGate{"Offered", false, 0, 1, 60, 5, true},
                      EndGate{"NotAfterAWatchedAdvert", false, 1, 1, 60, 5, false},
                      EndGate{"NotOnTheFirstRun", true, 0, 1, 60, 5, false},
                      EndGate{"NotBeforeAGame", false, 0, 0, 60, 5, false},
                      EndGate{"NotBeforeAMinuteOfPlay", false, 0, 1, 59, 5, false},
                      EndGate{"NotBeforeFiveSignIns", false, 0, 1, 60, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing of the application waits for the closing advert, and hears of its end once.
struct EndWait {
    const char* name;
    bool offered;
    ScriptedFill fill;
    // 10 is the limit for an advert that does not start and 60 the limit for one that starts and
    // does not end. A watched advert ends after 0.02 s, as soon as its events have come.
    double closedAfter;  // seconds after the request; -1: at once
};
void PrintTo(const EndWait& e, std::ostream* os) {
    *os << e.name;
}

class EndVideoWaitTest : public AdsDisplayManagerTest,
                         public ::testing::WithParamInterface<EndWait> {};

TEST_P(EndVideoWaitTest, TheClosingGoesOnOnceTheAdvertHasEnded) {
    const auto& e = GetParam();
    // Set before Init, which already requests the advert that ShowEndVideo is going to use.
    Network("AdMob").script.fill = e.fill;
    Init();
    App::CurrGameUserData->TotalGamesPlayed = 1;
    App::CurrGameUserData->TotalPlayTime = 60;
    App::CurrUserData = std::make_shared<UserData>();
    // The sign-ins alone decide whether the advert is offered; the games and play time above just
    // meet their limits.
    App::CurrUserData->TotalLogins = e.offered ? 5 : 0;
    int closed = 0;
    const double start = engine::Time::realtimeSinceStartup();
    double closedAt = -1;
    // The callback refers to locals of this test, so it has to be finished with before the body
    // ends; the long run further down sees to that.
    AdsDisplayManager::Instance().ShowEndVideo([&] {
        ++closed;
        closedAt = engine::Time::realtimeSinceStartup() - start;
    });
    // Without an advert the callback runs inside ShowEndVideo itself, before any frame has passed.
    if (e.closedAfter < 0) {
        EXPECT_EQ(closed, 1) << "no advert: at once";
    } else {
        EXPECT_EQ(closed, 0);
        // 90 s leaves room beyond the longest wait of 60 s. The test stops here if the callback
        // does not come, as closedAt would still be -1.
        ASSERT_TRUE(h.RunUntil([&] { return closed > 0; }, 90));
        EXPECT_NEAR(closedAt, e.closedAfter, 0.05);
    }
    // Runs past both the 10 s and the 60 s limit, so a timer left over from the showing would call
    // back a second time and be counted.
    h.RunFor(61);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsDisplayManager::AdInProgress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndVideoWaitTest,
    ::testing::Values(EndWait{"NotOffered", false, ScriptedFill::Fills, -1},
                      EndWait{"NothingLoaded", true, ScriptedFill::NoFill, -1},
                      EndWait{"Watched", true, ScriptedFill::Fills, 0.02},
                      EndWait{"NeverStarts", true, ScriptedFill::NeverOpens, 10},
                      EndWait{"NeverEnds", true, ScriptedFill::NeverCloses, 60}),
    [](const auto& info) { return std::string(info.param.name); });

class DesktopAdsTest : public AdsDisplayManagerTest {
  protected:
    DesktopAdsTest() : AdsDisplayManagerTest("desktop") {}
};

// The totals are high enough for both the timed and the closing advert on a phone, which leaves
// the platform as the reason that nothing is shown.
TEST_F(DesktopAdsTest, NoAdvertsWhereThePlatformHasNone) {
    Init();
    ReturnFromGame(3, 1000);
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalLogins = 10;
    AdsDisplayManager::Instance().ShowEndVideo();
    EXPECT_EQ(Shows(), 0);
}

// Showing, the start check and the results ---------------------------------------------

TEST_F(AdsDisplayManagerTest, ARewardedAdvertReportingRewardAndFinishedCountsOnce) {
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    Deliver();
    // Read before the next advert is requested, so it belongs to the one just shown. The two
    // checks below hold it to eight digits beginning with 1.
    const std::string id = *AdsDisplayManager::AB->CurrentUniqueADID;
    EXPECT_GE(std::stoi(id), 10000001);
    EXPECT_LE(std::stoi(id), 19999999);
    // A link raises its result before it writes its own record.
    EXPECT_EQ(RecordKeys(),
              (std::vector<std::string>{
                  "AdsDisplayManager/AdMob/Start/", "AdMob/ScriptedPublisher/Start/",
                  "AdsDisplayManager/AdMob/Finished/", "AdMob/ScriptedPublisher/Reward/",
                  "AdMob/ScriptedPublisher/Finished/"}));
    for (const auto& r : Records())
        EXPECT_EQ(r["ID"], id);
    // The same advert is counted in three places: the session count, the game's totals and one
    // increment sent to the database. They must stay in step.
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 1);
    EXPECT_EQ(App::CurrGameUserData->AdsWatched, 1);
    EXPECT_EQ(db.CallsTo("IncrementUserDataTotals").size(), 1u);
    EXPECT_TRUE(log.Contains("Final Ad Result = Reward"));
    EXPECT_TRUE(log.Contains("Final Ad Result = Finished"));

    // The next advert counts again.
    h.RunFor(11);
    Deliver();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    Deliver();
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 2);
    EXPECT_EQ(App::CurrGameUserData->AdsWatched, 2);
}

TEST_F(AdsDisplayManagerTest, RecordsGoToThePlayersNewDocumentsWithTheLogKeys) {
    // The keys are in place before the first record is written, since a record takes the values
    // current at its writing.
    App::GameLogKey = "1234567";
    App::LevelLogKey = "89012";
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    Deliver();
    const auto writes = db.WritesTo("AdDisplayLog");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0].Op, "ObjToGS");
    EXPECT_TRUE(writes[0].InsertNewDoc);
    EXPECT_TRUE(writes[0].PlayerObject);
    EXPECT_TRUE(writes[0].MergeDoc);
    EXPECT_EQ(writes[0].PathRoot, "");
    EXPECT_EQ(writes[0].Object["GameLogKey"], "1234567");
    EXPECT_EQ(writes[0].Object["LevelLogKey"], "89012");
    EXPECT_EQ(writes[0].Object["Rewarded"], true);
    // Both times must be equal, so they have to come from a single reading of the clock.
    EXPECT_EQ(writes[0].Object["EventTime"], writes[0].Object["Created"]);
}

TEST_F(AdsDisplayManagerTest, ShowingWithNothingLoadedRecordsTheFailure) {
    Network("AdMob").script.fill = ScriptedFill::NeverAnswers;
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    // No advert is there to name an adapter, so the network's own name fills the publisher's
    // place. The record is written at once, without a Deliver.
    EXPECT_EQ(RecordKeys(), std::vector<std::string>{"AdMob/AdMob/Failed/Show Ad, No Ad Ready"});
    EXPECT_EQ(Shows(), 0);
}

TEST_F(AdsDisplayManagerTest, AnAdvertThatNeverStartsIsLoggedAsTimedOutAndTheNextRequested) {
    Network("AdMob").script.fill = ScriptedFill::NeverOpens;
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    // Counted after the showing, so the one extra load expected below is the request made by the
    // time-out.
    const int loads = Loads();
    // Just short of the 10 s limit: the single record so far comes from the showing. The next 0.2
    // s bring the total to 10.1 s, past the limit.
    h.RunFor(9.9);
    EXPECT_EQ(RecordKeys().size(), 1u);
    h.RunFor(0.2);
    EXPECT_EQ(RecordKeys().back(), "AdMob/ScriptedPublisher/Failed/Ad Timed Out ");
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 0);
}

TEST_F(AdsDisplayManagerTest, TheMixingLinksTimeOutRecordNamesItsOwnProvider) {
    struct Case {
        const char* name;
        std::string adapter;  // the mediated network the mobile-ads advert came from
    };
    // The mixing link's provider is the adapter of the advert it showed, "" when the network
    // named none.
    const Case cases[] = {{"NoAdapterNamed", ""}, {"AdapterNamed", "Mediated"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as a new test would. The manager's state is static, and the recorded
        // writes and scripted networks live in the fixture, so all three would otherwise carry
        // over. The scripts must be set after the networks are cleared.
        AdsDisplayManager::ResetClassState();
        db.Clear();
        networks.clear();
        // Both networks are kept from opening, so the time-out comes whichever of them the mixing
        // link turns to.
        for (const char* n : {"AdMob", "Unity"})
            Network(n).script.fill = ScriptedFill::NeverOpens;
        Network("AdMob").script.adapter = c.adapter;
        App::GameLogKey = "1234567";
        App::LevelLogKey = "89012";
        AdsBehaviour ab;
        ab.sAdstoUse = static_cast<int>(AdMobNetworks::Multi);
        ab.sAdsMultiPriortise = 1;  // mobile ads first
        Init(ab);
        AdsDisplayManager::Instance().ShowRewardBasedVideo();
        // Read before the time-out, which also requests the next advert, so the record is compared
        // with the identifier of the advert that was shown.
        const std::string id = *AdsDisplayManager::AB->CurrentUniqueADID;
        h.RunFor(10.1);
        const auto records = Records();
        ASSERT_FALSE(records.empty());
        const auto& r = records.back();
        EXPECT_EQ(r["AdNetwork"], "Multi");
        EXPECT_EQ(r["AdPublisher"], c.adapter) << "not the name of the network in use";
        // The result is stored both as a number and as a name, and the two must agree.
        EXPECT_EQ(r["AdResult"], static_cast<int>(AdResult::Failed));
        EXPECT_EQ(r["AdResultType"], "Failed");
        EXPECT_EQ(r["ErrMessage"], "Ad Timed Out ");
        EXPECT_EQ(r["ID"], id);
        EXPECT_EQ(r["Rewarded"], true);
        EXPECT_EQ(r["GameLogKey"], "1234567");
        EXPECT_EQ(r["LevelLogKey"], "89012");
        EXPECT_FALSE(r["EventTime"].get<std::string>().empty());
        EXPECT_TRUE(
            log.Contains("AdDisplayLog Multi-" + c.adapter + "-Failed-Ad Timed Out -" + id));
    }
}

TEST_F(AdsDisplayManagerTest, AStartedAdvertIsNotTimedOut) {
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    // The run brings the advert's events and also passes the 10 s check, which must find the
    // advert started and leave it alone.
    h.RunFor(11);
    for (const auto& key : RecordKeys())
        EXPECT_EQ(key.find("Timed Out"), std::string::npos) << key;
    EXPECT_TRUE(AdsDisplayManager::AdStarted);
}

TEST_F(AdsDisplayManagerTest, ASkippedEngineAdvertIsNotCounted) {
    Network("Unity").script.fill = ScriptedFill::ClosedEarly;
    AdsBehaviour ab;  // the engine vendor's ads
    Init(ab);
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    Deliver();
    // The advert did start, but a skipped one adds nothing to the count. The last record is the
    // link's own, so the manager writes none after the skip.
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 0);
    EXPECT_EQ(RecordKeys().back(), "Unity/UnityReward/Skipped/");
}

TEST_F(AdsDisplayManagerTest, AReInitialisationReplacesTheLinkAndKeepsTheCount) {
    Init();
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
    Deliver();
    // The count has to be 1 before the change of link; otherwise the later check that it is kept
    // would prove nothing.
    ASSERT_EQ(AdsDisplayManager::NoAdsShown, 1);
    auto old = AdsDisplayManager::ADLink;
    AdsBehaviour test;
    test.sAdstoUse = static_cast<int>(AdMobNetworks::TestHarness);
    AdsDisplayManager::InitNetwork(test, false, true);
    EXPECT_EQ(AdsDisplayManager::ADLink, old) << "no second start without ReInitialise";
    // With the second argument true the running link is replaced, and the network is taken from
    // the new settings.
    AdsDisplayManager::InitNetwork(test, true, true);
    EXPECT_NE(AdsDisplayManager::ADLink, old);
    EXPECT_EQ(AdsDisplayManager::ADLink->LinkName, "TestHarnessLink");
    // The count belongs to the session and not to the link, so changing networks does not start
    // the limit of 99 afresh.
    EXPECT_EQ(AdsDisplayManager::NoAdsShown, 1);
    EXPECT_TRUE(log.Contains("InitNetwork TestHarness"));
}

}  // namespace
