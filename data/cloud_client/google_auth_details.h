#pragma once
// What the authentication knows of the signed-in account, condensed after every sign-in,
// link and unlink: the sign-in service decides by its provider flags, the menus read
// HasGoogle, and the record is saved into the player's "GoogleAuthDetails" document.
#include "core/db/database_ids.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One provider linked to the account.
struct GoogleProviderDetails {
    std::string DisplayName;
    std::string Email;
    std::string ProviderId;
    std::string UserId;
};
BOOST_DESCRIBE_STRUCT(GoogleProviderDetails, (), (DisplayName, Email, ProviderId, UserId))

// Texts that are "none" until filled are written as null.
struct GoogleAuthDetails : DataBaseIDs {
    // Not filled by the game.
    std::uint64_t CreationTimestamp = 0;
    std::uint64_t LastSignInTimestamp = 0;
    std::optional<std::string> UserName;
    std::optional<std::string> infoProviderId;

    bool IsAnonymous = false;
    bool IsEmailVerified = false;
    std::optional<std::string> PhoneNumber;
    std::optional<std::string> DisplayName;
    std::optional<std::string> Email;
    std::optional<std::string> PhotoUrl;
    std::optional<std::string> ProviderId;
    std::optional<std::string> UserId;
    // The login type (LoginTypeEnum) by name and number; -1 when none was given.
    std::string LoginTypeStr;
    int LoginType = -1;
    // A password provider whose address is not this device's account.
    bool HasEmail = false;
    bool HasGoogle = false;
    bool HasGooglePlayGames = false;  // not filled by the game
    bool HasFacebook = false;
    // A password provider with this device's account address.
    bool HasDevice = false;
    // Every linked provider; absent when the account lists none.
    std::optional<std::vector<GoogleProviderDetails>> ProviderData;

    // Into the player's "GoogleAuthDetails" document, replacing it, when the settings allow
    // (SaveGoogleAuthDetail).
    void SaveToDB() const;
};
BOOST_DESCRIBE_STRUCT(GoogleAuthDetails, (DataBaseIDs),
                      (CreationTimestamp, LastSignInTimestamp, UserName, infoProviderId,
                       IsAnonymous, IsEmailVerified, PhoneNumber, DisplayName, Email, PhotoUrl,
                       ProviderId, UserId, LoginTypeStr, LoginType, HasEmail, HasGoogle,
                       HasGooglePlayGames, HasFacebook, HasDevice, ProviderData))

// A player's records of the collection, as the data explorer reads them.
struct GoogleAuthDetailsData {
    std::vector<GoogleAuthDetails> Results;
};
BOOST_DESCRIBE_STRUCT(GoogleAuthDetailsData, (), (Results))
