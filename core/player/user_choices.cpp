/*
 * Fits the wanted difficulty to the offered ones, and copies or saves the choices as one object.
 */
#include "core/player/user_choices.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "engine/json/json.h"

int UserChoices::SnapDifficulty(const std::vector<int>& choices, int GameDifficulty) {
    if (choices.empty())
        return 0;
    if (choices[0] >= GameDifficulty)
        return choices[0];
    int snapped = choices[0];
    // Stopping at the first larger choice relies on rising order: {1, 3, 5} gives 3 for a wanted 4
    // and 5 for 9. A wanted -1 has already returned 1 above.
    for (int choice : choices) {
        if (choice > GameDifficulty)
            break;
        snapped = choice;
    }
    return snapped;
}

int UserChoices::GetThisGameDifficulty() const {
    return SnapDifficulty(App::CSI->GetSetupDiffChoices(), GameDifficulty);
}

UserChoices UserChoices::GetCopy() const {
    return engine::json::Clone(*this);
}

void UserChoices::SaveChoiceSettingstoGS() const {
    DbWrite::ObjToGS(*this, DbCollections::UserSettings, "UC", false, "", "", true, true, "");
}
