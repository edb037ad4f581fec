#pragma once
// The choices the player makes in the settings panel. Stored with the player's settings
// (path "UC") and on their own by the local database; every field is a JSON key.
#include <boost/describe.hpp>

#include <vector>

struct UserChoices {
    bool HQVideos = true;
    bool LowResVideos = false;
    bool StreamVideos = false;
    bool InfinHints = false;
    bool DisableMultiTapPen = false;
    bool PowerSave = false;
    bool UseMagGlass = false;
    int UserCacheSize = -1;   // units of 100 MB; -1: the settings' default
    int GameDifficulty = -1;  // -1: the first offered choice

    // The chosen difficulty snapped down to one the settings offer (CSI.GetSetupDiffChoices):
    // the first choice when it is not below the chosen one, else the last choice, in order,
    // not above it (the scan stops at the first larger one); 0 when none are offered.
    int GetThisGameDifficulty() const;
    static int SnapDifficulty(const std::vector<int>& choices, int GameDifficulty);

    // Saves the choices into the player's settings document (path "UC", merged).
    void SaveChoiceSettingstoGS() const;
    // A deep copy made through JSON.
    UserChoices GetCopy() const;
};
BOOST_DESCRIBE_STRUCT(UserChoices, (),
                      (HQVideos, LowResVideos, StreamVideos, InfinHints, DisableMultiTapPen,
                       PowerSave, UseMagGlass, UserCacheSize, GameDifficulty))
