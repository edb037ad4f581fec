#pragma once
// A record on its way to the database, taken as its JSON value at the moment of the call.
// Any described record converts to it implicitly, so callers write
// `db->ObjToGS(record, ...)` whatever the record's type; the database layer never needs to
// know the record classes of the subsystems above it, and a write that completes later
// still sends the record as it was when it was handed over.
#include "engine/json/json.h"

#include <boost/describe.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <utility>

// A record type the JSON utility can write (plain struct described with Boost.Describe).
template <typename T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

class DbObject {
  public:
    DbObject() = default;
    template <DescribedRecord T>
    DbObject(const T& record) : json_(engine::json::ToJsonValue(record)) {}  // NOLINT: implicit
    // An object already in JSON form (payloads built by hand).
    explicit DbObject(nlohmann::ordered_json value) : json_(std::move(value)) {}

    const nlohmann::ordered_json& Json() const { return json_; }
    // Compact JSON text, as the cloud functions receive it. Text that is not valid UTF-8
    // is written with replacement characters rather than failing the write.
    std::string Text() const {
        return json_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

  private:
    nlohmann::ordered_json json_;
};
