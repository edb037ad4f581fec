#pragma once
// The player's settings record: the hints allowance with its daily refill, the choices,
// the sound settings and the developer switches. Saved whole into the player's
// "UserSettings" document; the choices and sound settings also on their own (paths "UC"
// and "SS"). Every public field is a JSON key, and reading a stored JSON overwrites only
// the keys it holds.
#include "core/db/database_ids.h"
#include "core/player/user_choices.h"
#include "core/player/user_sound_settings.h"
#include "engine/core/clock.h"

#include <boost/describe.hpp>

#include <string>

// The developer-levels switch kept with the player's settings: lifts the level grid's tag
// and developer-level filters and admits special levels.
struct UserSettingsIUS {
    bool ShowDevLevels = false;
};
BOOST_DESCRIBE_STRUCT(UserSettingsIUS, (), (ShowDevLevels))

struct UserSettings : DataBaseIDs {
    int HintsLefts = 50;         // the settings' InitHints when made
    std::string LastHintUpdate;  // date of the last refill; "" until the first
    UserChoices UC;
    UserSettingsSoundSettings SS;
    UserSettingsIUS IUS;
    bool AllowSetupAccess = false;
    bool GDPROptOut = false;  // adverts without personalisation
    // Menu-file addresses for the developer setup; a CurrAddr naming a local ".json" file
    // makes the sign-in read the menu system from it.
    std::string WebAddr, LocalDir, CurrAddr, OthAddr;
    std::string MenuType, SettingsType;  // identifiers sent with analytics events
    bool FSTransferDone = false;

    UserSettings();

    // LastHintUpdate as a date; an empty one is first set to now minus 1 ms.
    engine::Clock::time_point LastHintUpdateDT();
    void LastHintUpdateDT(engine::Clock::time_point dt);

    // The daily refill: a new player gets InitHints; otherwise, once HintUpdateInterval
    // hours have passed since the last refill, a player holding fewer than DailyHints is
    // topped up to DailyHints. A refill never takes hints away, and while the player holds
    // enough the time of the last refill stays.
    void UpdateUserHints();
    // HintsLefts = value, LastHintUpdate = now; both saved.
    void SetDailyHints(int value);
    // After UpdateUserHints: the time until the next refill is due (negative once overdue).
    engine::Clock::time_point::duration TimeTillMoreHints();
    // HintsLefts += increment (may be negative); saved.
    void UpdateHints(int increment);
    // Saves the whole record.
    void SaveToGSNO() const;

    // The stored-settings key: OverRideName, else App::UserName, else "DEVICE", followed
    // by "-UserSettings".
    std::string PrefSettingsName(const std::string& OverRideName = "") const;
    // Overwrites the fields present in the key's stored JSON (when there is one), then
    // SetSystemWithSettings.
    void LoadFromPrefs(const std::string& OverRideName = "");
    // Gives the sound settings to the music player, which starts the menu music.
    void SetSystemWithSettings() const;

  private:
    std::string PrefSettingName = "-UserSettings";
};
BOOST_DESCRIBE_STRUCT(UserSettings, (DataBaseIDs),
                      (HintsLefts, LastHintUpdate, UC, SS, IUS, AllowSetupAccess, GDPROptOut,
                       WebAddr, LocalDir, CurrAddr, OthAddr, MenuType, SettingsType,
                       FSTransferDone))

// The choices before and after a change in the settings panel, one document per change.
struct UserChoices_audit : DataBaseIDs {
    UserChoices Orig;
    UserChoices New;

    UserChoices_audit() = default;
    // Keeps both and, when the settings allow, saves itself at once as a new document.
    UserChoices_audit(const UserChoices& _Orig, const UserChoices& _New);
};
BOOST_DESCRIBE_STRUCT(UserChoices_audit, (DataBaseIDs), (Orig, New))
