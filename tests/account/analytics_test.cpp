// Analytics: what a sign-in and a played level send to both back ends (the engine's
// JSON-lines recorder and the cloud's analytics table), with the keys in order, each under
// its own switches; calls before the switches are known send nothing.
#include "account/google_analytics.h"
#include "core/player/level_states.h"
#include "core/records/error_log.h"
#include "sign_in_test_env.h"

namespace {

using namespace signin_test;
using engine::AnalyticsRecorder;

// Checks which events and parameters reach the two analytics back ends, by letting the game report
// something and reading both sides back. The engine's events are read again from its recorder's
// file, while the cloud's entries are taken out of the embedded back end. Signing in already
// produces events, so the later tests delete the engine file and remember the cloud log's size,
// then look only at what was added. A few frames run between a report and the reading. Parameter
// names are compared as ordered lists, so a missing, extra or moved key fails.
std::vector<std::string> Keys(const nlohmann::ordered_json& params) {
    std::vector<std::string> out;
    for (const auto& [key, value] : params.items())
        out.push_back(key);
    return out;
}

// Adds readers for both back ends to the sign-in fixture. The engine's are static because the
// recorder's file is all they need; the cloud's go through this fixture's own cloud.
class AnalyticsTest : public SignInTest {
  public:
    // The entries are taken into a local vector inside Inspect, so the caller holds a snapshot
    // that later events do not change. That is what makes a size taken early usable as an offset
    // later.
    std::vector<engine::cloud::AnalyticsEntry> CloudEntries() {
        std::vector<engine::cloud::AnalyticsEntry> entries;
        cloud->backend().Inspect(
            [&](auto&, auto&, engine::cloud::AnalyticsLog& log) { entries = log.Entries(); });
        return entries;
    }
    // Setting a user id is not a named event in the cloud log, so such an entry is shown as
    // "user:" and the id to fit into the same list as the names.
    std::vector<std::string> CloudEvents() {
        std::vector<std::string> out;
        for (const auto& e : CloudEntries())
            out.push_back(e.kind == "user" ? "user:" + e.user_id : e.name);
        return out;
    }
    static std::vector<std::string> EngineEvents() {
        std::vector<std::string> out;
        for (const auto& r : AnalyticsRecorder::Read())
            out.push_back(r.name);
        return out;
    }
    // Gives the first record of that name, or nothing when there is none. Callers check for a
    // value, or check the event list, before they read the parameters.
    static std::optional<engine::AnalyticsRecord> EngineEvent(const std::string& name) {
        for (auto& r : AnalyticsRecorder::Read())
            if (r.name == name)
                return r;
        return std::nullopt;
    }
    // Signs in on the sign-in scene up to the switch to the main menu.
    void SignIn() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a failed sign-in still run and may fail as well.
        Start();
        ASSERT_TRUE(RunToOutcome());
        ASSERT_TRUE(InMainMenu()) << Message(Top());
    }
    // Only what comes next is read back.
    static void ClearEngineFile() { std::filesystem::remove(AnalyticsRecorder::File()); }
    // The tracker count of 7 differs from the new-tracker count of 3 passed beside it, so a mix-up
    // of the two numbers shows in the checks.
    static GameStateSummary Played(bool completed) {
        GameStateSummary s;
        s.SceneCode = "ABC";
        s.LevelCode = "ABC-1";
        s.StartDate = "2026-01-01T12:00:00Z";
        s.ScreenRes = "1280x720";
        s.Completed = completed;
        s.FoundTrackersCount = 7;
        return s;
    }
};

TEST_F(AnalyticsTest, ASignInSetsTheUserIdInBothBackEnds) {
    SignIn();
    const std::string uid = GoogleCloudAuthentication::UserId();
    ASSERT_NE(uid, "UA");
    // Each list must hold exactly one entry, so setting the id twice would fail as surely as not
    // setting it.
    EXPECT_EQ(EngineEvents(), std::vector<std::string>{AnalyticsRecorder::kSetUserId});
    EXPECT_EQ(AnalyticsRecorder::UserId(), uid);
    EXPECT_EQ(CloudEvents(), std::vector<std::string>{"user:" + uid});
}

