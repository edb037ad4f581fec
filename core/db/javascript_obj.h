#pragma once
// A search or update document for the database: named values (text, float, bool; dates
// as text) kept in the order they were added. The database layer turns it into a query
// filter or a partial update, or writes it out as one flat JSON object.
#include "engine/core/clock.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>
#include <vector>

class JavaScriptOBJ {
  public:
    using Value = std::variant<std::string, float, bool>;
    using Entries = std::vector<std::pair<std::string, Value>>;

    // An empty document; with a key, its first entry is that key with the text value.
    explicit JavaScriptOBJ(const std::string& SrchKey = "", const std::string& SrchValue = "");

    // Each add does nothing for an empty key. Keys are unique: adding a key again replaces
    // its value where it stands.
    void AddGSScrhDocStr(const std::string& SrchKey, const std::string& SrchValue);
    void AddGSScrhDocfloat(const std::string& SrchKey, float SrchValue);
    void AddGSScrhDocBool(const std::string& SrchKey, bool SrchValue);
    // The date as text in the common date form of stored records ("yyyy-MM-ddTHH:mm:ssZ",
    // local time, the "Z" a literal letter).
    void AddGSScrhDocDate(const std::string& SrchKey, engine::Clock::time_point SrchValue);

    // The entries when there is at least one; null otherwise.
    const Entries* ReturnSrchObj() const { return SrchDoc.empty() ? nullptr : &SrchDoc; }
    bool IsEmpty() const { return SrchDoc.empty(); }

    // The document as compact JSON text: texts quoted (and escaped, so a quote or backslash
    // in a value cannot change the query), floats as bare numbers (whole ones without a
    // fraction), booleans as true/false. An empty document gives "", never "{}": callers
    // must not send it as a payload (see ReturnJsonValue).
    std::string ReturnJson() const;
    // The same as a JSON value for building payloads: null for an empty document.
    nlohmann::ordered_json ReturnJsonValue() const;

  private:
    void Add(const std::string& key, Value value);
    Entries SrchDoc;
};
