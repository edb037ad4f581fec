#include "engine/cloud/auth.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

Auth::Auth(std::shared_ptr<Transport> transport) : transport_(std::move(transport)) {}

TaskPtr Auth::Send(const std::string& op, nlohmann::json body, bool needs_user) {
    pending_.Poll();
    if (needs_user && session_->token.empty()) {
        return CallTask::Failed(errc::kNoSignedInUser, "sign in first");
    }
    const bool signs_in = op.rfind("signIn", 0) == 0 || op == "createUser";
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
    std::string token;
    if (auto it = reply.find("token"); it != reply.end()) {
        if (it->is_string()) {
            token = it->get<std::string>();
        }
        reply.erase(it);
    }
    auto user = reply.find("user");
    if (user == reply.end()) {
        return;
    }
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
    return Send("signInWithPassword", {{"email", email}, {"password", password}}, false);
}

TaskPtr Auth::SignInWithCredential(const Credential& credential) {
    return Send("signInWithCredential", {{"credential", ToJson(credential)}}, false);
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
    if (session_->token.empty()) {
        task = CallTask::Finished(ResultReply(nlohmann::json::object()));
    } else {
        task = transport_->Send(
            WireRequest{"auth/signOut", nlohmann::json::object(), session_->token});
        pending_.Keep(task);
    }
    session_->token.clear();
    session_->user.reset();
    return task;
}

const User* Auth::CurrentUser() {
    pending_.Poll();
    return session_->user ? &*session_->user : nullptr;
}

const std::string& Auth::SessionToken() {
    pending_.Poll();
    return session_->token;
}

}  // namespace engine::cloud
