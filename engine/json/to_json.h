#pragma once
// Writing a described record as JSON text, without the JSON library in the caller's
// includes (reading and JSON values are in "engine/json/json.h", which includes this).
#include "engine/json/value_builder.h"
#include "engine/json/write.h"

#include <memory>
#include <string>

namespace engine::json {

// Compact text by default; pretty text is indented by four spaces.
template <typename T>
std::string ToJson(const T& obj, bool pretty = false) {
    detail::ValueBuilder builder;
    detail::WriteValue(obj, builder);
    return builder.Text(pretty);
}

// The record as a JSON value that holders keep and share without including the JSON
// library (it is never changed after this).
template <typename T>
std::shared_ptr<const nlohmann::ordered_json> ToSharedJsonValue(const T& obj) {
    detail::ValueBuilder builder;
    detail::WriteValue(obj, builder);
    return builder.TakeShared();
}

}  // namespace engine::json
