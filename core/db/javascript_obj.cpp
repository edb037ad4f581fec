#include "core/db/javascript_obj.h"

#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"

#include <cmath>
#include <cstdint>

namespace {

// A float as JSON: a whole number as an integer (20, not 20.0), anything else as the
// float's shortest text; NaN and infinities as 0, as the JSON utility writes them.
nlohmann::ordered_json FloatValue(float value) {
    constexpr float kTwo63 = 9223372036854775808.0f;
    if (std::isfinite(value) && std::trunc(value) == value && value > -kTwo63 && value < kTwo63)
        return static_cast<std::int64_t>(value);
    return engine::json::ToJsonValue(value);
}

}  // namespace

JavaScriptOBJ::JavaScriptOBJ(const std::string& SrchKey, const std::string& SrchValue) {
    AddGSScrhDocStr(SrchKey, SrchValue);
}

void JavaScriptOBJ::Add(const std::string& key, Value value) {
    if (key.empty())
        return;
    for (auto& entry : SrchDoc) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    SrchDoc.emplace_back(key, std::move(value));
}

void JavaScriptOBJ::AddGSScrhDocStr(const std::string& SrchKey, const std::string& SrchValue) {
    Add(SrchKey, SrchValue);
}

void JavaScriptOBJ::AddGSScrhDocfloat(const std::string& SrchKey, float SrchValue) {
    Add(SrchKey, SrchValue);
}

void JavaScriptOBJ::AddGSScrhDocBool(const std::string& SrchKey, bool SrchValue) {
    Add(SrchKey, SrchValue);
}

void JavaScriptOBJ::AddGSScrhDocDate(const std::string& SrchKey,
                                     engine::Clock::time_point SrchValue) {
    Add(SrchKey, ZRF::X::DateToString(SrchValue));
}

nlohmann::ordered_json JavaScriptOBJ::ReturnJsonValue() const {
    if (SrchDoc.empty())
        return nullptr;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : SrchDoc) {
        if (const auto* text = std::get_if<std::string>(&value))
            out[key] = *text;
        else if (const auto* number = std::get_if<float>(&value))
            out[key] = FloatValue(*number);
        else
            out[key] = std::get<bool>(value);
    }
    return out;
}

std::string JavaScriptOBJ::ReturnJson() const {
    if (SrchDoc.empty())
        return "";
    // Invalid UTF-8 in a text is replaced rather than thrown on: the text stays valid JSON.
    return ReturnJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
