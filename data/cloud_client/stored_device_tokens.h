#pragma once
// The device tokens the cloud gives at sign-in, kept beside the stored logins: in the
// device's credential store (with the logins' passwords), under the account's e-mail
// address in lower case + "-DeviceToken". A token is never logged.
#include <string>

#include "engine/cloud/auth.h"

class StoredDeviceTokens : public engine::cloud::DeviceTokenStore {
  public:
    std::string Get(const std::string& email) override;
    void Set(const std::string& email, const std::string& token) override;

    static std::string KeyOf(const std::string& email);
};
