/*
 * Builds the JSON maps sent with the cloud function calls and turns a read's reply back into text.
 * The builders keep no state between calls, so they can be used in any order. GETJSONDOCS passes
 * its search document through Map, which converts it from the key-ordered JSON type, while the
 * other builders place their arguments under fixed keys. ResultsText works in the opposite
 * direction and leaves the choice between raw text and JSON to TextForm.
 */
#include "data/cloud_client/cloud_payloads.h"

#include "core/db/db_collections.h"

namespace cloud_payloads {

namespace {

// The detour through text bridges two distinct JSON types. With the replace handler, invalid UTF-8
// becomes U+FFFD; the default handler would throw.
nlohmann::json FromOrdered(const nlohmann::ordered_json& value) {
    // The payload map keeps its own key order; the values are the same.
    return nlohmann::json::parse(
        value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::string TextForm(const nlohmann::json& value) {
    // dump() would put quotes around a string and escape its content, so strings bypass it. The
    // number 5 becomes the text 5.
    if (value.is_string())
        return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

nlohmann::json SaveJSONDoc(const std::string& collection, const std::string& path,
                           nlohmann::json data, bool insert, nlohmann::json search,
                           const std::string& index, bool merge) {
    return {{"COLLNAME", collection},
            {"PATH", path},
            {"DATA", std::move(data)},
            {"INSERT", insert ? 1 : 0},
            {"SRCH", std::move(search)},
            {"COLLINDEX", index},
            {"MERGE", merge}};
}

nlohmann::json SearchPair(const std::string& key, const std::string& value) {
    if (key.empty())
        return nullptr;
    // A string followed by a value makes nlohmann build an object here, not an array: key "UID"
    // and value "7" give {"UID": "7"}.
    return {{key, value}};
}

nlohmann::json Map(const JavaScriptOBJ* doc) {
    if (!doc)
        return nullptr;
    return FromOrdered(doc->ReturnJsonValue());
}

nlohmann::json IncrementDocumentValues(const std::string& collection, const std::string& json) {
    // DATA carries the JSON as one string, unlike SaveJSONDoc, where it is a nested value.
    return {{"COLLNAME", collection}, {"DATA", json}};
}

nlohmann::json InsertOBJARR(const std::string& json) {
    return {{"COLLNAME", DbCollections::TrackerStats},
            {"DATA", json},
            {"FIELDNAME", "TrackerFoundEventsArr"}};
}

nlohmann::json DeleteDocsFromCollection(const std::string& collection, const std::string& key,
                                        const std::string& value) {
    return {{"COLLNAME", collection}, {"KEY", key}, {"VALUE", value}};
}

nlohmann::json DeleteUserFromCollection(const std::string& collection) {
    return {{"COLLNAME", collection}};
}

nlohmann::json AdminDeleteUserFromCollectionUID(const std::string& uid) {
    return {{"UID", uid}};
}

nlohmann::json GETJSONDOCS(const std::string& collection, const std::string& sortField,
                           int maxRecords, const JavaScriptOBJ* search) {
    return {{"COLLNAME", collection},
            {"SORTFLD", sortField},
            {"MAXRECS", maxRecords},
            {"SKIPRECS", 0},
            {"SRCHDATA", Map(search)}};
}

nlohmann::json GetUserLevelStates(const std::string& uid) {
    return {{"UID", uid}};
}

nlohmann::json GetGameSettings31(const std::string& loginDataJson, const std::string& psToken) {
    return {{"DET", loginDataJson}, {"PS", psToken}};
}

std::string ResultsText(const nlohmann::json& reply) {
    // An empty array is not caught here and comes back as "[]".
    if (reply.is_null() || (reply.is_object() && reply.empty()))
        return "";
    if (reply.is_object())
        if (auto it = reply.find("Results"); it != reply.end())
            return TextForm(*it);
    return TextForm(reply);
}

}  // namespace cloud_payloads
