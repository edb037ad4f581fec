/*
 * Works on JSON document bodies through dotted paths, and decides which ids, owners and sizes a
 * stored document may have. A path is first split and checked by SplitPath; the resulting key list
 * then drives FindAt for reading or SetAt for writing, and Matches runs both steps for each search
 * key. Stamping and merging change the body passed in, so they come before the size check and the
 * store's Put. Input that breaks a rule ends in a CloudError. VisibleDocuments is the one function
 * here that reads the store.
 */
#include "data/server/document_ops.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/cloud/errors.h"
#include "engine/cloud/secrets.h"
#include "engine/cloud/wire.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

namespace {

constexpr std::size_t kMaxSegment = 128;
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// With the payload's own nesting bound, this keeps every stored body readable.
constexpr std::size_t kMaxPathParts = 64;

// The byte comes in as unsigned char because std::isalnum is undefined for the negative values a
// plain char can hold. The dot is left out of the set since it separates path parts.
bool IsSegmentChar(unsigned char c) {
    // strchr finds the terminator too: NUL must be refused on its own.
    return std::isalnum(c) || (c != '\0' && std::strchr("_- +:@#", c) != nullptr);
}

bool IsSegment(const std::string& s) {
    return !s.empty() && s.size() <= kMaxSegment &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return IsSegmentChar(c); });
}

}  // namespace

