// Starting levels and the video-grid game, and the scene switches, on the virtual clock: the
// play settings and next levels taken from the menu entry, the current game asked for, the
// flags set, the iris closed before the play scene loads, and the rotation afterwards.
#include "core/menu_system/menu_system.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/transitions_builder.h"
#include "core/zrf/zrf_movie_quality.h"
#include "engine/core/device.h"
#include "engine/core/orientation.h"
#include "tests/core/app/app_flow_test_env.h"

#include <optional>

namespace {

using appflow::AppFlowTest;
using engine::ScreenOrientation;
using Ids = std::vector<std::string>;

// True for one exact set of rotations: both landscape ones allowed and both portrait ones refused.
// With a mixed set, such as landscape left plus portrait, this and the two helpers below all
// return false, so a half-applied change can't pass for a finished one.
bool LandscapeOnly() {
    using engine::Orientation;
    return Orientation::IsAllowed(ScreenOrientation::LandscapeLeft) &&
           Orientation::IsAllowed(ScreenOrientation::LandscapeRight) &&
           !Orientation::IsAllowed(ScreenOrientation::Portrait) &&
           !Orientation::IsAllowed(ScreenOrientation::PortraitUpsideDown);
}
bool PortraitOnly() {
    using engine::Orientation;
    return !Orientation::IsAllowed(ScreenOrientation::LandscapeLeft) &&
           !Orientation::IsAllowed(ScreenOrientation::LandscapeRight) &&
           Orientation::IsAllowed(ScreenOrientation::Portrait) &&
           Orientation::IsAllowed(ScreenOrientation::PortraitUpsideDown);
}
bool AllRotations() {
    using engine::Orientation;
    for (auto o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                   ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight})
        if (!Orientation::IsAllowed(o))
            return false;
    return true;
}

// Movie quality ---------------------------------------------------------------------------

class MovieQualityTest : public AppFlowTest {};

// The pairs on either side of a step fix the limits: 419 gives 1 and 420 gives 3, 599 gives 3 and
// 600 gives 5, 899 gives 5 and 900 gives 7. 1920x1080 gives the same 7 as 1080x1920, so neither
// width nor height is favoured.
TEST_F(MovieQualityTest, TheScreensShorterSideSetsTheHighestQuality) {
    struct Case {
        int w, h, quality;
    };
    const Case cases[] = {
        {1080, 1920, 7}, {1920, 1080, 7}, {720, 1280, 5}, {480, 800, 3},
        {400, 640, 1},   {900, 1600, 7},  {899, 1600, 5}, {600, 1000, 5},
        {599, 1000, 3},  {420, 700, 3},   {419, 700, 1},
    };
    for (const auto& c : cases) {
        engine::Screen::Set(c.w, c.h, 160);
        EXPECT_EQ(App::DeviceMaxMovieQuality(), c.quality) << c.w << "x" << c.h;
        EXPECT_EQ(ZRF::X::DeviceMaxMovieQuality(), c.quality) << "the utilities agree";
    }
}

// The steps run in order: the screen gives a quality, low-res lowers it one step, then the level's
// table is read at the lowered quality. A variant found there becomes the tens digit. For 720 px
// with low-res and HQ on, 5 drops to 3, the entry at 3 is "1", and the result is 13.
TEST_F(MovieQualityTest, LowResolutionStepsDownAndTheLevelsVariantIsTakenWhenWanted) {
    struct Case {
        const char* name;
        int shorterSide;
        bool lowRes, hq;
        std::optional<Ids> HQVids;
        int quality;
    };
    // The index is the quality and the text is the variant. Entries stand at 3 and 5; the empty
    // ones at 1 and 7 leave the quality as it is. The cases without a table, with a short one or
    // with a non-number must also fall back to the plain quality.
    const Ids table{"", "", "", "1", "", "2", "", ""};
    const Case cases[] = {
        {"720 px, low-res, HQ wanted: 3 has variant 1", 720, true, true, table, 13},
        {"720 px, low-res, HQ not wanted", 720, true, false, table, 3},
        {"720 px, full res, HQ wanted: 5 has variant 2", 720, false, true, table, 25},
        {"1080 px, HQ wanted, no variant at 7", 1080, false, true, table, 7},
        {"1080 px, low-res: 7 becomes 5", 1080, true, false, table, 5},
        {"400 px, low-res: 1 stays 1", 400, true, true, table, 1},
        {"no table", 720, false, true, std::nullopt, 5},
        {"empty table", 720, false, true, Ids{}, 5},
        {"table shorter than the quality", 720, false, true, Ids{"", "1"}, 5},
        {"entry not a number", 720, false, true, Ids{"", "", "", "", "", "x"}, 5},
    };
    for (const auto& c : cases) {
        // 2000 is above every shorterSide in the table, so the value under test is the one that
        // decides.
        engine::Screen::Set(c.shorterSide, 2000, 160);
        // Both flags live in App's shared settings and stay set between passes, so each case
        // writes both, even when it wants false.
        App::US->UC.LowResVideos = c.lowRes;
        App::US->UC.HQVideos = c.hq;
        EXPECT_EQ(App::CalcDeviceMovieQuality(c.HQVids), c.quality) << c.name;
        EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(c.HQVids), c.quality) << c.name;
    }
}

