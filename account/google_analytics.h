#pragma once
// The cloud platform's analytics as the second back end: the platform's standard events,
// each under the back end's own switches (UseAnalytics and the event's switch). Nothing is
// sent while no cloud platform client is there.
#include "account/zrf_analytics.h"

class GoogleAnalytics : public ZRFAnalytics {
  public:
    // Standard event and parameter names of the cloud analytics.
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kUnlockAchievement = "unlock_achievement";
    static constexpr const char* kScreenView = "screen_view";
    static constexpr const char* kPostScore = "post_score";

    void Initialise(const SaveToAnalytics& NewSTA) override;
    void SetUserID() override;
    void Send() override {}
    void LevelUp(int LevelCount) override;
    void LevelEnd(const std::string& LevelName, LevelPlayState LPS,
                  const GameStateSummary& NewGameState, int FoundTrackerCount) override;
    void LevelStart(const std::string& LevelName) override;
    void AchievementUnlocked(const std::string& AchievementID) override;
    void ReportScreenVisit(const std::string& screenName,
                           const std::string& currentScreenName) override;
    void PostScore(int Score, int LevelCount) override;

  private:
    // UseAnalytics and the switch are on.
    bool On(bool SaveToAnalytics::*Switch) const;
};