TEST_F(AnalyticsTest, APlayedLevelSendsItsStartGameStateAndEndInOrder) {
    SignIn();
    // The summary made by Played has no play time. The value is put into the player's level states
    // under the same level code, and is expected back as 42.5 in the level's end event.
    App::UserLevelScores->LevelStatesList["ABC-1"].TotalPlayTime = 42.5f;
    App::US->MenuType = "M1";
    App::US->SettingsType = "S1";
    ClearEngineFile();
    const auto before = CloudEntries().size();

    App::signInServices().LevelStart("ABC-1");
    App::signInServices().SaveLastGameState(Played(true), 3);
    App::signInServices().SaveGameDetails();
    h.RunFrames(3);

    // The engine receives three events for the level but the cloud only two, because the game
    // state event has no counterpart there.
    EXPECT_EQ(EngineEvents(),
              (std::vector<std::string>{AnalyticsRecorder::kLevelStart, "SaveGameState",
                                        AnalyticsRecorder::kLevelComplete}));
    auto state = EngineEvent("SaveGameState");
    ASSERT_TRUE(state);
    EXPECT_EQ(Keys(state->params),
              (std::vector<std::string>{"SceneCode", "LevelCode", "StartDate", "Completed",
                                        "ScreenRes", "TotalPlayTime", "NewFoundTrackerCount",
                                        "GSUserId", "MenuType", "SettingsType", "Version"}));
    EXPECT_EQ(state->params["NewFoundTrackerCount"], 3);
    EXPECT_EQ(state->params["MenuType"], "M1");
    EXPECT_EQ(state->params["Version"], "1.30");
    auto end = EngineEvent(AnalyticsRecorder::kLevelComplete);
    ASSERT_TRUE(end);
    EXPECT_EQ(Keys(end->params),
              (std::vector<std::string>{"level_name", "TotalPlayTime", "FoundTrackerCount"}));
    EXPECT_EQ(end->params["FoundTrackerCount"], 7);
    EXPECT_FLOAT_EQ(end->params["TotalPlayTime"].get<float>(), 42.5f);

    auto entries = CloudEntries();
    ASSERT_EQ(entries.size(), before + 2);
    // With the old size as offset, entries[before] is the first new entry: if the sign-in left 1
    // entry, the level's start is at index 1 and its end at index 2.
    EXPECT_EQ(entries[before].name, GoogleAnalytics::kLevelStart);
    EXPECT_EQ(entries[before].params["level_name"], "ABC-1");
    EXPECT_EQ(entries[before + 1].name, GoogleAnalytics::kLevelEnd);
    EXPECT_EQ(entries[before + 1].params["success"], "Won");
}

