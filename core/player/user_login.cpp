#include "core/player/user_login.h"

#include "engine/core/credentials.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

std::string UserLogin::PrefsKey(bool LastLogin) const {
    return LastLogin ? std::string("-LoginDetails") : UserName + "-LoginDetails";
}

void UserLogin::SaveToPrefs(bool LastLogin) const {
    const std::string key = PrefsKey(LastLogin);
    UserLogin stored = *this;
    stored.Password.clear();
    engine::Prefs::SetString(key, engine::json::ToJson(stored));
    // An empty password (or one the player does not want kept) removes the stored secret.
    if (StorePassword && !Password.empty())
        engine::Credentials::Set(key, Password);
    else
        engine::Credentials::Delete(key);
}

void UserLogin::LoadFromPrefs(bool LastLogin) {
    const std::string key = PrefsKey(LastLogin);
    if (!engine::Prefs::HasKey(key))
        return;
    if (auto err = engine::json::FromJsonOverwrite(engine::Prefs::GetString(key), *this))
        return;
    Password = engine::Credentials::Get(key).value_or("");
}
