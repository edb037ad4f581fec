#pragma once
// The player's sound settings. Kept on the device per user (the user's name, or "DEVICE",
// followed by "-UserSettingsSoundSettings") and under "LAST-UserSettingsSoundSettings" for
// whoever played last, so the boot scene's music has a volume before anyone signs in; also
// saved with the player's settings (path "SS").
#include <boost/describe.hpp>

#include <string>

struct UserSettingsSoundSettings {
    bool PlaySounds = true;
    bool PlayMusic = true;
    int SoundsVolume = 50;  // 0 to 100
    int MusicVolume = 0;    // 0 to 100; silent until a stored or chosen value raises it

    // Saves into the player's settings document (path "SS", merged).
    void SaveSoundSettingstoGS() const;
    // Stores the JSON under the user's key and, with SaveLast, under the "LAST" key too.
    void SaveToPrefs(bool SaveLast) const;
    std::string SaveToString() const;
    // Overwrites the fields present in the stored JSON of the key; nothing when absent.
    void LoadFromPrefs(const std::string& OverRideName = "");
    // The stored-settings key: OverRideName, else App::UserName, else "DEVICE", + suffix.
    std::string PrefSettingsName(const std::string& OverRideName = "") const;

  private:
    std::string PrefSettingName = "-UserSettingsSoundSettings";
};
BOOST_DESCRIBE_STRUCT(UserSettingsSoundSettings, (),
                      (PlaySounds, PlayMusic, SoundsVolume, MusicVolume))
