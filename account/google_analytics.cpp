/*
 * Translates the game's reports into events of the cloud platform's analytics. A report first asks
 * On about its switch, then goes out through Log or, for the user id, directly to the client.
 * Initialise has to store the settings first, because On answers false without them. A report made
 * while there is no client is dropped, not kept for later.
 */
#include "account/google_analytics.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "data/cloud_client/cloud_platform.h"

#include <nlohmann/json.hpp>

namespace {

void Log(const std::string& name, const nlohmann::json& params) {
    if (const auto& client = CloudPlatform::Client())
        client->analytics().LogEvent(name, params);
}

std::string DbUserId() {
    IdbAccess* db = App::dbAccess();
    // Without database access the user is reported under the fixed id "UA".
    return db ? db->UserId() : "UA";
}

}  // namespace

const char* LevelPlayStateName(LevelPlayState LPS) {
    switch (LPS) {
        case LevelPlayState::InProgress:
            return "InProgress";
        case LevelPlayState::Won:
            return "Won";
        case LevelPlayState::Lost:
            return "Lost";
        case LevelPlayState::Skip:
            return "Skip";
        case LevelPlayState::Quit:
            return "Quit";
    }
    // Reached only by a value that none of the cases names; it is reported as a level in progress.
    return "InProgress";
}

bool GoogleAnalytics::On(bool SaveToAnalytics::*Switch) const {
    // Switch is a pointer to a member, so this one test serves every flag:
    // On(&SaveToAnalytics::SaveToAnalyticsLevel) reads that field of the stored settings. STA is
    // tested before it is dereferenced.
    return STA && STA->UseAnalytics && (*STA).*Switch;
}

void GoogleAnalytics::Initialise(const SaveToAnalytics& NewSTA) {
    STA = NewSTA;
}

void GoogleAnalytics::SetUserID() {
    if (!On(&SaveToAnalytics::SaveToAnalyticsUserID))
        return;
    if (const auto& client = CloudPlatform::Client())
        client->analytics().SetUserId(DbUserId());
}

void GoogleAnalytics::LevelUp(int LevelCount) {
    if (On(&SaveToAnalytics::SaveScoreLogToAnalytics))
        Log(kLevelUp, {{"level", LevelCount}});
}

void GoogleAnalytics::LevelEnd(const std::string& LevelName, LevelPlayState LPS,
                               const GameStateSummary&, int) {
    // The "success" parameter carries the state's name, such as "Won" or "Quit", and not a true or
    // false. The game state and the tracker count are not sent.
    if (On(&SaveToAnalytics::SaveToAnalyticsLevel))
        Log(kLevelEnd, {{"level_name", LevelName}, {"success", LevelPlayStateName(LPS)}});
}

void GoogleAnalytics::LevelStart(const std::string& LevelName) {
    if (On(&SaveToAnalytics::SaveToAnalyticsLevel))
        Log(kLevelStart, {{"level_name", LevelName}});
}

void GoogleAnalytics::AchievementUnlocked(const std::string& AchievementID) {
    if (On(&SaveToAnalytics::SaveToAnalyticsAchievements))
        Log(kUnlockAchievement, {{"achievement_id", AchievementID}});
}

void GoogleAnalytics::ReportScreenVisit(const std::string& screenName, const std::string&) {
    if (On(&SaveToAnalytics::SaveToAnalyticsScrVisit))
        Log(kScreenView, {{"screen_name", screenName}, {"screen_class", "game"}});
}

void GoogleAnalytics::PostScore(int Score, int LevelCount) {
    if (!On(&SaveToAnalytics::SaveScoreLogToAnalytics))
        return;
    Log(kPostScore, {{"score", static_cast<std::int64_t>(Score)},
                     {"level", static_cast<std::int64_t>(LevelCount)}});
    // A posted score also counts as a level-up, so score 500 at level 3 logs post_score and then
    // level_up with level 3.
    LevelUp(LevelCount);
}
