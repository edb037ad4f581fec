#pragma once
// The leaderboard dialog's rows: one line per player under a title line. The dialog
// template's row (HintLine) is both the title line and the pattern of every row.
#include "core/services/leader_board_services.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

class LeaderBoardDLGEntry : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> Rank, UserName, Score, Points, Hints;

    // Fills the row unless it is the title line; either way the points column shows only
    // with ShowPoints.
    void SetEntryLine(const LeaderBoardEntry& lbe, bool ShowPoints, bool IsHeader);
    static void SetField(engine::ui::Label* field, const std::string& value);
};

class LeaderBoardDLGRows : public LeaderBoardDLGManager {
  public:
    engine::Ref<LeaderBoardDLGEntry> HintLine;
    engine::Ref<engine::ui::RectTransform> ParentRect;
    std::vector<engine::Object*> LBDEntries;

    void SetUpInitLBDEntriesLines(const LeaderBoardData& LBD, bool ShowPoints) override;
    void Clear();
    static void DeleteButtons(const std::vector<engine::Object*>& rows);
    engine::Object* CreateLDBEButton(const LeaderBoardEntry& LBDEntry, bool ShowPoints);
};

// Puts the rows on the leaderboard template of the scene's dialog service, with a title
// line "Rank", "Name", "Score", "Points", "Hints".
void AddLeaderBoardRows(engine::Object* rows);
// Lets the dialog service's copies of the template carry the rows.
void RegisterLeaderBoardCloners();