// Levels from the menu ---------------------------------------------------------------------

std::shared_ptr<MenuListItem> Entry(std::string code, std::string name) {
    // Fields not set here keep their defaults, and the tests count on that: a plain entry is
    // expected to reach the request with version 0, hints version 0, no next levels and no
    // trackers.
    auto e = std::make_shared<MenuListItem>();
    e->LevelCode = std::move(code);
    e->name = std::move(name);
    return e;
}

// A menu of two lists: "MAIN" keeps its scores per level, "OTHER" on its scene.
class LevelLoadingTest : public AppFlowTest {
  protected:
    // The base set-up must come first: it resets App's and MainMenu's class state and installs the
    // recorders, which would wipe the menu and settings made below.
    void SetUp() override {
        AppFlowTest::SetUp();
        // A shorter side of 720 gives quality 5. That is the figure behind the expected 5 for
        // plain entries and 15 for ABC-2.
        engine::Screen::Set(720, 1280, 320);
        auto ms = std::make_shared<MenuSystem>();
        auto main = std::make_shared<MenuList>();
        main->code = "MAIN";
        // This flag decides the leaderboard code in the play settings: "MAIN" while this list is
        // on show, and an empty code while OTHER, which leaves the flag alone, is on show.
        main->ScoreByIndividualLevels = true;
        auto hard = Entry("ABC-2", "ABC HARD");
        hard->VersionNo = 4;
        hard->trackerlistarr = Ids{"1", "2", "3"};
        hard->NextLevelCodes = Ids{"ABC-3", "ABC-4"};
        // The "1" stands at index 5, the quality of the 720 px screen, so with HQ videos on ABC-2
        // asks for 1 * 10 + 5 = 15.
        hard->HQVids = Ids{"", "", "", "", "", "1"};
        hard->HintsVersionNo = 6;
        // Makes ABC-2 the portrait level of the switch tests. ABC-1 has no orientation set and is
        // expected to end up in landscape.
        hard->orientation = "P";
        main->MenuListItems = {{Entry("ABC-1", "ABC EASY"), hard}};
        auto other = std::make_shared<MenuList>();
        other->code = "OTHER";
        other->MenuListItems = {{Entry("XYZ-1", "XYZ MED")}};
        ms->MenuList = {{main, other}};
        ms->Init();
        App::MS = ms;
        // The two values serve as markers: a request whose play settings carry 2 and 9 must have
        // started from these defaults.
        App::CSI->DefaultPlaySettings.GameType = 2;
        App::CSI->DefaultPlaySettings.TapPenCount = 9;
        App::US->UC.HQVideos = true;
        IrisTransition* iris = CreateIrisTransition();
        ASSERT_NE(iris, nullptr);
        h.RunFrames(1);
    }
    // Reads the shared instance afresh on each call, so it turns null once the iris has been
    // destroyed. Callers should not keep the pointer across that.
    IrisTransition* Iris() const { return IrisTransition::instance.get(); }
};

