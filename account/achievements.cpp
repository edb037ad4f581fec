/*
 * Awards milestones by comparing a player's completed levels with a table of thresholds.
 * CheckAchievements passes the current player to CheckGameAchievements, which tries each threshold
 * through TotalLevelsCompletedAchievement and saves once if anything was new. The state is an
 * array of flags in the player's data, indexed by the enum's value, so renumbering the enum would
 * give stored flags another meaning.
 */
#include "account/achievements.h"

#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/player/user_data.h"
#include "core/zrf/zrf_arrays.h"
#include "engine/core/log.h"

namespace {

struct Threshold {
    Achievements::AchievementType type;
    int levels;
};
constexpr Threshold kThresholds[] = {
    {Achievements::AchievementType::Completed_5_Games, 5},
    {Achievements::AchievementType::Completed_10_Games, 10},
    {Achievements::AchievementType::Completed_20_Games, 20},
    {Achievements::AchievementType::Completed_50_Games, 50},
    {Achievements::AchievementType::Completed_100_Games, 100},
};

}  // namespace

// These names go to the log and to analytics, so a changed string is reported as a different
// achievement. A value outside the enum gives "".
const char* Achievements::Name(AchievementType a) {
    switch (a) {
        case AchievementType::Completed_5_Games:
            return "Completed_5_Games";
        case AchievementType::Completed_10_Games:
            return "Completed_10_Games";
        case AchievementType::Completed_20_Games:
            return "Completed_20_Games";
        case AchievementType::Completed_50_Games:
            return "Completed_50_Games";
        case AchievementType::Completed_100_Games:
            return "Completed_100_Games";
    }
    return "";
}

void Achievements::CheckAchievements() {
    if (App::CSI && App::CSI->UseAchievements)
        CheckGameAchievements(App::CurrUserData);
}

void Achievements::CheckGameAchievements(const std::shared_ptr<UserData>& UD) {
    if (!UD)
        return;
    bool awarded = false;
    // The call stands before `|| awarded` on purpose: the other way round, the first award would
    // short-circuit the rest. A player with 20 levels and no flags gets the 5, 10 and 20 awards in
    // one pass.
    for (const auto& t : kThresholds)
        awarded = TotalLevelsCompletedAchievement(*UD, t.type, t.levels) || awarded;
    if (awarded)
        UD->UA.SaveAchievements();
}

bool Achievements::TotalLevelsCompletedAchievement(UserData& UD, AchievementType n,
                                                   int AchievementNumberNumLevels) {
    if (UD.TotalLevelsCompleted < AchievementNumberNumLevels || GotAchievement(&UD, n))
        return false;
    AddAchievement(&UD, n);
    return true;
}

// The array may be shorter than the enum; an index past its end counts as not held.
bool Achievements::GotAchievement(const UserData* UD, AchievementType n) {
    const auto i = static_cast<std::size_t>(n);
    if (!UD || UD->UA.Achievements.size() < i + 1)
        return false;
    return UD->UA.Achievements[i] == 1;
}

// Sets the flag and reports it, but neither checks whether it was already held nor saves.
// TotalLevelsCompletedAchievement does the check and CheckGameAchievements the saving.
void Achievements::AddAchievement(UserData* UD, AchievementType n) {
    if (!UD)
        return;
    const int i = static_cast<int>(n);
    auto& flags = UD->UA.Achievements;
    const auto needed = static_cast<std::size_t>(i) + 1;
    // None stored: exactly the flags up to this one. A shorter array grows by the array
    // helper's rule (one entry past the new maximum).
    if (flags.empty())
        flags.assign(needed, 0);
    else if (flags.size() < needed)
        flags = ZRF::X::ExpandArray(flags, i + 1, 0);
    engine::Log::Info("AddAchievement {}", Name(n));
    flags[static_cast<std::size_t>(i)] = 1;
    UnityAnalytics::AchievementUnlocked(Name(n));
}
