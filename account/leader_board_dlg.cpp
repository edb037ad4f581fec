/*
 * Builds the leaderboard's title line and fills the board with rows cloned from it.
 * AddLeaderBoardRows makes the container, the line and the manager that refers to both;
 * SetUpInitLBDEntriesLines later replaces the old rows with one clone per shown entry. LBDEntries
 * holds the rows on display, and its size gives a new row its name and place. The cloners
 * registered at the end copy the two component types and then redirect their references to the
 * copy's own objects.
 */
#include "account/leader_board_dlg.h"

#include "engine/ui/builders.h"
#include "engine/ui/clone.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr float kRowHeight = 56;
constexpr float kColumnWidth = 220;

// Ignores case, so "Device" matches as well. The detour through unsigned char is needed because
// std::toupper is undefined for negative char values.
bool IsDevice(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name == "DEVICE";
}

}  // namespace

void LeaderBoardDLGEntry::SetField(engine::ui::Label* field, const std::string& value) {
    if (field)
        field->text = value;
}

void LeaderBoardDLGEntry::SetEntryLine(const LeaderBoardEntry& lbe, bool ShowPoints,
                                       bool IsHeader) {
    if (!IsHeader) {
        // Rank 0 leaves the cell blank; rank 3 reads "3)".
        SetField(Rank.get(), lbe.Rank == 0 ? "" : std::to_string(lbe.Rank) + ")");
        SetField(UserName.get(), lbe.UserName);
        SetField(Score.get(), std::to_string(lbe.Score));
        SetField(Points.get(), std::to_string(lbe.Points));
        SetField(Hints.get(), std::to_string(lbe.Hints));
    }
    // Done for the title line too, so that the "Points" heading and the cells under it appear and
    // vanish together.
    if (auto* points = Points.get())
        points->object()->SetActive(ShowPoints);
}

void LeaderBoardDLGRows::DeleteButtons(const std::vector<engine::Object*>& rows) {
    // Gone at once for look-ups; destroyed at the end of the frame.
    for (engine::Object* row : rows) {
        row->SetActive(false);
        engine::Destroy(row);
    }
}

void LeaderBoardDLGRows::Clear() {
    // The rows are handed over for destruction before the list is emptied; afterwards these
    // pointers would be the only trace of them, and must not be used again.
    DeleteButtons(LBDEntries);
    LBDEntries.clear();
}

engine::Object* LeaderBoardDLGRows::CreateLDBEButton(const LeaderBoardEntry& LBDEntry,
                                                     bool ShowPoints) {
    auto* line = HintLine.get();
    auto* parent = ParentRect.get();
    if (!line || !parent)
        return nullptr;
    // The clone starts with the title line's captions, which SetEntryLine then overwrites with the
    // player's values.
    engine::Object* row = engine::ui::Clone(line->object(), parent->object());
    row->SetName("Row " + std::to_string(LBDEntries.size() + 1));
    if (auto* entry = row->GetComponent<LeaderBoardDLGEntry>())
        entry->SetEntryLine(LBDEntry, ShowPoints, false);
    // The title line sits at 0 and the list does not hold the new row yet, so the first row lands
    // at -56 and the second at -112.
    if (auto* rect = engine::ui::RectOf(row))
        rect->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(LBDEntries.size() + 1)});
    row->SetActive(true);
    return row;
}

void LeaderBoardDLGRows::SetUpInitLBDEntriesLines(const LeaderBoardData& LBD, bool ShowPoints) {
    // Old rows go first because names and places are counted from the list's size. Empty data
    // therefore leaves the title line alone on the board.
    Clear();
    if (!LBD.LBData.empty()) {
        // Entries named DEVICE get no row and leave no gap, since places follow the rows made and
        // not the index in the data. Ranks are not renumbered: with DEVICE on rank 2, "1)" is
        // followed directly by "3)".
        for (const LeaderBoardEntry& entry : LBD.LBData)
            if (!IsDevice(entry.UserName))
                if (engine::Object* row = CreateLDBEButton(entry, ShowPoints))
                    LBDEntries.push_back(row);
        // As a header the line ignores the entry's values and takes over only ShowPoints; the
        // first entry is merely something to pass.
        if (auto* line = HintLine.get())
            line->SetEntryLine(LBD.LBData.front(), ShowPoints, true);
    }
    if (auto* line = HintLine.get())
        line->object()->SetActive(true);
}

