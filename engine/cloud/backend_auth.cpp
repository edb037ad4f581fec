// The auth routes of the backend: "auth/<operation>" with a JSON body, answered with the
// account ({"user": ...}) and, for the sign-ins, the new session's token ({"token": ...}).
#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"

namespace engine::cloud {
namespace {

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

WireReply Backend::AuthOperation(const std::string& op, const WireRequest& request) {
    const nlohmann::json& body = request.body;
    if (op == "createUser") {
        return SignedIn(accounts_.CreateWithEmail(Text(body, "email"), Text(body, "password"),
                                                  Text(body, "displayName")));
    }
    if (op == "signInWithPassword") {
        return SignedIn(accounts_.SignInWithEmail(Text(body, "email"), Text(body, "password")));
    }
    if (op == "signInWithCredential") {
        return SignedIn(accounts_.SignInWithCredential(
            CredentialFromJson(body.value("credential", nlohmann::json::object()))));
    }
    if (op == "signInAnonymously") {
        return SignedIn(accounts_.SignInAnonymously());
    }
    if (op == "signOut") {
        if (!request.token.empty()) {
            accounts_.EndSession(request.token);
        }
        return ResultReply(nlohmann::json::object());
    }

    // The rest act on the signed-in account.
    std::string uid = Caller(request, errc::kInvalidUserToken);
    if (uid.empty()) {
        throw CloudError(errc::kNoSignedInUser, "sign in first");
    }
    if (op == "getUser") {
        std::optional<User> user = accounts_.Find(uid);
        if (!user) {
            throw CloudError(errc::kUserNotFound, "the account no longer exists");
        }
        return Account(*user);
    }
    if (op == "link") {
        return Account(accounts_.Link(
            uid, CredentialFromJson(body.value("credential", nlohmann::json::object()))));
    }
    if (op == "unlink") {
        return Account(accounts_.Unlink(uid, Text(body, "providerId")));
    }
    if (op == "updateEmail") {
        return Account(accounts_.UpdateEmail(uid, Text(body, "email")));
    }
    if (op == "updatePassword") {
        return Account(accounts_.UpdatePassword(uid, Text(body, "password")));
    }
    if (op == "updateProfile") {
        return Account(accounts_.UpdateProfile(uid, OptionalText(body, "displayName"),
                                               OptionalText(body, "photoUrl")));
    }
    throw CloudError(errc::kNotFound, "no such auth operation");
}

}  // namespace engine::cloud
