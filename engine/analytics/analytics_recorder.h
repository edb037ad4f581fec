#pragma once
// The engine's own analytics service: every event goes as one JSON line to "analytics.jsonl"
// in the data folder, so what the game reported can be read back (tests, the maker). The
// standard events (level start, complete, fail, quit, skip, screen visit, achievement) have
// fixed names; custom events keep the game's names and its parameter order. Main thread.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsRecord {
    long long seq = 0;
    std::string name;
    std::string userId;
    nlohmann::ordered_json params;
};

class AnalyticsRecorder {
  public:
    // Standard event names.
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelComplete = "level_complete";
    static constexpr const char* kLevelFail = "level_fail";
    static constexpr const char* kLevelQuit = "level_quit";
    static constexpr const char* kLevelSkip = "level_skip";
    static constexpr const char* kScreenVisit = "screen_visit";
    static constexpr const char* kAchievementUnlocked = "achievement_unlocked";
    // A change of the analytics user id is recorded as a line of its own.
    static constexpr const char* kSetUserId = "set_user_id";

    // Sent with every later event.
    static void SetUserId(const std::string& userId);
    static const std::string& UserId();
    // A level event with the level's name under "level_name" before the data.
    static void LevelEvent(const char* event, const std::string& levelName,
                           const nlohmann::ordered_json& data = nlohmann::ordered_json::object());
    static void ScreenVisit(const std::string& screenName, const nlohmann::ordered_json& data);
    static void AchievementUnlocked(const std::string& id);
    static void CustomEvent(const std::string& name, const nlohmann::ordered_json& data);

    // The events recorded in the data folder's file, oldest first.
    static std::vector<AnalyticsRecord> Read();
    static std::filesystem::path File();
    // A new run: no user id (the file stays).
    static void Reset();

  private:
    static void Record(const std::string& name, const nlohmann::ordered_json& params);
};

}  // namespace engine
