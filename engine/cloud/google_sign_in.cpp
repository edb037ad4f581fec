/*
 * Answers a sign-in with a finished task, from the next set answer, the remembered identity or a
 * new pick. An interactive success stores the identity in last_, which a later silent sign-in
 * replies with until SignOut clears it.
 */
#include "engine/cloud/google_sign_in.h"

#include "engine/cloud/errors.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {
namespace {

WireReply IdentityReply(const GoogleIdentity& g) {
    return ResultReply({{"idToken", g.id_token},
                        {"email", g.email},
                        {"displayName", g.display_name},
                        {"photoUrl", g.photo_url}});
}

}  // namespace

TaskPtr GoogleSignIn::SignIn(bool silent) {
    const NextAnswer next = TakeNext();
    if (next == NextAnswer::Fail) {
        return CallTask::Failed(failCode(), "the Google sign-in failed");
    }
    if (next == NextAnswer::Empty) {
        return CallTask::Finished(ResultReply({{"email", ""}, {"displayName", ""}}));
    }
    // Checked before Cancel, so a cancel does not stop a silent sign-in, though the set answer has
    // been taken by then.
    if (silent) {
        if (!last_) {
            return CallTask::Failed(errc::kSignInRequired, "no earlier Google sign-in");
        }
        return CallTask::Finished(IdentityReply(*last_));
    }
    if (next == NextAnswer::Cancel) {
        return CallTask::Failed(errc::kCancelled, "the Google sign-in was cancelled");
    }
    const GoogleIdentity* pick = Pick();
    if (!pick) {
        return CallTask::Failed(errc::kCancelled, "no Google account to choose");
    }
    // Kept as a copy, and only on success: a cancelled or failed sign-in leaves the earlier choice
    // in place.
    last_ = *pick;
    return CallTask::Finished(IdentityReply(*pick));
}

}  // namespace engine::cloud
