#pragma once
// The payload maps of the game's cloud functions, built in one place so that every write
// sends the same keys: "SaveJSONDoc" {COLLNAME, PATH, DATA, INSERT (0 or 1), SRCH, COLLINDEX,
// MERGE}, "IncrementDocumentValues" {COLLNAME, DATA}, "InsertOBJARR" {COLLNAME, DATA,
// FIELDNAME}, the deletions and the reads. A key/value map that is empty is sent as null.
#include "core/db/javascript_obj.h"

#include <nlohmann/json.hpp>

#include <string>

namespace cloud_payloads {

nlohmann::json SaveJSONDoc(const std::string& collection, const std::string& path,
                           nlohmann::json data, bool insert, nlohmann::json search,
                           const std::string& index, bool merge);
// {key: value} when the key is not empty, else null.
nlohmann::json SearchPair(const std::string& key, const std::string& value);
// A document's map, null for none or an empty one.
nlohmann::json Map(const JavaScriptOBJ* doc);

nlohmann::json IncrementDocumentValues(const std::string& collection, const std::string& json);
nlohmann::json InsertOBJARR(const std::string& json);
nlohmann::json DeleteDocsFromCollection(const std::string& collection, const std::string& key,
                                        const std::string& value);
nlohmann::json DeleteUserFromCollection(const std::string& collection);
nlohmann::json AdminDeleteUserFromCollectionUID(const std::string& uid);
nlohmann::json GETJSONDOCS(const std::string& collection, const std::string& sortField,
                           int maxRecords, const JavaScriptOBJ* search);
nlohmann::json GetUserLevelStates(const std::string& uid);
nlohmann::json GetGameSettings31(const std::string& loginDataJson, const std::string& psToken);

// What a read hands on from its reply: the text form of "Results", else the whole reply's
// JSON, and "" when the reply carries no data.
std::string ResultsText(const nlohmann::json& reply);

}  // namespace cloud_payloads
