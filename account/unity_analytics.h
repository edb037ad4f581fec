#pragma once
// The one analytics front every subsystem calls. Each operation sends to the engine's
// analytics service (engine::AnalyticsRecorder) when its switches (STA) allow, and then
// passes the same call on to the back end GA (the cloud analytics), which decides by its
// own switches. Before Initialise no switches are held and nothing is sent by the front.
#include "account/zrf_analytics.h"
#include "core/app/game_enums.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

struct ErrorLog;

class UnityAnalytics {
  public:
    static inline std::optional<SaveToAnalytics> STA;

    // The back end, a GoogleAnalytics made on first use.
    static ZRFAnalytics& GA();

    static void Initialise(const SaveToAnalytics& NewSTA);
    static void SetUserID();
    static void LevelStart(const std::string& LevelName);
    static void LevelEnd(const std::string& LevelName, LevelPlayState LPS,
                         const GameStateSummary& NewGameState, int FoundTrackerCount);
    static void ReportScreenVisit(const std::string& screenName,
                                  const std::string& currentScreenName);
    static void AchievementUnlocked(const std::string& AchievementID);
    static void PostScore(int Score, int LevelCount);
    static void Send();
    static void SaveUAGameState(const GameStateSummary& NewGameState, int NewFoundTrackerCount);
    static void SaveUAErrorLog(const ErrorLog& EL);
    static void SaveUALoginFailed(const std::string& ErrorMessageDet,
                                  const std::string& ErrorMessage, LoginMenuType LoginErrorType);
    static void CustomEvent(const std::string& customEventName,
                            const nlohmann::ordered_json& eventData);
    // "GSUserId", "MenuType", "SettingsType", "Version" appended to a custom event's data.
    static void AddIDs(nlohmann::ordered_json& eventData);

    // No switches, a new back end (a new run; tests).
    static void ResetClassState();

  private:
    // UseAnalytics and the switch are on.
    static bool On(bool SaveToAnalytics::*Switch);
    // The "TotalPlayTime" of the level's stored state into data, when there is one.
    static void AddTotalPlayTime(const std::string& LevelCode, nlohmann::ordered_json& data);
    static inline std::unique_ptr<ZRFAnalytics> ga_;
};
