#pragma once
// One sign-in identity kept on the device. Its JSON goes to the stored settings under the
// user name + "-LoginDetails" ("LAST-LoginDetails" for the last login that signed in); the
// password is never in that JSON: it is kept in the device's credential store under the same
// key. StorePassword only says whether the login panel may fill the password in; the
// sign-in always uses the stored one.
#include "core/settings/sign_in_settings.h"

#include <boost/describe.hpp>

#include <string>

struct UserLogin {
    std::string UserName = "DEVICE";
    std::string DisplayName;
    std::string Password;
    LoginTypeEnum LoginType = LoginTypeEnum::Device;
    bool StorePassword = true;

    // The stored-settings key: "LAST-LoginDetails" for the last login, else UserName +
    // "-LoginDetails".
    std::string PrefSettingsName(bool LastLogin) const;
    // The JSON without the password; the password (when not empty) to the credential store.
    void SaveToPrefs(bool LastLogin) const;
    // Overwrites this login from its stored JSON and takes the password from the credential
    // store. An older JSON that still holds the password moves it to the credential store
    // and is written back without it. A missing key, or a JSON that cannot be read (which
    // stays as it is, with a log line), leaves this login unchanged.
    void LoadFromPrefs(bool LastLogin);
    // The stored form: the JSON with an empty password.
    std::string SaveToString() const;

  private:
    static constexpr const char* PrefSettingName = "-LoginDetails";
};
BOOST_DESCRIBE_STRUCT(UserLogin, (), (UserName, DisplayName, Password, LoginType, StorePassword))