void AddLeaderBoardRows(engine::Object* rows) {
    if (!rows)
        return;
    RegisterLeaderBoardCloners();
    auto* manager = rows->AddComponent<LeaderBoardDLGRows>();
    engine::ui::RectTransform* parent = engine::ui::CreateElement("Lines", rows);
    parent->Stretch();
    manager->ParentRect = parent;
    engine::ui::RectTransform* line = engine::ui::CreateElement("TitleLine", parent->object());
    // The anchors span the parent's width, so a width delta of 0 means exactly as wide as the
    // parent, while the height is fixed at kRowHeight.
    line->anchorMin = {0, 1};
    line->anchorMax = {1, 1};
    line->pivot = {0.5f, 1};
    line->sizeDelta = {0, kRowHeight};
    line->SetAnchoredPosition({0, 0});
    auto* entry = line->object()->AddComponent<LeaderBoardDLGEntry>();
    float x = 0;
    auto column = [&](const char* name, const char* caption) {
        engine::ui::Label* label = engine::ui::CreateLabel(name, line->object(), caption, 28);
        // x is the left edge of the column and the label is placed by its centre, so the five
        // centres come to 110, 330, 550, 770 and 990.
        engine::ui::RectOf(label->object())
            ->Place({0, 0.5f}, {kColumnWidth, kRowHeight}, {x + kColumnWidth / 2, 0});
        x += kColumnWidth;
        return label;
    };
    entry->Rank = column("Rank", "Rank");
    entry->UserName = column("UserName", "Name");
    entry->UserName->richText = false;  // players' names are shown as they are
    entry->Score = column("Score", "Score");
    entry->Points = column("Points", "Points");
    entry->Hints = column("Hints", "Hints");
    manager->HintLine = entry;
}

void RegisterLeaderBoardCloners() {
    // Repeated calls are fine: only the first one registers the cloners.
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::ui::RegisterCloner<LeaderBoardDLGEntry>(
        [](const LeaderBoardDLGEntry& s, engine::Object* o) {
            auto* c = o->AddComponent<LeaderBoardDLGEntry>();
            // After this step the copy still refers to the labels of the original; the second
            // function puts that right.
            c->Rank = s.Rank;
            c->UserName = s.UserName;
            c->Score = s.Score;
            c->Points = s.Points;
            c->Hints = s.Hints;
            return c;
        },
        [](LeaderBoardDLGEntry& c, const engine::ui::CloneMap& m) {
            // Map exchanges each reference for its counterpart in the copy. Without this,
            // SetEntryLine on a cloned row would write into the title line's labels.
            c.Rank = m.Map(c.Rank);
            c.UserName = m.Map(c.UserName);
            c.Score = m.Map(c.Score);
            c.Points = m.Map(c.Points);
            c.Hints = m.Map(c.Hints);
        });
    engine::ui::RegisterCloner<LeaderBoardDLGRows>(
        [](const LeaderBoardDLGRows& s, engine::Object* o) {
            auto* c = o->AddComponent<LeaderBoardDLGRows>();
            c->HintLine = s.HintLine;
            c->ParentRect = s.ParentRect;
            return c;
        },
        [](LeaderBoardDLGRows& c, const engine::ui::CloneMap& m) {
            // The same exchange for the manager, so that a copied dialog clones its own line into
            // its own container.
            c.HintLine = m.Map(c.HintLine);
            c.ParentRect = m.Map(c.ParentRect);
        });
}
