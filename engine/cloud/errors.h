#pragma once
// Error codes of the cloud platform. Every failure that reaches a caller is a short code
// (compared by the game, e.g. "UserNotFound") plus a message for people. Inside the backend
// a failure is thrown as CloudError and turned into an error reply at its boundary, so no
// exception ever crosses into game code.
#include <stdexcept>
#include <string>

namespace engine::cloud {

namespace errc {
// Accounts.
inline constexpr const char* kInvalidEmail = "InvalidEmail";
inline constexpr const char* kMissingEmail = "MissingEmail";
inline constexpr const char* kMissingPassword = "MissingPassword";
inline constexpr const char* kWeakPassword = "WeakPassword";
inline constexpr const char* kUserNotFound = "UserNotFound";
inline constexpr const char* kWrongPassword = "WrongPassword";
inline constexpr const char* kEmailAlreadyInUse = "EmailAlreadyInUse";
inline constexpr const char* kInvalidCredential = "InvalidCredential";
inline constexpr const char* kCredentialAlreadyInUse = "CredentialAlreadyInUse";
inline constexpr const char* kAccountExistsWithDifferentCredential =
    "AccountExistsWithDifferentCredential";
inline constexpr const char* kProviderAlreadyLinked = "ProviderAlreadyLinked";
inline constexpr const char* kNoSuchProvider = "NoSuchProvider";
inline constexpr const char* kNoSignedInUser = "NoSignedInUser";
inline constexpr const char* kInvalidUserToken = "InvalidUserToken";
// Too many failed sign-ins (for the account, from the address or the device), or too many
// new accounts, reports or connections from one address.
inline constexpr const char* kTooManyRequests = "TooManyRequests";
// The Google picker was closed, or a silent Google sign-in has no earlier choice to reuse.
inline constexpr const char* kCancelled = "Cancelled";
inline constexpr const char* kSignInRequired = "SignInRequired";
// Calls.
inline constexpr const char* kNotFound = "NotFound";
inline constexpr const char* kInvalidArgument = "InvalidArgument";
inline constexpr const char* kUnauthenticated = "Unauthenticated";
inline constexpr const char* kPermissionDenied = "PermissionDenied";
// A quota of what one player may keep is used up.
inline constexpr const char* kResourceExhausted = "ResourceExhausted";
inline constexpr const char* kInternal = "Internal";
// The transport could not deliver the call or its answer (server down, bad reply).
inline constexpr const char* kUnavailable = "Unavailable";
}  // namespace errc

class CloudError : public std::runtime_error {
  public:
    CloudError(std::string code, const std::string& message)
        : std::runtime_error(message), code_(std::move(code)) {}
    const std::string& code() const { return code_; }

  private:
    std::string code_;
};

// The HTTP status the server answers an error code with (the body carries the code itself).
int HttpStatusFor(const std::string& code);

}  // namespace engine::cloud
