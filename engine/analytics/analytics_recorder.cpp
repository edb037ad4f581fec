/*
 * Turns each event into a numbered JSON line appended to one file, and reads such lines back. The
 * public event methods only shape the parameters; Record adds the sequence number and the current
 * user id from the shared state and writes the line.
 */
#include "engine/analytics/analytics_recorder.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fstream>

namespace engine {
namespace {

struct RecorderState {
    std::string userId;
    long long seq = 0;
};

RecorderState& S() {
    static RecorderState s;
    return s;
}

}  // namespace

std::filesystem::path AnalyticsRecorder::File() {
    return Paths::DataDir() / "analytics.jsonl";
}

void AnalyticsRecorder::SetUserId(const std::string& userId) {
    // Set before recording, so the set_user_id line already carries the new id.
    S().userId = userId;
    Record(kSetUserId, {{"user_id", userId}});
}

const std::string& AnalyticsRecorder::UserId() {
    return S().userId;
}

void AnalyticsRecorder::LevelEvent(const char* event, const std::string& levelName,
                                   const nlohmann::ordered_json& data) {
    nlohmann::ordered_json params = {{"level_name", levelName}};
    for (const auto& [key, value] : data.items())
        params[key] = value;
    Record(event, params);
}

void AnalyticsRecorder::ScreenVisit(const std::string& screenName,
                                    const nlohmann::ordered_json& data) {
    nlohmann::ordered_json params = {{"screen_name", screenName}};
    for (const auto& [key, value] : data.items())
        params[key] = value;
    Record(kScreenVisit, params);
}

void AnalyticsRecorder::AchievementUnlocked(const std::string& id) {
    Record(kAchievementUnlocked, {{"achievement_id", id}});
}

void AnalyticsRecorder::CustomEvent(const std::string& name, const nlohmann::ordered_json& data) {
    // Anything but an object is recorded as empty parameters, so "params" stays an object.
    Record(name, data.is_object() ? data : nlohmann::ordered_json::object());
}

void AnalyticsRecorder::Record(const std::string& name, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line = {
        {"seq", ++S().seq}, {"name", name}, {"user_id", S().userId}, {"params", params}};
    // Opened and closed for each event, so Read sees a line as soon as Record returns.
    std::ofstream out(File(), std::ios::app);
    if (!out || !(out << line.dump() << '\n'))
        Log::Warning("analytics: cannot write {}", File().string());
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Read() {
    std::vector<AnalyticsRecord> out;
    std::ifstream in(File());
    std::string text;
    while (std::getline(in, text)) {
        // Parsing without exceptions gives a discarded value for a broken line, which is then
        // skipped like any other non-object.
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!j.is_object())
            continue;
        AnalyticsRecord r;
        r.seq = j.value("seq", 0LL);
        r.name = j.value("name", "");
        r.userId = j.value("user_id", "");
        if (auto it = j.find("params"); it != j.end())
            r.params = *it;
        out.push_back(std::move(r));
    }
    return out;
}

void AnalyticsRecorder::Reset() {
    // Numbering starts again at 1 while older lines remain, so seq can repeat within the file; the
    // order of lines is what tells their age.
    S() = RecorderState{};
}

}  // namespace engine
