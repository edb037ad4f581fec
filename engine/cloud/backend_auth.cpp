// The auth routes of the backend: "auth/<operation>" with a JSON body, answered with the
// account ({"user": ...}) and, for the sign-ins, the new session's token ({"token": ...}).
#include <algorithm>
#include <cctype>

#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/secrets.h"

namespace engine::cloud {
namespace {

std::string EmailKey(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

std::string Text(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> OptionalText(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        throw CloudError(errc::kInvalidArgument, std::string(key) + " must be a text");
    }
    return it->get<std::string>();
}

// With the device's new token after a password sign-in or account creation ("" for none).
WireReply SignedIn(const SignInResult& result, const std::string& device_token = "") {
    nlohmann::json reply{{"user", ToJson(result.user)}, {"token", result.token}};
    if (!device_token.empty()) {
        reply["deviceToken"] = device_token;
    }
    return ResultReply(std::move(reply));
}

WireReply Account(const User& user) {
    return ResultReply({{"user", ToJson(user)}});
}

}  // namespace

WireReply Backend::PasswordSignIn(const std::string& email, const std::string& password,
                                  const std::string& device_token, const WireRequest& request) {
    CheckEmail(email);
    if (password.empty()) {
        throw CloudError(errc::kMissingPassword, "a password is needed");
    }
    // UserNotFound and WrongPassword stay distinct answers (the game creates its device
    // account on the first); the limits on failures are what stop guessing.
    const std::string account_key = EmailKey(email);
    const std::string client_key = request.client;
    bool known_device = false;
    if (!device_token.empty()) {
        std::lock_guard lock(mutex_);
        std::optional<std::string> uid = accounts_.UidByEmail(email);
        known_device = uid && known_devices_.Knows(*uid, device_token);
    }
    const std::string device_key = known_device ? TokenDigest(device_token) : std::string();

    // Each limit lets the attempt through and counts it in one step; an attempt refused by
    // a later limit gives back what the earlier ones counted.
    struct Reserved {
        AttemptLimiter* limiter;
        std::string key;
    };
    std::vector<Reserved> reserved;
    auto refund = [&] {
        for (const Reserved& r : reserved) {
            r.limiter->Refund(r.key);
        }
        reserved.clear();
    };
    auto reserve = [&](AttemptLimiter& limiter, const std::string& key) {
        const auto wait = limiter.Reserve(key);
        if (wait.count() > 0) {
            refund();
            throw CloudError(errc::kTooManyRequests,
                             "too many failed sign-ins; try again in " +
                                 std::to_string((wait.count() + 999) / 1000) + " s");
        }
        reserved.push_back({&limiter, key});
    };
    // A device that has signed in here before is held only by its own failures, so guesses
    // at the account or from its address do not keep the owner out.
    if (known_device) {
        reserve(*device_failures_, device_key);
    } else {
        reserve(*account_failures_, account_key);
        if (!client_key.empty()) {
            reserve(*client_failures_, client_key);
        }
    }
    StoredPassword stored;
    bool right = false;
    try {
        {
            std::lock_guard lock(mutex_);
            stored = accounts_.PasswordOf(email);
        }
        right = Hashing([&] { return VerifyPassword(password, stored.hash); });
    } catch (const CloudError& e) {
        if (e.code() != errc::kUserNotFound) {
            refund();  // the check never ran
        }
        throw;
    } catch (...) {
        refund();
        throw;
    }
    if (!right) {
        throw CloudError(errc::kWrongPassword, "the password is wrong");
    }
    // The right password: the account's count starts again; the address's keeps what
    // others did there, less this attempt.
    account_failures_->Clear(account_key);
    if (known_device) {
        device_failures_->Clear(device_key);
    } else if (!client_key.empty()) {
        client_failures_->Refund(client_key);
    }
    std::lock_guard lock(mutex_);
    SignInResult result;
    std::string new_device_token;
    store_->sql().Atomically([&] {
        // Only while the password checked is still the account's: a change made meanwhile
        // (on this server or another) must not be outlived by a session of the old one.
        result = accounts_.StartSessionWithPassword(stored.uid, stored.hash);
        new_device_token = known_devices_.Issue(stored.uid, known_device ? device_token : "");
    });
    return SignedIn(result, new_device_token);
}

User Backend::WithOtherSessionsEnded(const std::string& uid, const std::string& token,
                                     const std::function<User()>& change) {
    // One transaction: a change that commits has ended the sessions, even across a crash.
    User user;
    store_->sql().Atomically([&] {
        user = change();
        accounts_.EndOtherSessions(uid, token);
    });
    return user;
}

WireReply Backend::AuthOperation(const std::string& op, const WireRequest& request) {
    const nlohmann::json& body = request.body;
    if (op == "createUser") {
        const std::string email = Text(body, "email");
        const std::string password = Text(body, "password");
        CheckEmail(email);
        CheckNewPassword(password);
        ChargeNewAccount(request);
        {
            std::lock_guard lock(mutex_);
            if (accounts_.UidByEmail(email)) {
                throw CloudError(errc::kEmailAlreadyInUse,
                                 "the e-mail address is already in use by another account");
            }
        }
        NewPassword hashed = Hashing([&] { return accounts_.PreparePassword(password); });
        std::lock_guard lock(mutex_);
        SignInResult result;
        std::string device_token;
        store_->sql().Atomically([&] {
            result = accounts_.CreateWithEmail(email, hashed, Text(body, "displayName"));
            device_token = known_devices_.Issue(result.user.uid, "");
        });
        return SignedIn(result, device_token);
    }
    if (op == "signInWithPassword") {
        return PasswordSignIn(Text(body, "email"), Text(body, "password"),
                              Text(body, "deviceToken"), request);
    }
    if (op == "signInWithCredential") {
        Credential credential =
            CredentialFromJson(body.value("credential", nlohmann::json::object()));
        if (credential.provider_id == kPasswordProvider) {
            return PasswordSignIn(credential.email, credential.password, Text(body, "deviceToken"),
                                  request);
        }
        std::lock_guard lock(mutex_);
        return SignedIn(accounts_.SignInWithCredential(credential));
    }
    if (op == "signInAnonymously") {
        ChargeNewAccount(request);
        std::lock_guard lock(mutex_);
        return SignedIn(accounts_.SignInAnonymously());
    }
    if (op == "signOut") {
        std::lock_guard lock(mutex_);
        if (!request.token.empty()) {
            accounts_.EndSession(request.token);
        }
        return ResultReply(nlohmann::json::object());
    }

    // The rest act on the signed-in account.
    std::string uid;
    {
        std::lock_guard lock(mutex_);
        uid = Caller(request, errc::kInvalidUserToken);
    }
    if (uid.empty()) {
        throw CloudError(errc::kNoSignedInUser, "sign in first");
    }
    if (op == "link") {
        Credential credential =
            CredentialFromJson(body.value("credential", nlohmann::json::object()));
        std::optional<NewPassword> hashed;
        if (credential.provider_id == kPasswordProvider) {
            CheckEmail(credential.email);
            hashed = Hashing([&] { return accounts_.PreparePassword(credential.password); });
        }
        std::lock_guard lock(mutex_);
        return Account(accounts_.Link(uid, credential, hashed ? &*hashed : nullptr));
    }
    if (op == "updatePassword") {
        NewPassword hashed =
            Hashing([&] { return accounts_.PreparePassword(Text(body, "password")); });
        std::lock_guard lock(mutex_);
        return Account(WithOtherSessionsEnded(
            uid, request.token, [&] { return accounts_.UpdatePassword(uid, hashed); }));
    }
    std::lock_guard lock(mutex_);
    if (op == "getUser") {
        std::optional<User> user = accounts_.Find(uid);
        if (!user) {
            throw CloudError(errc::kUserNotFound, "the account no longer exists");
        }
        return Account(*user);
    }
    if (op == "unlink") {
        // A removed way in must not leave sessions it opened (someone else's, perhaps).
        return Account(WithOtherSessionsEnded(
            uid, request.token, [&] { return accounts_.Unlink(uid, Text(body, "providerId")); }));
    }
    if (op == "updateEmail") {
        return Account(WithOtherSessionsEnded(
            uid, request.token, [&] { return accounts_.UpdateEmail(uid, Text(body, "email")); }));
    }
    if (op == "updateProfile") {
        return Account(accounts_.UpdateProfile(uid, OptionalText(body, "displayName"),
                                               OptionalText(body, "photoUrl")));
    }
    throw CloudError(errc::kNotFound, "no such auth operation");
}

}  // namespace engine::cloud
