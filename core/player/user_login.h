#pragma once
// One sign-in identity kept on the device. Its JSON goes to the stored settings under the
// user name + "-LoginDetails" ("-LoginDetails" alone for the last login); the password is
// never in that JSON: it is kept in the device's credential store under the same key.
#include "core/settings/sign_in_settings.h"

#include <boost/describe.hpp>

#include <string>

struct UserLogin {
    std::string UserName = "DEVICE";
    std::string DisplayName;
    std::string Password;
    LoginTypeEnum LoginType = LoginTypeEnum::Device;
    bool StorePassword = true;

    std::string PrefsKey(bool LastLogin) const;
    void SaveToPrefs(bool LastLogin) const;
    void LoadFromPrefs(bool LastLogin);
};
BOOST_DESCRIBE_STRUCT(UserLogin, (), (UserName, DisplayName, Password, LoginType, StorePassword))
