/*
 * Reads the optional "Http" section over the limits' current values. Apply hands each key to
 * Seconds or Count, which both leave the range check and the error text to Positive. A missing
 * section or key is no error and keeps the value already there.
 */
#include "engine/cloud/http_limits.h"

#include <cmath>

namespace engine::cloud {
namespace {

// A number above 0 and at most `most` under `key`, or false with the reason.
bool Positive(const nlohmann::json& section, const char* key, double most, double* out,
              std::string* error) {
    auto it = section.find(key);
    // Returns true without touching `out`, so the callers' starting 0 comes back and tells them
    // that the key is absent.
    if (it == section.end()) {
        return true;
    }
    // A value that is not a number becomes 0 and so fails the range check below, with the same
    // message.
    const double value = it->is_number() ? it->get<double>() : 0.0;
    if (!std::isfinite(value) || value <= 0.0 || value > most) {
        *error = std::string("Http.") + key + " must be a number above 0 (at most " +
                 std::to_string(static_cast<long long>(most)) + ")";
        return false;
    }
    *out = value;
    return true;
}

// The longest time taken is a day, 86400 seconds. Rounding up keeps a tiny value from becoming no
// time at all: 0.0001 seconds gives 1 ms, while 1.5 gives 1500 ms.
bool Seconds(const nlohmann::json& section, const char* key, std::chrono::milliseconds* out,
             std::string* error) {
    double seconds = 0;
    if (!Positive(section, key, 24 * 3600, &seconds, error)) {
        return false;
    }
    if (seconds > 0) {
        *out = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
    }
    return true;
}

bool Count(const nlohmann::json& section, const char* key, double most, std::size_t* out,
           std::string* error) {
    double count = 0;
    if (!Positive(section, key, most, &count, error)) {
        return false;
    }
    // Positive refuses 0, so a 0 here can only mean a missing key, and the default stays.
    if (count > 0) {
        *out = static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

bool HttpLimits::Apply(const nlohmann::json& config, std::string* error) {
    auto it = config.find("Http");
    if (it == config.end()) {
        return true;
    }
    if (!it->is_object()) {
        *error = "Http must be a JSON object";
        return false;
    }
    const nlohmann::json& s = *it;
    // The chain stops at the first bad value, so `error` names that key. Fields earlier in this
    // order already hold their new values when it returns false.
    return Seconds(s, "IdleSeconds", &idle_time, error) &&
           Seconds(s, "HeadSeconds", &head_time, error) &&
           Seconds(s, "BodySeconds", &body_time, error) &&
           Seconds(s, "WriteSeconds", &write_time, error) &&
           Count(s, "MaxHeadBytes", 1 << 20, &max_head_bytes, error) &&
           Count(s, "MaxHeaders", 10'000, &max_headers, error) &&
           Count(s, "MaxBodyBytes", 1 << 30, &max_body_bytes, error) &&
           Count(s, "MaxConnectionsPerAddress", 1 << 20, &max_connections_per_address, error) &&
           Count(s, "MaxConnections", 1 << 20, &max_connections, error) &&
           Count(s, "Workers", 1024, &workers, error);
}

}  // namespace engine::cloud