TEST_F(LevelLoadingTest, AnEntrysPlaySettingsNextLevelsAndScoresGoToTheCurrentGame) {
    struct Case {
        const char* code;
        const char* menuOnShow;
        std::string leaderBoard;
        Ids next;
        std::optional<Ids> trackers;
        int points, quality, version, hints;
    };
    // The first and third rows load the same entry from different lists on show; the leaderboard
    // code is the one value that differs. The points follow the entry: 5 for ABC HARD, 1 for ABC
    // EASY, 3 for XYZ MED.
    const Case cases[] = {
        {"ABC-2", "MAIN", "MAIN", {"ABC-3", "ABC-4"}, Ids{"1", "2", "3"}, 5, 15, 4, 6},
        {"ABC-1", "MAIN", "MAIN", {}, std::nullopt, 1, 5, 0, 0},
        // The list on show decides, not the list that holds the entry.
        {"ABC-2", "OTHER", "", {"ABC-3", "ABC-4"}, Ids{"1", "2", "3"}, 5, 15, 4, 6},
        {"XYZ-1", "OTHER", "", {}, std::nullopt, 3, 5, 0, 0},
    };
    for (const auto& c : cases) {
        // The recorder and the action log both add up over calls, so they are emptied for each
        // case; the checks below expect exactly one request and exactly one "0G".
        requests.clear();
        UserActionLog::Clear();
        // Set to true beforehand so that the later check shows the load turning it off.
        App::TestMode = true;
        App::MS->ChangeMenu(c.menuOnShow);
        // No entry has version 99, and the request must still carry the entry's own 4 or 0. The
        // false asks for no scene switch, which leaves the menu usable for the next case.
        App::LoadLevel(c.code, 99, false);  // the version is not compared

        ASSERT_EQ(requests.size(), 1u) << c.code;
        const auto& r = requests[0];
        EXPECT_EQ(r.LevelCode, c.code);
        EXPECT_EQ(r.VersionNo, c.version);
        EXPECT_EQ(r.LevelSource, enumLoadSource::Local);
        EXPECT_EQ(r.Moviequality, c.quality) << c.code;
        EXPECT_FALSE(r.IsMZLevel);
        EXPECT_FALSE(r.DoNotDelete);
        EXPECT_EQ(r.HintsVersionNo, c.hints);
        EXPECT_EQ(r.LoadType, 0);
        auto entry = App::MS->FindLevel(c.code);
        // The expected score is worked out from the same entry and menu system, so changing the
        // test menu does not call for a new figure here.
        EXPECT_EQ(r.MenuMaxScore, entry->MaxScore(App::MS.get(), false));
        ASSERT_TRUE(r.PS);
        EXPECT_EQ(r.PS->GameType, 2) << "the settings' default play settings";
        EXPECT_EQ(r.PS->TapPenCount, 9);
        EXPECT_EQ(r.PS->LeaderBoardCode, c.leaderBoard) << c.code << " on " << c.menuOnShow;
        EXPECT_EQ(r.PS->NextLevelCodeList, c.next);

        // The recorder copies the request into the game it returns, so this shows that App kept
        // that very game as its current one.
        EXPECT_EQ(App::CG->request.LevelCode, c.code);
        EXPECT_EQ(App::OverrideVidQuality, c.quality);
        EXPECT_EQ(App::CurrentLevelCode, c.code);
        EXPECT_EQ(App::CurrLevelPoints, c.points);
        if (c.trackers)
            EXPECT_EQ(*App::CurrLevelTrackers, *c.trackers);
        else
            EXPECT_EQ(App::CurrLevelTrackers, nullptr);
        EXPECT_FALSE(App::TestMode);
        EXPECT_EQ(UserActionLog::Log, "0G");
        App::MS->ChangeToParent();
    }
}

