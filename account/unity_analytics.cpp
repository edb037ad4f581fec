/*
 * Sends game events to two receivers: the engine's AnalyticsRecorder and the ZRFAnalytics object
 * behind GA(). The recorder is guarded by the switches in STA, while GA() is called whatever those
 * switches say. Game states, error logs and failed sign-ins go to the recorder alone, as custom
 * events with the user and version fields added by AddIDs. Initialise has to come first, since
 * without settings the recorder gets nothing.
 */
#include "account/unity_analytics.h"

#include "account/google_analytics.h"
#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/player/level_states.h"
#include "core/records/error_log.h"
#include "core/zrf/zrf_device.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/core/device.h"

namespace {

std::string DbUserId() {
    // Without a database the events carry the fixed id "UA" instead of an empty one.
    IdbAccess* db = App::dbAccess();
    return db ? db->UserId() : "UA";
}

const char* LoginMenuTypeName(LoginMenuType t) {
    switch (t) {
        case LoginMenuType::DefaultLogin:
            return "DefaultLogin";
        case LoginMenuType::Login:
            return "Login";
        case LoginMenuType::NewAccount:
            return "NewAccount";
        case LoginMenuType::LoginError:
            return "LoginError";
        case LoginMenuType::NewAccountError:
            return "NewAccountError";
        case LoginMenuType::GoogleLoginError:
            return "GoogleLoginError";
    }
    // Reached by a value outside the enum; the switch has no default, so compilers can warn when a
    // new enumerator is not handled.
    return "DefaultLogin";
}

}  // namespace

// Created on first use, so callers never get a null object; after ResetClassState the next call
// makes a new one.
ZRFAnalytics& UnityAnalytics::GA() {
    if (!ga_)
        ga_ = std::make_unique<GoogleAnalytics>();
    return *ga_;
}

// Takes a pointer to a bool member, so one test serves every switch. It is true when settings
// exist, UseAnalytics is on and the named switch is on.
bool UnityAnalytics::On(bool SaveToAnalytics::*Switch) {
    return STA && STA->UseAnalytics && (*STA).*Switch;
}

void UnityAnalytics::Initialise(const SaveToAnalytics& NewSTA) {
    STA = NewSTA;
}

void UnityAnalytics::SetUserID() {
    if (On(&SaveToAnalytics::SaveToAnalyticsUserID))
        engine::AnalyticsRecorder::SetUserId(DbUserId());
    GA().SetUserID();
}

void UnityAnalytics::LevelStart(const std::string& LevelName) {
    if (On(&SaveToAnalytics::SaveToAnalyticsLevel))
        engine::AnalyticsRecorder::LevelEvent(engine::AnalyticsRecorder::kLevelStart, LevelName);
    GA().LevelStart(LevelName);
}

// Leaves the key out when there are no scores or the level is unknown, so a missing time is not
// mistaken for 0.
void UnityAnalytics::AddTotalPlayTime(const std::string& LevelCode, nlohmann::ordered_json& data) {
    if (!App::UserLevelScores)
        return;
    const auto& states = App::UserLevelScores->LevelStatesList;
    if (auto it = states.find(LevelCode); it != states.end())
        data["TotalPlayTime"] = it->second.TotalPlayTime;
}

void UnityAnalytics::LevelEnd(const std::string& LevelName, LevelPlayState LPS,
                              const GameStateSummary& NewGameState, int FoundTrackerCount) {
    // The play time is looked up by NewGameState.LevelCode, while the event itself is filed under
    // LevelName.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    AddTotalPlayTime(NewGameState.LevelCode, data);
    data["FoundTrackerCount"] = FoundTrackerCount;
    if (On(&SaveToAnalytics::SaveToAnalyticsLevel)) {
        using R = engine::AnalyticsRecorder;
        // States other than Skip, Lost and Won are reported as a quit.
        const char* event = LPS == LevelPlayState::Skip   ? R::kLevelSkip
                            : LPS == LevelPlayState::Lost ? R::kLevelFail
                            : LPS == LevelPlayState::Won  ? R::kLevelComplete
                                                          : R::kLevelQuit;
        R::LevelEvent(event, LevelName, data);
    }
    GA().LevelEnd(LevelName, LPS, NewGameState, FoundTrackerCount);
}