std::vector<std::string> SplitPath(const std::string& path, const char* what) {
    std::vector<std::string> parts;
    if (path.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = path.find('.', start);
        // For the last part `dot` is npos, which substr takes as "up to the end". "States.L1"
        // gives "States", then "L1"; "a..b" and "a." each give an empty part and are refused.
        std::string part = path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (!IsSegment(part)) {
            throw CloudError(errc::kInvalidArgument,
                             std::string(what) + " holds an empty or unusable field name");
        }
        parts.push_back(std::move(part));
        // Checked after the push: 64 parts pass and the 65th throws.
        if (parts.size() > kMaxPathParts) {
            throw CloudError(errc::kInvalidArgument, std::string(what) + " has too many parts");
        }
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// "v1.2" is one id here, though SplitPath would make two fields of it. "." and ".." are refused by
// name because the character test alone would let them through.
void CheckDocumentId(const std::string& id, const char* what) {
    bool ok = !id.empty() && id.size() <= kMaxSegment && id != "." && id != ".." &&
              std::all_of(id.begin(), id.end(),
                          [](unsigned char c) { return IsSegmentChar(c) || c == '.'; });
    if (!ok) {
        throw CloudError(errc::kInvalidArgument,
                         std::string(what) + " is not a usable document id");
    }
}

// Compares one whole field name, case included, so a dotted path has to be split before it is
// asked about.
bool IsAccessField(const std::string& collection, const std::string& field) {
    return collection == "UserSettings" && field == "AllowSetupAccess";
}

// Merging {"a":{"y":3},"b":null} into {"a":{"x":1},"b":2} gives {"a":{"x":1,"y":3},"b":null}: a
// null is stored, it does not remove the key.
void DeepMerge(nlohmann::json& target, const nlohmann::json& source) {
    if (!target.is_object() || !source.is_object()) {
        target = source;
        return;
    }
    for (auto it = source.begin(); it != source.end(); ++it) {
        auto existing = target.find(it.key());
        if (existing != target.end() && existing->is_object() && it->is_object()) {
            DeepMerge(*existing, *it);
        } else {
            target[it.key()] = *it;
        }
    }
}

// The result points into `root` and lasts only while that value is unchanged. A stored null gives
// a pointer to null, an absent key gives nullptr; lists are not indexed.
const nlohmann::json* FindAt(const nlohmann::json& root, const std::vector<std::string>& path) {
    const nlohmann::json* at = &root;
    for (const std::string& key : path) {
        if (!at->is_object()) {
            return nullptr;
        }
        auto it = at->find(key);
        if (it == at->end()) {
            return nullptr;
        }
        at = &*it;
    }
    return at;
}

void SetAt(nlohmann::json& root, const std::vector<std::string>& path, nlohmann::json value,
           bool merge) {
    nlohmann::json* at = &root;
    for (const std::string& key : path) {
        if (!at->is_object()) {
            *at = nlohmann::json::object();
        }
        // operator[] adds a missing key as null, which the next round turns into an object.
        // Setting 2 at States, L1 in {"States":5} gives {"States":{"L1":2}}.
        at = &(*at)[key];
    }
    if (merge && at->is_object() && value.is_object()) {
        DeepMerge(*at, value);
    } else {
        *at = std::move(value);
    }
}

bool ValueEquals(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        if (a.is_number_float() || b.is_number_float()) {
            return a.get<double>() == b.get<double>();
        }
        // An unsigned value may not fit in int64: 18446744073709551615 would convert to -1 and
        // equal a real -1. Their decimal texts differ, while 5 stored signed and 5 stored unsigned
        // both read "5".
        if (a.is_number_unsigned() || b.is_number_unsigned()) {
            return a.dump() == b.dump();
        }
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    }
    return a == b;
}

// A search that is empty or no object matches every body. A null in `search` needs a stored null,
// not a missing field. An unusable key throws instead of counting as a mismatch.
bool Matches(const nlohmann::json& body, const nlohmann::json& search) {
    if (!search.is_object()) {
        return true;
    }
    for (auto it = search.begin(); it != search.end(); ++it) {
        const nlohmann::json* field = FindAt(body, SplitPath(it.key(), "a search key"));
        if (!field || !ValueEquals(*field, *it)) {
            return false;
        }
    }
    return true;
}

bool EqualsText(const nlohmann::json& field, const std::string& text) {
    if (field.is_string()) {
        return field.get<std::string>() == text;
    }
    if (field.is_number() || field.is_boolean()) {
        // Text that does not parse is simply unequal, and "8.0" equals a stored 8 through
        // ValueEquals.
        std::optional<nlohmann::json> given = engine::cloud::ParseJson(text);
        return given && ValueEquals(field, *given);
    }
    return false;
}

// Looks at the record's top level only, so a list has to be stamped item by item, as InsertOBJARR
// does.
void StampIdentity(nlohmann::json& record, const engine::cloud::CallContext& context) {
    if (!record.is_object()) {
        return;
    }
    if (auto it = record.find("UID"); it != record.end() && *it == "NFS") {
        *it = context.uid;
    }
    if (auto it = record.find("PlayerID"); it != record.end() && *it == "NGS") {
        *it = context.email.empty() ? context.uid : context.email;
    }
}

void StampOwner(nlohmann::json& body, const std::string& collection, const std::string& owner) {
    // The player's documents whose records hold the owner's "UID" but that the game writes
    // without it: totals by increments, settings as flat fields, found differences as lists.
    // Every other record the game writes carries the "NFS" placeholder (StampIdentity).
    static const char* const kOwned[] = {"UserData", "UserSettings", "TrackerStats"};
    if (owner.empty() || !body.is_object() ||
        std::find(std::begin(kOwned), std::end(kOwned), collection) == std::end(kOwned)) {
        return;
    }
    auto it = body.find("UID");
    if (it == body.end() || *it == "NFS" || *it == "") {
        body["UID"] = owner;
    }
}

std::string NewDocumentId() {
    return engine::cloud::RandomId(20);
}

// Measures the serialized text in bytes: 1,048,576 pass, one more throws.
void CheckSize(const nlohmann::json& body) {
    if (engine::cloud::DumpJson(body).size() > kMaxBodyBytes) {
        throw CloudError(errc::kInvalidArgument, "the document would be larger than 1 MiB");
    }
}

// No sign-in check is made here: the uid goes to ListOwned as it is, so RequireSignedIn belongs
// before this call.
std::vector<engine::cloud::StoredDocument> VisibleDocuments(
    const engine::cloud::CallContext& context, const std::string& collection) {
    if (context.is_admin) {
        return context.documents.List(collection);
    }
    return context.documents.ListOwned(context.uid, collection);
}

}  // namespace server