TEST_F(LevelLoadingTest, TheLoadRoutineStartsDownloadsAFreshGameLogAndTheInGameFlag) {
    // Leftovers of an earlier game are planted first; otherwise the reset checked below could not
    // be told from values that were never touched.
    App::LastGameErrorStatus = GMGameError::VidPlayFail;
    App::LastGameExitStatus = GMExitStatus::LoadError;
    App::LastGameErrorDesc = "old";
    engine::testing::LogCapture log;
    App::LoadLevel("ABC-1", 0, false);

    EXPECT_TRUE(MainMenu::InGame);
    EXPECT_FALSE(MainMenu::GoneToPlayGame) << "no switch was asked for";
    EXPECT_TRUE(log.Contains("LoadLevelABC-1"));
    ASSERT_EQ(downloads.size(), 1u);
    // The recorder took App::CG at the moment it was called. Equality with the current game
    // therefore shows that the game was set before its downloads began.
    EXPECT_EQ(downloads[0].game, App::CG) << "the downloads of the game just made";
    EXPECT_EQ(downloads[0].app, &App::Instance());
    ASSERT_NE(App::GL, nullptr);
    // The serial is a count that starts at 0 for each test, so 1 means a single game log was made
    // by this load.
    EXPECT_EQ(App::GL->serial, 1);
    EXPECT_EQ(App::LastGameErrorStatus, GMGameError::NoError);
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::Unknown);
    EXPECT_EQ(App::LastGameErrorDesc, "");
    EXPECT_EQ(levelStarts, Ids{"ABC-1"});
    EXPECT_TRUE(levelEvents.empty()) << "the level-start event belongs to the switch";
    // Time is let pass before looking at the scenes, because a switch started by mistake would
    // show up some frames after the call.
    h.RunFor(1);
    EXPECT_FALSE(Loaded("Main Game"));
    EXPECT_TRUE(Loaded("Zarvo Main Menu"));
}

TEST_F(LevelLoadingTest, AnUnknownCodeStartsNothing) {
    // Both calls ask for the switch, so a load that got past the lookup would show in the flags,
    // the iris or the scenes. The second uses a code that the menu did hold, which leaves the
    // absent menu system as the reason it stops.
    App::LoadLevel("NOPE-1", 0, true);
    App::MS.reset();
    App::LoadLevel("ABC-1", 0, true);  // no menu system read yet
    h.RunFor(1);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(downloads.empty());
    EXPECT_EQ(UserActionLog::Log, "");
    EXPECT_FALSE(MainMenu::InGame);
    EXPECT_FALSE(MainMenu::GoneToPlayGame);
    EXPECT_EQ(Iris()->CurrStatus, UIEStatus::Open);
    EXPECT_TRUE(Loaded("Zarvo Main Menu"));
}

TEST_F(LevelLoadingTest, TheSwitchClosesTheIrisBeforeThePlaySceneLoadsThenFixesTheRotation) {
    struct Case {
        const char* code;
        bool landscape;
    };
    for (const Case c : {Case{"ABC-1", true}, Case{"ABC-2", false}}) {
        h.LoadScene("Zarvo Main Menu");
        // The pass before leaves the iris closed, so it is opened again and given time to finish.
        // Without this the second pass could not show the iris closing.
        Iris()->OpenRingsTransition();
        h.RunFor(1);
        // Cleared after the menu scene is loaded, since that load is recorded too and would spoil
        // the check for a lone "Main Game".
        built.clear();
        levelEvents.clear();
        MainMenu::GoneToPlayGame = false;
        // No hints left and a last update long ago are the conditions for a refill, so any rise
        // above 0 comes from the switch.
        App::US->HintsLefts = 0;
        App::US->LastHintUpdate = "2000-01-01T00:00:00Z";
        // The count runs on over both passes, so each pass compares against its own starting
        // value.
        const int titles = titleGrown;
        engine::testing::LogCapture log;

        App::LoadLevel(c.code, 0, true);
        EXPECT_TRUE(MainMenu::GoneToPlayGame);
        EXPECT_EQ(titleGrown, titles + 1);
        ASSERT_EQ(levelEvents.size(), 1u);
        EXPECT_EQ(levelEvents[0], std::make_pair(std::string(c.code), true))
            << "sent for the level just loaded";
        EXPECT_TRUE(log.Contains("Start Level"));
        EXPECT_GT(App::US->HintsLefts, 0) << "the hints allowance refilled";
        // Right after the call the iris has only begun to close. The rest of the switch goes on
        // over the following frames, while the flag, the title and the level event are already
        // done.
        EXPECT_EQ(Iris()->CurrStatus, UIEStatus::Closing);

        // RunUntil stops as soon as the play scene counts as loaded, so the status read next
        // belongs to that moment. A load that ran ahead of the iris would be caught here as
        // Closing.
        ASSERT_TRUE(h.RunUntil([this] { return Loaded("Main Game"); }, 3));
        EXPECT_EQ(Iris()->CurrStatus, UIEStatus::Closed) << "loaded only once the iris closed";
        EXPECT_FALSE(Loaded("Zarvo Main Menu")) << "the play scene replaces the menu";
        EXPECT_EQ(built, Ids{"Main Game"});
        // The rotation is set after the scene has loaded, hence the extra frames before it is
        // checked.
        h.RunFrames(2);
        EXPECT_EQ(LandscapeOnly(), c.landscape) << c.code;
        EXPECT_EQ(PortraitOnly(), !c.landscape) << c.code;
        EXPECT_EQ(imagePoolCleared, 0);
    }
}

