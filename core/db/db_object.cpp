/*
 * Both constructors here leave json_ pointing at a value, so Json and Text dereference it without
 * a test.
 */
#include "core/db/db_object.h"

#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace {
const std::shared_ptr<const nlohmann::ordered_json>& NullValue() {
    // Built once, on first use, and shared by default-constructed objects, which then need no
    // allocation.
    static const auto null = std::make_shared<const nlohmann::ordered_json>();
    return null;
}
}  // namespace

DbObject::DbObject() : json_(NullValue()) {}

DbObject::DbObject(nlohmann::ordered_json value)
    : json_(std::make_shared<const nlohmann::ordered_json>(std::move(value))) {}

const nlohmann::ordered_json& DbObject::Json() const {
    return *json_;
}

std::string DbObject::Text() const {
    return engine::json::detail::Dump(*json_, false);
}
