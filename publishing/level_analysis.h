#pragma once
// Level analysis: ranks a level's trackers by how early players found them. Up to four
// tracker lists (comma-separated tracker ids in the order they were found) are scored, the
// first id of a list getting the list's weight and each later one one less; the ids are
// logged from the lowest score up, with the ids no list names. The lists are remembered per
// scene code in the saved screen settings.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LevelAnalysis : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::InputField> SceneCode;
    std::array<engine::Ref<engine::ui::InputField>, 4> TrackerLists;
    std::string ScreenSaveCode = "LEVANALSCR";
    // The last display: one "id score" row per tracker, lowest score first.
    std::string LastTable;

    void Start() override;
    void LoadLastSettings();
    void BasicLevelAnal();
    // The scores by tracker id; none when a list holds a piece that is not a number.
    std::optional<std::vector<int>> AnalysisTrackerScore(bool UseMaxTrackerCount) const;
    static std::vector<int> UpdateTrackerScore(std::vector<int> TrackerScore,
                                               const std::vector<int>& TL, int MaxScore);
    static std::vector<std::pair<int, int>> CreateSortedTrackers(
        const std::vector<int>& TrackerScore);
    void DisplaySortedTrackers(const std::vector<std::pair<int, int>>& SortedTrackerScore);
    std::optional<int> GetMaxTrackerIDFromAll() const;
    static int GetMaxTrackerID(const std::vector<int>& trackerlist);
    // A list field's ids; none when a piece is not a number.
    static std::optional<std::vector<int>> ReadList(const std::string& text);
    void SaveScreenSettings();
    void GetScreenSettings();

  private:
    std::vector<engine::ui::InputField*> Fields() const;
    // The ids of every non-empty list field; none when a piece is not a number.
    std::optional<std::vector<std::vector<int>>> ReadLists() const;
};