TEST_F(LevelLoadingTest, TheDownloadsRunOnTheAppKeptAcrossTheSceneSwitch) {
    // An App of the menu scene asked to start the level.
    App* sceneApp = engine::Object::Create("Menu App")->AddComponent<App>();
    // Turns on the clearing of the image pool for a game start. The switch test above leaves the
    // setting alone and expects a count of 0.
    App::CSI->ImagePoolClearforGame = true;
    sceneApp->LoadLevel(App::MS->FindLevel("ABC-1"), true);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded("Main Game"); }, 3));
    h.RunFrames(2);
    EXPECT_TRUE(LandscapeOnly()) << "the switch's routine outlived the menu scene";
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].app, &App::Instance());
    // Compares addresses without following them, which matters because the menu scene that held
    // sceneApp has been replaced by now.
    EXPECT_NE(downloads[0].app, sceneApp);
    EXPECT_EQ(App::Instance().object()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(imagePoolCleared, 1);
}

TEST_F(LevelLoadingTest, WithoutAnIrisTheSwitchGoesStraightOn) {
    engine::Destroy(Iris()->object());
    // The frame lets the destruction take effect, so that the instance is already null when the
    // level is started.
    h.RunFrames(1);
    ASSERT_EQ(Iris(), nullptr);
    App::LoadLevel("ABC-2", 0, true);
    // The limit is 0.2 s, four frames of 0.05 s, against 3 s in the tests with an iris, so a wait
    // for a missing iris would fail here.
    ASSERT_TRUE(h.RunUntil([this] { return Loaded("Main Game"); }, 0.2));
    h.RunFrames(2);
    EXPECT_TRUE(PortraitOnly());
}

TEST_F(LevelLoadingTest, TheDeviceTestFormTakesItsOwnPlaySettingsAndSwitchesNothing) {
    // With low-res on, the 5 of the 720 px screen drops to 3, the quality expected in the request.
    App::US->UC.LowResVideos = true;
    PlaySettings PS;
    PS.TwoPlayer = true;
    PS.NextLevelCodeList = {"T-2"};
    // This form takes the play settings, the version and the maximum score straight from its
    // caller. "T-1" is in neither menu list, so the request shows that no entry is looked up.
    App::Instance().LoadLevel("T-1", 3, PS, 42);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].LevelCode, "T-1");
    EXPECT_EQ(requests[0].VersionNo, 3);
    EXPECT_EQ(requests[0].MenuMaxScore, 42);
    EXPECT_EQ(requests[0].HintsVersionNo, 0);
    EXPECT_EQ(requests[0].Moviequality, 3) << "low-res on a 720 px screen, no variants";
    ASSERT_TRUE(requests[0].PS);
    EXPECT_TRUE(requests[0].PS->TwoPlayer);
    EXPECT_EQ(requests[0].PS->NextLevelCodeList, Ids{"T-2"});
    EXPECT_EQ(UserActionLog::Log, "") << "no user action for a test run";
    h.RunFor(1);
    EXPECT_FALSE(Loaded("Main Game"));
    EXPECT_FALSE(MainMenu::GoneToPlayGame);
}