TEST_F(AnalyticsTest, EachBackEndFollowsItsOwnSwitches) {
    SignIn();
    ClearEngineFile();
    const auto before = CloudEntries().size();
    SaveToAnalytics engineOff;
    engineOff.UseAnalytics = false;
    // Only the engine's switches change here. The cloud keeps the ones it got at the sign-in, so
    // the same call is silent on one side and still adds one entry on the other.
    UnityAnalytics::Initialise(engineOff);
    App::signInServices().SaveLastGameState(Played(false), 0);
    h.RunFrames(3);
    EXPECT_TRUE(EngineEvents().empty());
    ASSERT_EQ(CloudEntries().size(), before + 1);
    // A summary that is not completed ends the level as "Quit", where the completed one in the
    // test before gave "Won".
    EXPECT_EQ(CloudEntries().back().params["success"], "Quit");

    SaveToAnalytics cloudNoScore;
    cloudNoScore.SaveScoreLogToAnalytics = false;
    // The roles are now reversed: the engine is back on its defaults, which send, while the cloud
    // has just its score switch off.
    UnityAnalytics::Initialise(SaveToAnalytics{});
    UnityAnalytics::GA().Initialise(cloudNoScore);
    UnityAnalytics::PostScore(120, 9);
    h.RunFrames(3);
    EXPECT_EQ(EngineEvents(), std::vector<std::string>{"Score"});
    EXPECT_EQ(Keys(EngineEvent("Score")->params),
              (std::vector<std::string>{"Score", "LevelCount"}));
    EXPECT_EQ(CloudEntries().size(), before + 1) << "no post-score and no level-up";

    UnityAnalytics::GA().Initialise(SaveToAnalytics{});
    UnityAnalytics::PostScore(130, 10);
    h.RunFrames(3);
    auto entries = CloudEntries();
    // One score now gives two cloud entries, the posted score and the level-up. Together with the
    // earlier quit that makes before + 1 + 2, and the level sent is the second argument, 10.
    ASSERT_EQ(entries.size(), before + 3);
    EXPECT_EQ(entries[before + 1].name, GoogleAnalytics::kPostScore);
    EXPECT_EQ(entries[before + 2].name, GoogleAnalytics::kLevelUp);
    EXPECT_EQ(entries[before + 2].params["level"], 10);
}

TEST_F(AnalyticsTest, AFailedSignInAndAnErrorRecordSendTheirErrorLogEvents) {
    // The services are installed without running a sign-in, and the engine's switches are set by
    // hand. The file therefore holds just the two events sent below.
    Install();
    UnityAnalytics::Initialise(SaveToAnalytics{});
    App::GameLogKey = "1234567";
    UnityAnalytics::SaveUALoginFailed("Device\nAuthError.UserNotFound: ", "no such user",
                                      LoginMenuType::Login);
    ErrorLog record("Login Error", "GSAuthError", "1234567", "d", false);
    UnityAnalytics::SaveUAErrorLog(record);
    auto events = AnalyticsRecorder::Read();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ErrorLog");
    // The two key lists differ only in the fifth place: a failed login carries EventDescJSON, an
    // error record ProcedureName. The keys around it are the same and in the same order.
    EXPECT_EQ(Keys(events[0].params),
              (std::vector<std::string>{"EventName", "EventType", "LogKey", "EventDesc",
                                        "EventDescJSON", "deviceModel", "GSUserId", "MenuType",
                                        "SettingsType", "Version"}));
    EXPECT_EQ(events[0].params["EventName"], "LoginFailed");
    EXPECT_EQ(events[0].params["EventType"], "Login");
    EXPECT_EQ(events[0].params["LogKey"], "1234567");
    EXPECT_EQ(events[0].params["deviceModel"], "Test phone");
    EXPECT_EQ(Keys(events[1].params),
              (std::vector<std::string>{"EventName", "EventType", "LogKey", "EventDesc",
                                        "ProcedureName", "deviceModel", "GSUserId", "MenuType",
                                        "SettingsType", "Version"}));
}

TEST_F(AnalyticsTest, CallsBeforeTheSwitchesAreKnownSendNothing) {
    // This is the precondition of the whole test: no sign-in has run and nothing has called
    // Initialise, so the switches are still unset.
    ASSERT_FALSE(UnityAnalytics::STA);
    UnityAnalytics::LevelStart("ABC-1");
    UnityAnalytics::LevelEnd("ABC-1", LevelPlayState::Won, Played(true), 1);
    UnityAnalytics::PostScore(1, 1);
    UnityAnalytics::SetUserID();
    UnityAnalytics::AchievementUnlocked("Completed_5_Games");
    UnityAnalytics::ReportScreenVisit("Main", "Login");
    UnityAnalytics::SaveUALoginFailed("a", "b", LoginMenuType::Login);
    UnityAnalytics::Send();
    // Frames run before the check so that an event put off to a later frame would be caught too.
    h.RunFrames(3);
    EXPECT_TRUE(AnalyticsRecorder::Read().empty());
    EXPECT_TRUE(CloudEntries().empty());
}

}  // namespace
