#pragma once
// The player's milestones for completed levels: checked after every saved game, kept in the
// player's data (UserData::UA, entry 1 = held) and each new one reported to analytics.
#include <memory>

struct UserData;

class Achievements {
  public:
    enum class AchievementType {
        Completed_5_Games = 0,
        Completed_10_Games = 1,
        Completed_20_Games = 2,
        Completed_50_Games = 3,
        Completed_100_Games = 4,
    };
    static const char* Name(AchievementType a);

    // When the settings use achievements: CheckGameAchievements(App::CurrUserData).
    static void CheckAchievements();
    // Every threshold in order; the achievements are saved once when any was new.
    static void CheckGameAchievements(const std::shared_ptr<UserData>& UD);
    // Awards n when the completed levels reach the count and n is not held; true when new.
    static bool TotalLevelsCompletedAchievement(UserData& UD, AchievementType n,
                                                int AchievementNumberNumLevels);
    static bool GotAchievement(const UserData* UD, AchievementType n);
    static void AddAchievement(UserData* UD, AchievementType n);
};