TEST_F(AppFlowTest, ResetGameTimesMakesANewGameLogAndForgetsTheLastGame) {
    App::LastGameErrorStatus = GMGameError::BlankVideo;
    App::LastGameExitStatus = GMExitStatus::ExitEarly;
    App::LastGameErrorDesc = "blank";
    // Set along with the three values that are reset, to show that the frame rate is left out of
    // the reset.
    App::LastGameAvgFrameRate = 24;
    App::ResetGameTimes();
    ASSERT_NE(App::GL, nullptr);
    EXPECT_EQ(App::GL->serial, 1);
    EXPECT_EQ(App::LastGameErrorStatus, GMGameError::NoError);
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::Unknown);
    EXPECT_EQ(App::LastGameErrorDesc, "");
    EXPECT_EQ(App::LastGameAvgFrameRate, 24) << "the frame rate stays for the test runs";
    App::ResetGameTimes();
    EXPECT_EQ(App::GL->serial, 2);
    // Without a play scene in the build there is no game log to make.
    App::gameServices().MakeGameLog = nullptr;
    // With no maker the old log must go as well: App::GL becomes null and does not keep serial 2.
    // TearDown puts the saved services back, so the cleared function does not reach other tests.
    App::ResetGameTimes();
    EXPECT_EQ(App::GL, nullptr);
}

// Scene loads ------------------------------------------------------------------------------

TEST_F(AppFlowTest, ReLoginLeavesItsDetailsAndOpensTheSignInSceneWithFullRotation) {
    struct Case {
        LoginMenuType type;
        bool reset, clear;
    };
    const Case cases[] = {{LoginMenuType::Login, true, true},
                          {LoginMenuType::NewAccountError, false, false},
                          {LoginMenuType::DefaultLogin, false, true}};
    for (const auto& c : cases) {
        h.LoadScene("Zarvo Main Menu");
        // The arguments run portrait, upside down, landscape left, landscape right. Starting from
        // landscape alone makes the later change to all four visible.
        engine::Orientation::SetAutorotation(false, false, true, true);
        built.clear();
        auto login = std::make_shared<UserLogin>();
        login->UserName = "ann@example.com";
        App::ReLogin(login, c.type, c.reset, c.clear);
        ASSERT_NE(App::ReLoginDetails, nullptr);
        // Compares the pointers, so the sign-in scene is handed the caller's own login object and
        // not a copy.
        EXPECT_EQ(App::ReLoginDetails->NewUL, login);
        EXPECT_EQ(App::ReLoginDetails->LoginType, c.type);
        EXPECT_EQ(App::ReLoginDetails->ResetLoginAttempts, c.reset);
        EXPECT_EQ(App::ReLoginDetails->ClearUserData, c.clear);
        EXPECT_FALSE(AllRotations()) << "the rotation changes once the scene has loaded";
        h.RunFrames(2);
        EXPECT_EQ(built, Ids{"Initial Login"});
        EXPECT_FALSE(Loaded("Zarvo Main Menu"));
        EXPECT_TRUE(AllRotations());
    }
}

TEST_F(AppFlowTest, TheMainMenuReplacesTheScenesAndAnAddedSceneJoinsThem) {
    h.LoadScene("Main Game");
    engine::Orientation::SetAutorotation(true, true, false, false);
    App::StartZarvoMainMenu();
    h.RunFrames(2);
    EXPECT_TRUE(Loaded("Zarvo Main Menu"));
    EXPECT_FALSE(Loaded("Main Game"));
    EXPECT_TRUE(AllRotations());

    // Starting the main menu has just allowed all rotations, so they are narrowed again; an
    // unwanted change by AddScene would otherwise go unseen.
    engine::Orientation::SetAutorotation(true, true, false, false);
    App::Instance().AddScene("ADs Test Scene");
    h.RunFrames(2);
    EXPECT_TRUE(Loaded("Zarvo Main Menu"));
    EXPECT_TRUE(Loaded("ADs Test Scene"));
    EXPECT_TRUE(PortraitOnly()) << "no rotation change for an added scene";

    // Unlike AddScene, this replaces what is loaded, so the menu goes although the ads scene was
    // already there beside it.
    App::Instance().ShowTestAdsScene();
    h.RunFrames(1);
    EXPECT_FALSE(Loaded("Zarvo Main Menu"));
    EXPECT_TRUE(Loaded("ADs Test Scene"));
}

// The video-grid game -----------------------------------------------------------------------

class MoszelLoadingTest : public AppFlowTest {
  protected:
    void SetUp() override {
        AppFlowTest::SetUp();
        engine::Screen::Set(1080, 1920, 400);
        // On a 1080 px screen low-res would turn 7 into 5, so the 7 expected in the request proves
        // that the setting is passed over.
        App::US->UC.LowResVideos = true;  // not applied to the video-grid game
        App::CSI->LevelFileLoadSource = enumLoadSource::DB;
        // Landscape alone is the starting point for both outcomes: a tile start must widen it to
        // all four rotations, and adding a video with false must leave it as it is.
        engine::Orientation::SetAutorotation(false, false, true, true);
        CreateIrisTransition();
        h.RunFrames(1);
    }
};

