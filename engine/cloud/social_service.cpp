/*
 * Holds the local player loaded from a settings file and answers sign-in calls from it.
 */
#include "engine/cloud/social_service.h"

#include <utility>

#include "engine/cloud/provider_identities.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {

bool SocialService::LoadLocalUser(const std::filesystem::path& file, std::string* error) {
    std::optional<nlohmann::json> json = ReadJsonFile(file, error);
    if (!json) {
        return false;
    }
    // A missing id falls back to null, which is no string either, so both cases end here with the
    // former player kept.
    if (!json->is_object() || !json->value("id", nlohmann::json()).is_string()) {
        *error = file.string() + " holds no local player with an id";
        return false;
    }
    user_ = SocialUser{json->value("userName", ""), json->value("id", ""),
                       json->value("underage", false)};
    // A file without "platform" keeps the current name.
    platform = json->value("platform", platform);
    return true;
}

TaskPtr SocialService::Authenticate() {
    // The exchange stands first so that the switch is used up even when there is no player.
    if (std::exchange(fail_next_, false) || !user_) {
        return CallTask::Failed("NotAuthenticated", "the local player is not signed in");
    }
    return CallTask::Finished(ResultReply(
        {{"userName", user_->userName}, {"id", user_->id}, {"underage", user_->underage}}));
}

}  // namespace engine::cloud
