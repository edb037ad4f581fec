/*
 * Keeps the sound settings as JSON in Prefs and writes them to the player's settings document.
 * PrefSettingsName reads App::UserName at the moment of each call, so after a change of user a
 * load without an override looks under a different key.
 */
#include "core/player/user_sound_settings.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

std::string UserSettingsSoundSettings::PrefSettingsName(const std::string& OverRideName) const {
    std::string user = OverRideName.empty() ? App::UserName : OverRideName;
    if (user.empty())
        user = "DEVICE";
    return user + PrefSettingName;
}

std::string UserSettingsSoundSettings::SaveToString() const {
    return engine::json::ToJson(*this);
}

void UserSettingsSoundSettings::SaveToPrefs(bool SaveLast) const {
    const std::string text = SaveToString();
    engine::Prefs::SetString(PrefSettingsName(), text);
    // The override takes the place of the user name, so this copy can be loaded before
    // App::UserName is set.
    if (SaveLast)
        engine::Prefs::SetString(PrefSettingsName("LAST"), text);
}

void UserSettingsSoundSettings::LoadFromPrefs(const std::string& OverRideName) {
    const std::string key = PrefSettingsName(OverRideName);
    if (!engine::Prefs::HasKey(key))
        return;
    // The failure is logged and not returned to the caller. When the key is missing, a new object
    // keeps its defaults: sounds at 50, music at 0.
    if (auto error = engine::json::FromJsonOverwrite(engine::Prefs::GetString(key), *this))
        engine::Log::Warning("Sound settings under {} unreadable: {}", key, error.message);
}

void UserSettingsSoundSettings::SaveSoundSettingstoGS() const {
    DbWrite::ObjToGS(*this, DbCollections::UserSettings, "SS", false, "", "", true, true, "");
}
