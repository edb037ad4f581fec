#include "engine/cloud/google_sign_in.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/cloud/errors.h"

namespace engine::cloud {
namespace {

WireReply IdentityReply(const GoogleIdentity& g) {
    return ResultReply({{"idToken", g.id_token},
                        {"email", g.email},
                        {"displayName", g.display_name},
                        {"photoUrl", g.photo_url}});
}

}  // namespace

void GoogleSignIn::AddIdentity(const GoogleIdentity& identity) {
    identities_.push_back(identity);
}

bool GoogleSignIn::LoadIdentities(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<nlohmann::json> json = ParseJson(text.str());
    if (json && json->is_object() && json->contains("GoogleIdentities")) {
        json = (*json)["GoogleIdentities"];
    }
    if (!json || !json->is_array()) {
        *error = file.string() + " holds no list of Google identities";
        return false;
    }
    for (const nlohmann::json& entry : *json) {
        GoogleIdentity identity = GoogleIdentityFromJson(entry);
        if (!identity.id_token.empty()) {
            identities_.push_back(std::move(identity));
        }
    }
    return true;
}

void GoogleSignIn::Choose(const std::string& email) {
    chosen_email_ = email;
}

TaskPtr GoogleSignIn::SignIn(bool silent) {
    const NextAnswer next = std::exchange(next_, NextAnswer::Normal);
    if (next == NextAnswer::Fail) {
        return CallTask::Failed(fail_code_, "the Google sign-in failed");
    }
    if (next == NextAnswer::Empty) {
        return CallTask::Finished(ResultReply({{"email", ""}, {"displayName", ""}}));
    }
    if (silent) {
        if (!last_) {
            return CallTask::Failed(errc::kSignInRequired, "no earlier Google sign-in");
        }
        return CallTask::Finished(IdentityReply(*last_));
    }
    if (next == NextAnswer::Cancel) {
        return CallTask::Failed(errc::kCancelled, "the Google sign-in was cancelled");
    }
    const GoogleIdentity* pick = nullptr;
    for (const GoogleIdentity& identity : identities_) {
        if (chosen_email_.empty() || identity.email == chosen_email_) {
            pick = &identity;
            break;
        }
    }
    if (!pick) {
        return CallTask::Failed(errc::kCancelled, "no Google account to choose");
    }
    last_ = *pick;
    return CallTask::Finished(IdentityReply(*pick));
}

}  // namespace engine::cloud
