#pragma once
// A record on its way to the database, taken as its JSON value at the moment of the call.
// Any described record converts to it implicitly, so callers write
// `db->ObjToGS(record, ...)` whatever the record's type; the database layer never needs to
// know the record classes of the subsystems above it, and a write that completes later
// still sends the record as it was when it was handed over. The value is shared and never
// changed, so copies are cheap; the JSON library stays out of this header, which most of
// the game includes.
#include "engine/json/to_json.h"

#include <boost/describe.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <type_traits>

// A record type the JSON utility can write (plain struct described with Boost.Describe).
template <typename T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

class DbObject {
  public:
    DbObject();  // null
    template <DescribedRecord T>
    DbObject(const T& record)
        : json_(engine::json::ToSharedJsonValue(record)) {}  // NOLINT: implicit
    // An object already in JSON form (payloads built by hand).
    explicit DbObject(nlohmann::ordered_json value);

    const nlohmann::ordered_json& Json() const;
    // Compact JSON text, as the cloud functions receive it. Text that is not valid UTF-8
    // is written with replacement characters rather than failing the write.
    std::string Text() const;

  private:
    std::shared_ptr<const nlohmann::ordered_json> json_;
};
