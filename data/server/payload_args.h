#pragma once
// Reading the game's payload maps and checking the caller, as every cloud function does:
// wrong kinds of values and callers without the right are refused with CloudError
// (InvalidArgument, Unauthenticated, PermissionDenied), which the caller receives as the
// call's error.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "engine/cloud/function_registry.h"

namespace server {

// A text value; "" when the key is missing or null.
std::string TextArg(const nlohmann::json& payload, const char* key);
// A bool, also from 0/1 (the game sends INSERT as an integer); `fallback` when missing.
bool FlagArg(const nlohmann::json& payload, const char* key, bool fallback);
// An integer, also from a text of digits; `fallback` when missing or null.
std::int64_t IntArg(const nlohmann::json& payload, const char* key, std::int64_t fallback);
// A JSON value given either as a value or as JSON text (the game sends both forms); null
// when missing. A text that is not JSON is refused.
nlohmann::json JsonArg(const nlohmann::json& payload, const char* key);
// A key/value map or null (given as a map or as JSON text); anything else is refused.
nlohmann::json MapArg(const nlohmann::json& payload, const char* key);

// A collection name from a payload: 1 to 100 letters, digits, "_" or "-".
std::string CollectionArg(const nlohmann::json& payload, const char* key = "COLLNAME");

void RequireSignedIn(const engine::cloud::CallContext& context);
void RequireAdmin(const engine::cloud::CallContext& context);

}  // namespace server
