/*
 * Turns the game's account operations into requests under "auth/" routes and keeps the session
 * that results. The operations build a body and pass it to Send; SignOut talks to the transport
 * itself. When a task sent by Send finishes, its hook calls TakeIn, which strips the tokens from
 * the reply and updates the session. CurrentUser and SessionToken poll the pending tasks first, so
 * they reflect finished answers. The hooks hold the session weakly and do nothing once the Auth is
 * gone.
 */
#include "engine/cloud/auth.h"

#include "engine/cloud/errors.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine::cloud {
namespace {

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
    // 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class MemoryDeviceTokens : public DeviceTokenStore {
  public:
    std::string Get(const std::string& email) override {
        auto it = tokens_.find(Lower(email));
        return it == tokens_.end() ? std::string() : it->second;
    }
    void Set(const std::string& email, const std::string& token) override {
        tokens_[Lower(email)] = token;
    }

  private:
    std::map<std::string, std::string> tokens_;
};

}  // namespace

Auth::Auth(std::shared_ptr<Transport> transport) : transport_(std::move(transport)) {
    SetDeviceTokenStore(nullptr);
}

void Auth::SetDeviceTokenStore(std::shared_ptr<DeviceTokenStore> store) {
    // A null store gives a new, empty one in memory; tokens held by the previous store are not
    // carried over.
    session_->devices = store ? std::move(store) : std::make_shared<MemoryDeviceTokens>();
}

nlohmann::json Auth::WithDeviceToken(nlohmann::json body, const std::string& email) {
    if (std::string token = email.empty() ? "" : session_->devices->Get(email); !token.empty()) {
        body["deviceToken"] = std::move(token);
    }
    return body;
}

TaskPtr Auth::Send(const std::string& op, nlohmann::json body, bool needs_user) {
    pending_.Poll();
    if (needs_user && session_->token.empty()) {
        return CallTask::Failed(errc::kNoSignedInUser, "sign in first");
    }
    // rfind from position 0 is a prefix test, so "signInAnonymously" matches and "link" does not.
    // A new sign-in operation must keep the prefix, or TakeIn will not take its session.
    const bool signs_in = op.rfind("signIn", 0) == 0 || op == "createUser";
    // A copy, because the session may hold another token by the time the answer arrives; TakeIn
    // compares the two.
    std::string token = session_->token;
    TaskPtr task = transport_->Send(WireRequest{"auth/" + op, std::move(body), token});
    std::weak_ptr<Session> session = session_;
    task->OnDone([session, signs_in, token](CallTask& done) {
        if (auto s = session.lock()) {
            TakeIn(*s, done, signs_in, token);
        }
    });
    pending_.Keep(task);
    return task;
}

void Auth::TakeIn(Session& session, CallTask& task, bool signs_in, const std::string& token_sent) {
    if (!task.Ok()) {
        return;
    }
    nlohmann::json& reply = task.MutableReply();
    // Removes the key even when its value is not a string, and gives "" in that case.
    auto take = [&reply](const char* key) {
        std::string value;
        if (auto it = reply.find(key); it != reply.end()) {
            if (it->is_string()) {
                value = it->get<std::string>();
            }
            reply.erase(it);
        }
        return value;
    };
    // Both tokens are taken out before the return below, so a reply without a user does not expose
    // them either.
    std::string token = take("token");
    const std::string device_token = take("deviceToken");
    auto user = reply.find("user");
    if (user == reply.end()) {
        return;
    }
    if (signs_in && !device_token.empty() && session.devices) {
        // The address comes from the reply, so the token is filed under the one the account has on
        // the backend. An account without an address stores nothing.
        const std::string email = user->value("email", std::string());
        if (!email.empty()) {
            session.devices->Set(email, device_token);
        }
    }
    // A sign-in replaces whatever session there was. Other answers count only while the token is
    // the one they were sent with: a Reload that returns after a sign-out is ignored.
    if (signs_in) {
        session.token = std::move(token);
        session.user = UserFromJson(*user);
    } else if (!session.token.empty() && session.token == token_sent) {
        // Still the same session: the answer is the current user's new state.
        session.user = UserFromJson(*user);
    }
}

TaskPtr Auth::CreateUserWithEmail(const std::string& email, const std::string& password,
                                  const std::string& display_name) {
    return Send("createUser",
                {{"email", email}, {"password", password}, {"displayName", display_name}}, false);
}

TaskPtr Auth::SignInWithEmail(const std::string& email, const std::string& password) {
    return Send("signInWithPassword",
                WithDeviceToken({{"email", email}, {"password", password}}, email), false);
}

TaskPtr Auth::SignInWithCredential(const Credential& credential) {
    nlohmann::json body{{"credential", ToJson(credential)}};
    if (credential.provider_id == kPasswordProvider) {
        body = WithDeviceToken(std::move(body), credential.email);
    }
    return Send("signInWithCredential", std::move(body), false);
}

TaskPtr Auth::SignInAnonymously() {
    return Send("signInAnonymously", nlohmann::json::object(), false);
}

TaskPtr Auth::LinkWithCredential(const Credential& credential) {
    return Send("link", {{"credential", ToJson(credential)}}, true);
}

TaskPtr Auth::Unlink(const std::string& provider_id) {
    return Send("unlink", {{"providerId", provider_id}}, true);
}

TaskPtr Auth::UpdateEmail(const std::string& email) {
    return Send("updateEmail", {{"email", email}}, true);
}

TaskPtr Auth::UpdatePassword(const std::string& password) {
    return Send("updatePassword", {{"password", password}}, true);
}

TaskPtr Auth::UpdateProfile(const std::optional<std::string>& display_name,
                            const std::optional<std::string>& photo_url) {
    // An empty string is still sent, unlike nullopt, which leaves the key out of the body.
    nlohmann::json body = nlohmann::json::object();
    if (display_name) {
        body["displayName"] = *display_name;
    }
    if (photo_url) {
        body["photoUrl"] = *photo_url;
    }
    return Send("updateProfile", std::move(body), true);
}

TaskPtr Auth::Reload() {
    return Send("getUser", nlohmann::json::object(), true);
}

TaskPtr Auth::SignOut() {
    pending_.Poll();
    TaskPtr task;
    // Without a session there is nothing to end, so the caller gets a task that has already
    // finished.
    if (session_->token.empty()) {
        task = CallTask::Finished(ResultReply(nlohmann::json::object()));
    } else {
        task = transport_->Send(
            WireRequest{"auth/signOut", nlohmann::json::object(), session_->token});
        pending_.Keep(task);
    }
    // Cleared only after the request has its copy of the token. Answers still under way for the
    // old session's operations no longer match in TakeIn.
    session_->token.clear();
    session_->user.reset();
    return task;
}

const User* Auth::CurrentUser() {
    pending_.Poll();
    // The pointer leads into the session: it must not be kept across a SignOut or a later poll,
    // which can replace the user.
    return session_->user ? &*session_->user : nullptr;
}

const std::string& Auth::SessionToken() {
    pending_.Poll();
    return session_->token;
}

}  // namespace engine::cloud
