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

WireReply SignedIn(const SignInResult& result) {
    return ResultReply({{"user", ToJson(result.user)}, {"token", result.token}});
}

WireReply Account(const User& user) {
    return ResultReply({{"user", ToJson(user)}});
}

}  // namespace

WireReply Backend::PasswordSignIn(const std::string& email, const std::string& password,
                                  const WireRequest& request) {
    CheckEmail(email);
    if (password.empty()) {
        throw CloudError(errc::kMissingPassword, "a password is needed");
    }
    // UserNotFound and WrongPassword stay distinct answers (the game creates its device
    // account on the first); the limits on failures are what stop guessing.
    const std::string account_key = EmailKey(email);
    const std::string client_key = request.client;
    auto wait = std::max(
        account_failures_.Wait(account_key),
        client_key.empty() ? std::chrono::milliseconds(0) : client_failures_.Wait(client_key));
    if (wait.count() > 0) {
        throw CloudError(errc::kTooManyRequests, "too many failed sign-ins; try again in " +
                                                     std::to_string((wait.count() + 999) / 1000) +
                                                     " s");
    }
    auto failed = [&] {
        account_failures_.Failed(account_key);
        if (!client_key.empty()) {
            client_failures_.Failed(client_key);
        }
    };
    StoredPassword stored;
    try {
        std::lock_guard lock(mutex_);
        stored = accounts_.PasswordOf(email);
    } catch (const CloudError& e) {
        if (e.code() == errc::kUserNotFound) {
            failed();
        }
        throw;
    }
    if (!Hashing([&] { return VerifyPassword(password, stored.hash); })) {
        failed();
        throw CloudError(errc::kWrongPassword, "the password is wrong");
    }
    account_failures_.Succeeded(account_key);
    std::lock_guard lock(mutex_);
    SignInResult result;
    store_->sql().Atomically([&] { result = accounts_.StartSession(stored.uid); });
    return SignedIn(result);
}

WireReply Backend::AuthOperation(const std::string& op, const WireRequest& request) {
    const nlohmann::json& body = request.body;
    if (op == "createUser") {
        const std::string email = Text(body, "email");
        const std::string password = Text(body, "password");
        CheckEmail(email);
        CheckNewPassword(password);
        {
            std::lock_guard lock(mutex_);
            if (accounts_.UidByEmail(email)) {
                throw CloudError(errc::kEmailAlreadyInUse,
                                 "the e-mail address is already in use by another account");
            }
        }
        NewPassword hashed = Hashing([&] { return accounts_.PreparePassword(password); });
        std::lock_guard lock(mutex_);
        return SignedIn(accounts_.CreateWithEmail(email, hashed, Text(body, "displayName")));
    }
    if (op == "signInWithPassword") {
        return PasswordSignIn(Text(body, "email"), Text(body, "password"), request);
    }
    if (op == "signInWithCredential") {
        Credential credential =
            CredentialFromJson(body.value("credential", nlohmann::json::object()));
        if (credential.provider_id == kPasswordProvider) {
            return PasswordSignIn(credential.email, credential.password, request);
        }
        std::lock_guard lock(mutex_);
        return SignedIn(accounts_.SignInWithCredential(credential));
    }
    if (op == "signInAnonymously") {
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
        User user = accounts_.UpdatePassword(uid, hashed);
        accounts_.EndOtherSessions(uid, request.token);
        return Account(user);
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
        return Account(accounts_.Unlink(uid, Text(body, "providerId")));
    }
    if (op == "updateEmail") {
        User user = accounts_.UpdateEmail(uid, Text(body, "email"));
        accounts_.EndOtherSessions(uid, request.token);
        return Account(user);
    }
    if (op == "updateProfile") {
        return Account(accounts_.UpdateProfile(uid, OptionalText(body, "displayName"),
                                               OptionalText(body, "photoUrl")));
    }
    throw CloudError(errc::kNotFound, "no such auth operation");
}

}  // namespace engine::cloud
