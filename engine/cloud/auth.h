#pragma once
// The game's side of authentication: sign-in with e-mail and password, Google or
// anonymously, account creation, linking and unlinking of providers, e-mail, password and
// profile changes, sign-out, and the current user. Each operation is a task the main thread
// polls; a finished sign-in becomes the current user and its session identifies the caller
// to every later function call. Errors carry the codes of errors.h ("UserNotFound",
// "WrongPassword", "EmailAlreadyInUse", ...). Replies are {"user": {...}} (see user.h).
//
// Main thread only. The session token stays inside the client: it is taken out of replies
// and never logged. So does the device token that a password sign-in or account creation
// gives: it goes to the DeviceTokenStore, and the next password sign-in to that account
// sends it, which proves the device has signed in there before (the backend then does not
// hold it up for other people's failed guesses).
#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/call_task.h"
#include "engine/cloud/transport.h"
#include "engine/cloud/user.h"

namespace engine::cloud {

// Where the client keeps the device tokens of the accounts signed in on this device, by
// e-mail address (in any letter case). The default keeps them for the client's life; the
// game keeps them beside its stored logins.
class DeviceTokenStore {
  public:
    virtual ~DeviceTokenStore() = default;
    // "" when there is none.
    virtual std::string Get(const std::string& email) = 0;
    virtual void Set(const std::string& email, const std::string& token) = 0;
};

class Auth {
  public:
    explicit Auth(std::shared_ptr<Transport> transport);

    TaskPtr CreateUserWithEmail(const std::string& email, const std::string& password,
                                const std::string& display_name = "");
    TaskPtr SignInWithEmail(const std::string& email, const std::string& password);
    TaskPtr SignInWithCredential(const Credential& credential);
    TaskPtr SignInAnonymously();

    // These need a signed-in user (else they fail at once with "NoSignedInUser").
    TaskPtr LinkWithCredential(const Credential& credential);
    TaskPtr Unlink(const std::string& provider_id);
    TaskPtr UpdateEmail(const std::string& email);
    TaskPtr UpdatePassword(const std::string& password);
    // Fields given as nullopt stay as they are.
    TaskPtr UpdateProfile(const std::optional<std::string>& display_name,
                          const std::optional<std::string>& photo_url = std::nullopt);
    // Fetches the current user again.
    TaskPtr Reload();
    // Forgets the current user at once; the task ends the session on the backend (it is
    // kept running when dropped).
    TaskPtr SignOut();

    // The signed-in user, or nothing. Takes in any finished sign-in first.
    const User* CurrentUser();
    bool IsSignedIn() { return CurrentUser() != nullptr; }
    // For the other parts of the client: the session of the current user ("" when none).
    const std::string& SessionToken();
    // Where the device tokens are kept from now on (null: the default in memory).
    void SetDeviceTokenStore(std::shared_ptr<DeviceTokenStore> store);

  private:
    // Shared with the tasks' completion hooks, which may run after the Auth is gone.
    struct Session {
        std::string token;
        std::optional<User> user;
        std::shared_ptr<DeviceTokenStore> devices;
    };
    // A password sign-in's body with the device's token for `email`, when it has one.
    nlohmann::json WithDeviceToken(nlohmann::json body, const std::string& email);

    TaskPtr Send(const std::string& op, nlohmann::json body, bool needs_user);
    // Takes the outcome of a finished task into the session.
    static void TakeIn(Session& session, CallTask& task, bool signs_in,
                       const std::string& token_sent);

    std::shared_ptr<Transport> transport_;
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    TaskKeeper pending_;
};

}  // namespace engine::cloud
