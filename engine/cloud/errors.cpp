/*
 * Maps error codes to HTTP statuses by comparing their text; a code without a branch of its own,
 * such as WrongPassword or InvalidArgument, falls through to 400.
 */
#include "engine/cloud/errors.h"

namespace engine::cloud {

int HttpStatusFor(const std::string& code) {
    if (code == errc::kNotFound) {
        return 404;
    }
    if (code == errc::kUnauthenticated || code == errc::kInvalidUserToken ||
        code == errc::kNoSignedInUser) {
        return 401;
    }
    if (code == errc::kPermissionDenied) {
        return 403;
    }
    if (code == errc::kTooManyRequests || code == errc::kResourceExhausted) {
        return 429;
    }
    if (code == errc::kInternal) {
        return 500;
    }
    if (code == errc::kUnavailable) {
        return 503;
    }
    return 400;
}

}  // namespace engine::cloud
