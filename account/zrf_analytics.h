#pragma once
// The contract of an analytics back end behind UnityAnalytics: every operation of the front
// is passed on to it whatever the front's own switches say; the back end decides by its own
// switches (STA). The base does nothing.
#include "core/services/game_state_summary.h"
#include "core/settings/sign_in_settings.h"

#include <optional>
#include <string>

enum class LevelPlayState { InProgress = 0, Won = 1, Lost = 2, Skip = 3, Quit = 4 };
const char* LevelPlayStateName(LevelPlayState LPS);

class ZRFAnalytics {
  public:
    virtual ~ZRFAnalytics() = default;

    // None until Initialise: every event is then off.
    std::optional<SaveToAnalytics> STA;

    virtual void Initialise(const SaveToAnalytics& NewSTA) { STA = NewSTA; }
    virtual void SetUserID() {}
    virtual void Send() {}
    virtual void LevelUp(int /*LevelCount*/) {}
    virtual void LevelEnd(const std::string& /*LevelName*/, LevelPlayState /*LPS*/,
                          const GameStateSummary& /*NewGameState*/, int /*FoundTrackerCount*/) {}
    virtual void LevelStart(const std::string& /*LevelName*/) {}
    virtual void AchievementUnlocked(const std::string& /*AchievementID*/) {}
    virtual void ReportScreenVisit(const std::string& /*screenName*/,
                                   const std::string& /*currentScreenName*/) {}
    virtual void PostScore(int /*Score*/, int /*LevelCount*/) {}
};
