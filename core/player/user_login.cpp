/*
 * Stores a sign-in identity in two places under one key: the JSON in Prefs and the password in
 * Credentials. PrefSettingsName makes that key, so a load finds what a save wrote when LastLogin
 * is the same and, if it is false, UserName too.
 */
#include "core/player/user_login.h"

#include "engine/core/credentials.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

std::string UserLogin::PrefSettingsName(bool LastLogin) const {
    return (LastLogin ? std::string("LAST") : UserName) + PrefSettingName;
}

std::string UserLogin::SaveToString() const {
    UserLogin stored = *this;
    stored.Password.clear();
    return engine::json::ToJson(stored);
}

void UserLogin::SaveToPrefs(bool LastLogin) const {
    const std::string key = PrefSettingsName(LastLogin);
    engine::Prefs::SetString(key, SaveToString());
    // An empty password deletes the entry, or the next load would bring the old password back.
    if (!Password.empty())
        engine::Credentials::Set(key, Password);
    else
        engine::Credentials::Delete(key);
}

void UserLogin::LoadFromPrefs(bool LastLogin) {
    const std::string key = PrefSettingsName(LastLogin);
    if (!engine::Prefs::HasKey(key))
        return;
    // Parsing works on a copy, so a failure halfway leaves this login whole. The copy's password
    // is cleared first; one present after parsing must therefore come from the JSON.
    UserLogin read = *this;
    read.Password.clear();
    if (auto err = engine::json::FromJsonOverwrite(engine::Prefs::GetString(key), read)) {
        engine::Log::Warning("The stored login {} is unreadable and is left as it is: {}", key,
                             err.message);
        return;
    }
    if (!read.Password.empty()) {
        // Written by an older version: the password moves to the credential store (and stays
        // where it is when that store cannot take it).
        if (engine::Credentials::Set(key, read.Password)) {
            // Reached once the credential store holds the password. SaveToString blanks its own
            // copy, so read still carries the password for the sign-in.
            engine::Prefs::SetString(key, read.SaveToString());
            engine::Prefs::Save();
            engine::Log::Info("The stored login {} was moved to the credential store", key);
        }
    } else {
        // With no entry the password becomes empty, replacing the one held before the load.
        read.Password = engine::Credentials::Get(key).value_or("");
    }
    *this = std::move(read);
}
