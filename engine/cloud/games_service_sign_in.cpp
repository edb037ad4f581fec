/*
 * Answers each request at once with a finished task, built from the next answer set for it or else
 * from the picked identity. The set answer is taken first, so a forced failure, empty reply or
 * cancel wins even when a player is signed in.
 */
#include "engine/cloud/games_service_sign_in.h"

#include "engine/cloud/errors.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {

TaskPtr GamesServiceSignIn::RequestServerCode() {
    const NextAnswer next = TakeNext();
    if (next == NextAnswer::Fail) {
        return CallTask::Failed(failCode(), "the games-service sign-in failed");
    }
    // This counts as a success: the task is Ok() but its reply has no "serverCode" key.
    if (next == NextAnswer::Empty) {
        return CallTask::Finished(ResultReply({{"playerId", ""}, {"displayName", ""}}));
    }
    if (next == NextAnswer::Cancel) {
        return CallTask::Failed(errc::kCancelled, "the games-service sign-in was cancelled");
    }
    const GamesServiceIdentity* player = Pick();
    if (!player) {
        return CallTask::Failed(errc::kSignInRequired,
                                "nobody is signed in to the games service on this device");
    }
    return CallTask::Finished(ResultReply({{"serverCode", player->server_code},
                                           {"playerId", player->player_id},
                                           {"displayName", player->display_name}}));
}

}  // namespace engine::cloud
