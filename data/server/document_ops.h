#pragma once
// What the cloud functions do to documents: dotted paths into a body ("States." + a level
// code), deep merges, search maps, the caller's identity in new records, and which
// documents a caller may see. All in C++ over nlohmann JSON; the store only keeps bodies.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/cloud/document_store.h"
#include "engine/cloud/function_registry.h"

namespace server {

// A dotted path split into its fields; empty for "". Each field is 1 to 128 letters,
// digits or any of "_- +:@#", so a level code passes and nothing structural does; any other
// path is refused (InvalidArgument, naming `what`).
std::vector<std::string> SplitPath(const std::string& path, const char* what);
// A document id given by a caller (COLLINDEX): a path field that may also hold dots.
void CheckDocumentId(const std::string& id, const char* what);

// Fields of a player's own document that give rights (setup access opens the developer
// tools): only an administrator grants them, and no player write may raise them.
bool IsAccessField(const std::string& collection, const std::string& field);

// Objects are merged key by key, all the way down; any other value (arrays and null too)
// replaces what was there.
void DeepMerge(nlohmann::json& target, const nlohmann::json& source);
// The value at a path, or nothing. An empty path is the root itself.
const nlohmann::json* FindAt(const nlohmann::json& root, const std::vector<std::string>& path);
// Puts `value` at the path, making the objects on the way (a non-object on the way is
// replaced by one). With `merge`, an object meeting an object there is merged into it.
void SetAt(nlohmann::json& root, const std::vector<std::string>& path, nlohmann::json value,
           bool merge);

// Numbers compare by value (1 equals 1.0); other values by equality.
bool ValueEquals(const nlohmann::json& a, const nlohmann::json& b);
// True when every key (a dotted path) of `search` holds an equal value in `body`.
bool Matches(const nlohmann::json& body, const nlohmann::json& search);
// A field compared with a text from the game: texts as they are, numbers and booleans by
// their JSON form ("8" equals 8, "true" equals true).
bool EqualsText(const nlohmann::json& field, const std::string& text);

// Records carry the placeholders "NFS" (UID) and "NGS" (PlayerID): the server puts in the
// caller's uid and e-mail (the uid when it has none). Real values are left alone.
void StampIdentity(nlohmann::json& record, const engine::cloud::CallContext& context);

// A player's document of totals ("UserData"), settings ("UserSettings") or found differences
// ("TrackerStats"), whose records hold their owner's "UID" but which the game writes without
// it: the owner's id is put there (in place of none, "" or "NFS"), so a search by "UID"
// finds it. Other collections and documents without an owner are left as they are.
void StampOwner(nlohmann::json& body, const std::string& collection, const std::string& owner);

std::string NewDocumentId();
// Refuses a body over 1 MiB of JSON.
void CheckSize(const nlohmann::json& body);

// The documents of a collection the caller may read: all of them for an administrator,
// otherwise the caller's own.
std::vector<engine::cloud::StoredDocument> VisibleDocuments(
    const engine::cloud::CallContext& context, const std::string& collection);

}  // namespace server