TEST_F(MoszelLoadingTest, ABuiltInLevelTileStartsItsDownloadsAndTheScene) {
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    EXPECT_EQ(UserActionLog::Log, "0V");
    EXPECT_EQ(App::OverrideVidQuality, 7) << "the screen's highest quality";
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    // The tile gives the bare "LAKE"; the prefix "MOSZEL-" is put in front for the request and the
    // current level code alike.
    EXPECT_EQ(r.LevelCode, "MOSZEL-LAKE");
    EXPECT_EQ(r.VersionNo, 1);
    EXPECT_EQ(r.LevelSource, enumLoadSource::DB);
    EXPECT_EQ(r.Moviequality, 7);
    EXPECT_FALSE(r.PS) << "the settings' defaults";
    EXPECT_TRUE(r.IsMZLevel);
    EXPECT_FALSE(r.DoNotDelete);
    EXPECT_EQ(r.MenuMaxScore, 0);
    EXPECT_EQ(r.HintsVersionNo, 0);
    EXPECT_EQ(r.LoadType, 1) << "the MZLevel load type";
    EXPECT_EQ(App::CurrentLevelCode, "MOSZEL-LAKE");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].game, App::CG);
    EXPECT_EQ(App::GL->serial, 1);
    EXPECT_TRUE(MainMenu::GoneToPlayGame);
    EXPECT_FALSE(MainMenu::InGame) << "set only for a level of this game";
    EXPECT_EQ(titleGrown, 1);
    EXPECT_EQ(IrisTransition::instance->CurrStatus, UIEStatus::Closing);
    // Two frames after the call the scene is already in, although the iris was still closing. A
    // level of the menu waits for the iris to close first.
    h.RunFrames(2);
    EXPECT_TRUE(Loaded("Moszel")) << "the scene does not wait for the iris";
    EXPECT_TRUE(AllRotations());

    // The guard depends on the scene being loaded, which the frames above made sure of. The repeat
    // must add neither a request nor a second build of the scene.
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    h.RunFrames(2);
    EXPECT_EQ(requests.size(), 1u) << "a second start while the scene is loaded does nothing";
    EXPECT_EQ(built, Ids{"Moszel"});
}

TEST_F(MoszelLoadingTest, APlayersVideoTileNeedsTheVideoInTheList) {
    // The list is still empty, so the recorder returns null. The start has to stop there, with no
    // current game, no flag and no scene, and the same call succeeds once "77" is in the list.
    App::LoadMoszel("77", enumMenuItemType::MZVid);
    h.RunFrames(2);
    EXPECT_EQ(App::CG, nullptr);
    EXPECT_FALSE(Loaded("Moszel"));
    EXPECT_FALSE(MainMenu::GoneToPlayGame);

    playerVideos.insert("77");
    App::LoadMoszel("77", enumMenuItemType::MZVid);
    ASSERT_NE(App::CG, nullptr);
    EXPECT_EQ(App::CG->PlayerVideo, "77");
    // This tile gets its game from MakePlayerVideoGame, so the maker that records requests is not
    // called at all.
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(downloads.empty()) << "the player's own video needs no download";
    EXPECT_EQ(App::CurrentLevelCode, "MOSZEL-77");
    h.RunFrames(2);
    EXPECT_TRUE(Loaded("Moszel"));
}

TEST_F(MoszelLoadingTest, AddingAVideoOpensTheSceneWithTheLoadTypeAsked) {
    // The 4 is handed on to the maker by type and comes back in the game's CGLT. The false is the
    // choice about rotation, checked at the end.
    App::LoadMoszelAddNew(4, false);
    EXPECT_EQ(UserActionLog::Log, "0V");
    ASSERT_NE(App::CG, nullptr);
    EXPECT_EQ(App::CG->CGLT, 4);
    EXPECT_TRUE(downloads.empty());
    h.RunFrames(2);
    EXPECT_TRUE(Loaded("Moszel"));
    EXPECT_TRUE(LandscapeOnly()) << "no rotation change asked";
}

}  // namespace
