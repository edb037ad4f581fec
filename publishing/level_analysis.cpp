/*
 * Reads the tracker-list fields, turns them into one score per tracker and logs the ranking under
 * two weightings. BasicLevelAnal drives this: the field texts become id lists, the lists are added
 * into one score vector indexed by id, and the vector is sorted and shown. A single unreadable
 * piece makes the whole reading come back empty, and nothing is displayed. Saving and restoring
 * the fields is a separate path, keyed by the scene code, and Start uses it to bring back the last
 * scene.
 */
#include "publishing/level_analysis.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "publishing/save_screen_settings.h"

#include <algorithm>
#include <sstream>

void LevelAnalysis::Start() {
    LoadLastSettings();
}

// Unset references are left out, so positions in the result count only the fields that are set.
// The pointers are borrowed from the references.
std::vector<engine::ui::InputField*> LevelAnalysis::Fields() const {
    std::vector<engine::ui::InputField*> fields;
    for (const auto& ref : TrackerLists)
        if (auto* field = ref.get())
            fields.push_back(field);
    return fields;
}

std::optional<std::vector<int>> LevelAnalysis::ReadList(const std::string& text) {
    std::string list = text;
    // One comma is dropped at each end, so the logged order, which ends in a comma, can be read
    // back: "3,5," gives 3 and 5. An empty piece inside, as in "3,,5", still fails.
    if (!list.empty() && list.front() == ',')
        list.erase(0, 1);
    if (!list.empty() && list.back() == ',')
        list.pop_back();
    std::vector<int> ids;
    std::istringstream pieces(list);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        std::size_t used = 0;
        // stoi throws on a piece without a number or out of int's range, and otherwise stops at
        // the first foreign character. The check after it accepts trailing blanks, so "12 " reads
        // as 12 while "12x" is refused.
        try {
            ids.push_back(std::stoi(piece, &used));
        } catch (...) {
            return std::nullopt;
        }
        if (piece.find_first_not_of(" \t", used) != std::string::npos)
            return std::nullopt;
    }
    return ids;
}

// Starts from 0, so an empty list or one of negative ids gives 0.
int LevelAnalysis::GetMaxTrackerID(const std::vector<int>& trackerlist) {
    int most = 0;
    for (int id : trackerlist)
        most = std::max(most, id);
    return most;
}

std::optional<std::vector<std::vector<int>>> LevelAnalysis::ReadLists() const {
    std::vector<std::vector<int>> lists;
    for (auto* field : Fields()) {
        if (field->text().empty())
            continue;
        auto ids = ReadList(field->text());
        if (!ids)
            return std::nullopt;
        lists.push_back(std::move(*ids));
    }
    return lists;
}

std::optional<int> LevelAnalysis::GetMaxTrackerIDFromAll() const {
    const auto lists = ReadLists();
    if (!lists)
        return std::nullopt;
    int most = 0;
    for (const auto& ids : *lists)
        most = std::max(most, GetMaxTrackerID(ids));
    return most;
}

std::vector<int> LevelAnalysis::UpdateTrackerScore(std::vector<int> TrackerScore,
                                                   const std::vector<int>& TL, int MaxScore) {
    int score = MaxScore;
    for (int id : TL) {
        // A negative id names no tracker; it still takes its place in the order.
        if (id >= 0 && id < static_cast<int>(TrackerScore.size()))
            TrackerScore[id] += score;
        --score;
    }
    return TrackerScore;
}

std::optional<std::vector<int>> LevelAnalysis::AnalysisTrackerScore(bool UseMaxTrackerCount) const {
    const auto lists = ReadLists();
    const auto largest = GetMaxTrackerIDFromAll();
    if (!lists || !largest)
        return std::nullopt;
    const int most = *largest;
    // One slot more than the largest id, so that every id can serve as an index. Take the lists
    // 2,0 and 1: the largest id is 2. Weighted by length, trackers 0, 1 and 2 score 1, 1 and 2;
    // with the fixed weight of 3 they score 2, 3 and 3.
    std::vector<int> scores(most + 1, 0);
    for (const auto& ids : *lists) {
        const int weight = UseMaxTrackerCount ? static_cast<int>(ids.size()) : most + 1;
        scores = UpdateTrackerScore(std::move(scores), ids, weight);
    }
    return scores;
}

std::vector<std::pair<int, int>> LevelAnalysis::CreateSortedTrackers(
    const std::vector<int>& TrackerScore) {
    std::vector<std::pair<int, int>> sorted;
    for (int id = 0; id < static_cast<int>(TrackerScore.size()); ++id)
        sorted.emplace_back(id, TrackerScore[id]);
    // The stable sort keeps trackers with equal scores in id order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return sorted;
}

void LevelAnalysis::DisplaySortedTrackers(
    const std::vector<std::pair<int, int>>& SortedTrackerScore) {
    std::string order, missing = "Not found - ", table;
    for (const auto& [id, score] : SortedTrackerScore) {
        order += std::to_string(id) + ",";
        if (score == 0)
            missing += std::to_string(id) + ",";
        table += std::to_string(id) + " " + std::to_string(score) + "\n";
    }
    engine::Log::Info("{}", order);
    engine::Log::Info("{}", missing);
    engine::Log::Info("{}", table);
    LastTable = table;
}

// The length weighting runs first and the fixed one second. Each display replaces LastTable, so
// the fixed weighting's table is the one that remains.
void LevelAnalysis::BasicLevelAnal() {
    for (bool byLength : {true, false}) {
        const auto scores = AnalysisTrackerScore(byLength);
        if (!scores)
            return;
        DisplaySortedTrackers(CreateSortedTrackers(*scores));
    }
}

void LevelAnalysis::SaveScreenSettings() {
    if (!SceneCode)
        return;
    ::SaveScreenSettings settings(ScreenSaveCode, SceneCode->text(), "");
    settings.SaveSettingsStr(Fields());
    settings.SaveSettingStrLast(*SceneCode);
    std::string error;
    if (!settings.SaveTextJson(&error))
        engine::Log::Error("Level analysis settings not saved: {}", error);
    engine::Prefs::Save();
}

void LevelAnalysis::GetScreenSettings() {
    if (!SceneCode)
        return;
    ::SaveScreenSettings settings(ScreenSaveCode, SceneCode->text(), "");
    settings.GetSettings(Fields(), {});
}

void LevelAnalysis::LoadLastSettings() {
    const std::string last = engine::Prefs::GetString(ScreenSaveCode + "-LAST", "");
    if (!last.empty() && SceneCode) {
        // The code must be in the field first, because GetScreenSettings reads it from there.
        SceneCode->SetText(last);
        GetScreenSettings();
    }
}
