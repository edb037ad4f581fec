#pragma once
// The leaderboard as the dialog service sees it. The sign-in subsystem makes the data and
// implements the rows of the dialog (a LeaderBoardDLGManager subclass that it puts on the
// leaderboard template's "Rows" element, with a cloner registered through engine/ui/clone.h).
#include "engine/core/behaviour.h"

#include <string>
#include <vector>

struct LeaderBoardEntry {
    std::string UserName;
    int Rank = 0;
    int Score = 0;
    int Points = 0;
    int Hints = 0;
};

struct LeaderBoardData {
    std::vector<LeaderBoardEntry> LBData;
};

class LeaderBoardDLGManager : public engine::Behaviour {
  public:
    // Replaces the dialog's rows: one per entry that is not a device login, under a title
    // line made from the first entry; ShowPoints shows the points column.
    virtual void SetUpInitLBDEntriesLines(const LeaderBoardData& LBD, bool ShowPoints) = 0;
};
