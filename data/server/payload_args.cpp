/*
 * Reads typed arguments out of a call's JSON payload and checks who is calling. A reader returns a
 * usable value or throws kInvalidArgument with the key's name, so callers need no type checks of
 * their own. An absent key is no error for the basic readers: it gives "", the fallback or null.
 * CollectionArg builds on TextArg and MapArg on JsonArg, adding their own limits.
 */
#include "data/server/payload_args.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/cloud/errors.h"
#include "engine/cloud/wire.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

namespace {

// [[noreturn]] lets FlagArg and IntArg end in this call without a return value. Key "DATA" with
// "is not JSON" reads "DATA is not JSON".
[[noreturn]] void Bad(const char* key, const std::string& what) {
    throw CloudError(errc::kInvalidArgument, std::string(key) + " " + what);
}

}  // namespace

// Absent, null and "" all come back as "", so a caller that needs the text has to test for empty.
std::string TextArg(const nlohmann::json& payload, const char* key) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        Bad(key, "must be a text");
    }
    return it->get<std::string>();
}

bool FlagArg(const nlohmann::json& payload, const char* key, bool fallback) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) {
        return fallback;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    // Any integer but 0 is true, so 2 and -1 are too; the text "true" and the float 1.0 are
    // refused.
    if (it->is_number_integer()) {
        return it->get<std::int64_t>() != 0;
    }
    Bad(key, "must be true/false or 0/1");
}

std::int64_t IntArg(const nlohmann::json& payload, const char* key, std::int64_t fallback) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) {
        return fallback;
    }
    // Must come before the is_number_integer test, which is also true for unsigned values and
    // would skip the range check.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            Bad(key, "is out of range");
        }
        return static_cast<std::int64_t>(it->get<std::uint64_t>());
    }
    if (it->is_number_integer()) {
        return it->get<std::int64_t>();
    }
    if (it->is_number_float()) {
        // 2^63 itself is out of range: the cast of anything at or past it is undefined.
        const double value = it->get<double>();
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0)) {
            Bad(key, "is out of range");
        }
        return static_cast<std::int64_t>(value);
    }
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        // At most 18 digits, so the largest text, 999999999999999999, is below INT64_MAX and stoll
        // cannot overflow. "007" gives 7; "-5" and "" fall through to the error.
        if (!text.empty() && text.size() < 19 &&
            std::all_of(text.begin(), text.end(),
                        [](unsigned char c) { return std::isdigit(c); })) {
            return std::stoll(text);
        }
    }
    Bad(key, "must be a whole number");
}

// Accepts a value sent directly or as JSON text: {"a":1} and the text of it give the same object.
// The text "null" gives the same result as an absent key.
nlohmann::json JsonArg(const nlohmann::json& payload, const char* key) {
    auto it = payload.find(key);
    if (it == payload.end()) {
        return nullptr;
    }
    if (!it->is_string()) {
        return *it;
    }
    std::optional<nlohmann::json> parsed = engine::cloud::ParseJson(it->get<std::string>());
    if (!parsed) {
        Bad(key, "is not JSON");
    }
    return *parsed;
}

// Null passes through, leaving the caller to decide what a missing map means.
nlohmann::json MapArg(const nlohmann::json& payload, const char* key) {
    nlohmann::json value = JsonArg(payload, key);
    if (!value.is_null() && !value.is_object()) {
        Bad(key, "must be a key/value map");
    }
    return value;
}

// Unlike a document id, the name may hold no dots or spaces, and a missing one is an error.
std::string CollectionArg(const nlohmann::json& payload, const char* key) {
    std::string name = TextArg(payload, key);
    bool ok = !name.empty() && name.size() <= 100 &&
              std::all_of(name.begin(), name.end(),
                          [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    if (!ok) {
        Bad(key, "must name a collection (letters, digits, _ and -)");
    }
    return name;
}

void RequireSignedIn(const engine::cloud::CallContext& context) {
    if (context.uid.empty()) {
        throw CloudError(errc::kUnauthenticated, "sign in first");
    }
}

void RequireAdmin(const engine::cloud::CallContext& context) {
    // Comes first so that a caller without a uid gets kUnauthenticated, not kPermissionDenied.
    RequireSignedIn(context);
    if (!context.is_admin) {
        throw CloudError(errc::kPermissionDenied, "this needs an administrator account");
    }
}

}  // namespace server
