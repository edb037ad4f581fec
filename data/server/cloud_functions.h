#pragma once
// The game's nine cloud functions, as the backend runs them. Each takes the caller from its
// session (never from the payload), refuses callers that are not signed in
// ("Unauthenticated"), and answers a map. Replies the game reads as JSON ("Results" and the
// seven game-settings sections) are JSON texts. A refused call changes nothing.
//
// Documents: a player's own document in a collection has the player's uid as its id; a
// record written as new gets a random id; both are owned by the writer. Shared documents
// (menus, default settings) belong to no player. A non-administrator only ever reads or
// changes documents it owns.
#include <nlohmann/json.hpp>

#include "data/server/server_config.h"
#include "engine/cloud/function_registry.h"

namespace server {

using engine::cloud::CallContext;
using Json = nlohmann::json;

// "SaveJSONDoc" {COLLNAME, PATH, DATA, INSERT, SRCH, COLLINDEX, MERGE} -> {operationResult,
// DocId}. Writes DATA (a map, or the JSON text of any value; null saves nothing) into one
// document, chosen by the first that applies:
//   COLLINDEX  the document of that id. Needs an administrator unless it is the caller's
//              uid. A new one belongs to the account of that uid, else to nobody.
//   INSERT 1   a new document (logs: one per record).
//   SRCH       the first of the caller's documents (an administrator's: any) whose fields
//              equal every pair of the map; none: a new document that starts with them.
//   otherwise  the caller's own document.
// PATH "" writes the document itself: MERGE true merges DATA in (maps key by key, all the
// way down), false replaces the whole body. A PATH ("UC", "States.ABC-1") writes only the
// value at that dotted path, making maps on the way: merged into a map there with MERGE,
// else replacing it. "NFS"/"NGS" placeholders of DATA become the caller's uid and e-mail.
Json SaveJSONDoc(const CallContext& context, const Json& payload);

// "IncrementDocumentValues" {COLLNAME, DATA} -> {operationResult}. DATA is a flat map (or
// its JSON text) of numbers; each is added to the field of the same name in the caller's
// own document of the collection. A missing or non-numeric field counts as 0; whole
// numbers stay whole. A key with a dot, or a value that is not a number, refuses the call.
Json IncrementDocumentValues(const CallContext& context, const Json& payload);

// "InsertOBJARR" {COLLNAME, DATA, FIELDNAME} -> {operationResult}. Appends to the caller's
// list FIELDNAME: the elements of DATA when it is a list, or of DATA's own FIELDNAME list
// when it is a map holding one (the found-tracker event list), else DATA itself. Each call
// is a new document of the caller holding that part of the list, so the list is the
// caller's documents of the collection read in order, and no document grows with play.
// A FIELDNAME that the caller's own document holds as something other than a list
// refuses the call.
Json InsertOBJARR(const CallContext& context, const Json& payload);

// "DeleteDocsFromCollection" {COLLNAME, KEY, VALUE} -> {operationResult}. Administrators
// only. Deletes every document of the collection whose field KEY (a dotted path) equals
// VALUE (texts as they are, numbers and booleans by their JSON form); with KEY "" it
// empties the collection.
Json DeleteDocsFromCollection(const CallContext& context, const Json& payload);

// "DeleteUserFromCollection" {COLLNAME} -> {operationResult}. Deletes every document of the
// collection that the caller owns: its own document and its records.
Json DeleteUserFromCollection(const CallContext& context, const Json& payload);

// "AdminDeleteUserFromCollectionUID" {UID} -> {operationResult}. Administrators only.
// Deletes everything of the account UID: the documents it owns in every collection, then
// the account itself with its sign-in methods and sessions. An administrator cannot delete
// its own account this way.
Json AdminDeleteUserFromCollectionUID(const CallContext& context, const Json& payload);

// "GETJSONDOCS" {COLLNAME, SORTFLD, MAXRECS, SKIPRECS, SRCHDATA} -> {Results}. The
// collection's documents the caller may read (an administrator: all players'; anyone
// else: its own), keeping those whose fields equal every pair of SRCHDATA (keys may be
// dotted paths), sorted by the field SORTFLD (ascending; "-Field" descending; "" in the
// order written; documents without the field last; ties in the order written), then
// SKIPRECS skipped and at most MAXRECS kept (0 or less: all). Results is the JSON text of
// the list of document bodies, each with its id added as "DocId".
Json GETJSONDOCS(const CallContext& context, const Json& payload);

// "GetUserLevelStates" {UID} -> {Results}. The level states of player UID ("" = the
// caller): the JSON text of the map level code -> level state kept under "States" in its
// "LevelStates" document; "{}" when it has none. Another player's need an administrator.
Json GetUserLevelStates(const CallContext& context, const Json& payload);

// "GetGameSettings31" {DET, PS} -> the seven sections, each a JSON text. PS must equal the
// configured token, else "PermissionDenied" (DET, the device summary, is not used).
//   Menu          the "JSON" text of MenusBase31/<MenuTag> (the menu system); filled from
//                 the content folder's MenuFile while the document is missing
//   CSI           GameSettingsDefaults/<SettingsDoc> (its "JSON" text when it holds one,
//                 else the document); filled from SettingsFile while missing
//   UserData      the caller's UserData document
//   LevelStates   the "States" map of the caller's LevelStates document ("{}" when it
//                 has none)
//   UserSettings  the caller's UserSettings document, else UserSettingsDefaults/
//                 <UserSettingsDefaultsDoc>
//   LoginResponse, FileLocations   from the configuration (a RootDir naming this
//                 machine's content folder only for a caller in the same process)
// A section whose document is missing is "null", which the game reads as its defaults.
Json GetGameSettings31(const CallContext& context, const Json& payload, const ServerConfig& config);

}  // namespace server
