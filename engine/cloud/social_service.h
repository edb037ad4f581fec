#pragma once
// The platform's social service (the local player's sign-in to the device's games
// platform), standing in for the platform: no outside service can be reached, so the local
// player is fed by a test or a settings file. Authenticate() is done at once.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/cloud/call_task.h"

namespace engine::cloud {

struct SocialUser {
    std::string userName;
    std::string id;
    bool underage = false;
};

class SocialService {
  public:
    // The platform's own name, as the dialogs show it.
    std::string platform = "Local";

    void SetLocalUser(const SocialUser& user) { user_ = user; }
    // Reads {"userName", "id", "underage", "platform"} from a JSON file; false, with the
    // reason, when the file cannot be read.
    bool LoadLocalUser(const std::filesystem::path& file, std::string* error);
    // The next authentication fails (a test switch).
    void FailNext() { fail_next_ = true; }

    // Reply {"userName", "id", "underage"}; "NotAuthenticated" without a local player.
    TaskPtr Authenticate();

  private:
    std::optional<SocialUser> user_;
    bool fail_next_ = false;
};

}  // namespace engine::cloud
