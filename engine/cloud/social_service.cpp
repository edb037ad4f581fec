#include "engine/cloud/social_service.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/cloud/wire.h"

namespace engine::cloud {

bool SocialService::LoadLocalUser(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<nlohmann::json> json = ParseJson(text.str());
    if (!json || !json->is_object() || !json->value("id", nlohmann::json()).is_string()) {
        *error = file.string() + " holds no local player with an id";
        return false;
    }
    user_ = SocialUser{json->value("userName", ""), json->value("id", ""),
                       json->value("underage", false)};
    platform = json->value("platform", platform);
    return true;
}

TaskPtr SocialService::Authenticate() {
    if (std::exchange(fail_next_, false) || !user_) {
        return CallTask::Failed("NotAuthenticated", "the local player is not signed in");
    }
    return CallTask::Finished(ResultReply(
        {{"userName", user_->userName}, {"id", user_->id}, {"underage", user_->underage}}));
}

}  // namespace engine::cloud