void UnityAnalytics::ReportScreenVisit(const std::string& screenName,
                                       const std::string& currentScreenName) {
    if (On(&SaveToAnalytics::SaveToAnalyticsScrVisit))
        engine::AnalyticsRecorder::ScreenVisit(screenName, {{"from_screen", currentScreenName}});
    GA().ReportScreenVisit(screenName, currentScreenName);
}

void UnityAnalytics::AchievementUnlocked(const std::string& AchievementID) {
    if (On(&SaveToAnalytics::SaveToAnalyticsAchievements))
        engine::AnalyticsRecorder::AchievementUnlocked(AchievementID);
    GA().AchievementUnlocked(AchievementID);
}

void UnityAnalytics::PostScore(int Score, int LevelCount) {
    // Passes two gates: the score switch here and UseAnalytics again in CustomEvent.
    if (On(&SaveToAnalytics::SaveScoreLogToAnalytics))
        CustomEvent("Score", {{"Score", Score}, {"LevelCount", LevelCount}});
    GA().PostScore(Score, LevelCount);
}

void UnityAnalytics::Send() {
    GA().Send();
}

void UnityAnalytics::SaveUAGameState(const GameStateSummary& NewGameState,
                                     int NewFoundTrackerCount) {
    if (!On(&SaveToAnalytics::SaveGameStateToAnalytics))
        return;
    nlohmann::ordered_json data = {{"SceneCode", NewGameState.SceneCode},
                                   {"LevelCode", NewGameState.LevelCode},
                                   {"StartDate", NewGameState.StartDate},
                                   {"Completed", NewGameState.Completed},
                                   {"ScreenRes", NewGameState.ScreenRes}};
    AddTotalPlayTime(NewGameState.LevelCode, data);
    data["NewFoundTrackerCount"] = NewFoundTrackerCount;
    AddIDs(data);
    CustomEvent("SaveGameState", data);
}

void UnityAnalytics::SaveUAErrorLog(const ErrorLog& EL) {
    if (!On(&SaveToAnalytics::SaveErrorLogToAnalytics))
        return;
    nlohmann::ordered_json data = {{"EventName", EL.EventName},
                                   {"EventType", EL.EventType},
                                   {"LogKey", EL.LogKey},
                                   {"EventDesc", EL.EventDesc},
                                   {"ProcedureName", EL.ProcedureName},
                                   {"deviceModel", EL.deviceModel}};
    AddIDs(data);
    CustomEvent("ErrorLog", data);
}

// The first argument ends up in EventDescJSON and the second in EventDesc. ConnectionFailureReport
// passes "GSAuthError" and its detail, so the detail becomes EventDesc. The event is sent as
// "ErrorLog", like those of SaveUAErrorLog, and differs by its EventName, "LoginFailed".
void UnityAnalytics::SaveUALoginFailed(const std::string& ErrorMessageDet,
                                       const std::string& ErrorMessage,
                                       LoginMenuType LoginErrorType) {
    if (!On(&SaveToAnalytics::SaveLoginFailedToAnalytics))
        return;
    nlohmann::ordered_json data = {
        {"EventName", "LoginFailed"},       {"EventType", LoginMenuTypeName(LoginErrorType)},
        {"LogKey", App::GameLogKey},        {"EventDesc", ErrorMessage},
        {"EventDescJSON", ErrorMessageDet}, {"deviceModel", engine::Device::info().model}};
    AddIDs(data);
    CustomEvent("ErrorLog", data);
}

void UnityAnalytics::CustomEvent(const std::string& customEventName,
                                 const nlohmann::ordered_json& eventData) {
    // Repeats the main switch for callers that have not gone through On; with no settings the
    // event is dropped.
    if (STA && STA->UseAnalytics)
        engine::AnalyticsRecorder::CustomEvent(customEventName, eventData);
}

// Called last, after the event's own fields; a field with one of these four names would be
// overwritten. Without App::US the two types are sent as empty strings.
void UnityAnalytics::AddIDs(nlohmann::ordered_json& eventData) {
    eventData["GSUserId"] = DbUserId();
    eventData["MenuType"] = App::US ? App::US->MenuType : "";
    eventData["SettingsType"] = App::US ? App::US->SettingsType : "";
    eventData["Version"] = ZRF::X::BuildVersion();
}

// Returns the static state to its start: On answers false until Initialise is called again.
void UnityAnalytics::ResetClassState() {
    STA.reset();
    ga_.reset();
    engine::AnalyticsRecorder::Reset();
}
