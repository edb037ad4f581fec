/*
 * Keeps one credential per account: Get and Set both build its name with KeyOf, so an address
 * typed in another ASCII case still reaches the same token.
 */
#include "data/cloud_client/stored_device_tokens.h"

#include <algorithm>
#include <cctype>

#include "engine/core/credentials.h"
#include "engine/core/log.h"

std::string StoredDeviceTokens::KeyOf(const std::string& email) {
    std::string key = email;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key + "-DeviceToken";
}

std::string StoredDeviceTokens::Get(const std::string& email) {
    // An account with no stored token gives an empty string, not an error.
    return engine::Credentials::Get(KeyOf(email)).value_or("");
}

void StoredDeviceTokens::Set(const std::string& email, const std::string& token) {
    // Without it the next sign-in is only held up like any new device's.
    if (!engine::Credentials::Set(KeyOf(email), token))
        engine::Log::Warning("The device token of a login could not be stored");
}
