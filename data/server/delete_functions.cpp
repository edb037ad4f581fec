/*
 * Deletes documents by field value, by calling player or by account, and replies with the number
 * removed. Each function checks the caller before it reads the payload, and finishes its checks
 * before the first deletion. Only deletions the store confirms are counted.
 */
#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/errors.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

namespace {

// Three documents and "from Logs" give "deleted 3 documents from Logs".
Json Deleted(std::size_t count, const std::string& where) {
    return {{"operationResult", "deleted " + std::to_string(count) + " documents " + where}};
}

}  // namespace

Json DeleteDocsFromCollection(const CallContext& context, const Json& payload) {
    RequireAdmin(context);
    const std::string collection = CollectionArg(payload);
    const std::vector<std::string> key = SplitPath(TextArg(payload, "KEY"), "KEY");
    const std::string value = TextArg(payload, "VALUE");
    std::size_t count = 0;
    for (const auto& doc : context.documents.List(collection)) {
        const Json* field = FindAt(doc.body, key);
        // A document that lacks the field is kept, whatever VALUE is; only an empty key matches
        // without looking at a field.
        if (key.empty() || (field && EqualsText(*field, value))) {
            count += context.documents.Delete(collection, doc.id) ? 1 : 0;
        }
    }
    return Deleted(count, "from " + collection);
}

Json DeleteUserFromCollection(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    const std::string collection = CollectionArg(payload);
    std::size_t count = 0;
    // The owner is the session's uid, so the payload can choose the collection but not the player.
    for (const auto& doc : context.documents.ListOwned(context.uid, collection)) {
        count += context.documents.Delete(collection, doc.id) ? 1 : 0;
    }
    return Deleted(count, "of the player from " + collection);
}

Json AdminDeleteUserFromCollectionUID(const CallContext& context, const Json& payload) {
    RequireAdmin(context);
    const std::string uid = TextArg(payload, "UID");
    if (uid.empty()) {
        throw CloudError(errc::kInvalidArgument, "UID names no account");
    }
    // Compared before anything is deleted, so a refusal leaves the administrator's documents in
    // place.
    if (uid == context.uid) {
        throw CloudError(errc::kInvalidArgument,
                         "an administrator cannot delete its own account this way");
    }
    std::size_t count = 0;
    for (const auto& doc : context.documents.ListOwned(uid)) {
        count += context.documents.Delete(doc.collection, doc.id) ? 1 : 0;
    }
    // The account goes last: if a document deletion throws, the account still exists and the call
    // can be repeated. A uid without an account is not an error, so documents left under it can
    // still be cleared.
    const bool had_account = context.accounts.Delete(uid);
    Json reply = Deleted(count, "of " + uid);
    reply["operationResult"] = reply["operationResult"].get<std::string>() +
                               (had_account ? " and the account" : "; there was no such account");
    return reply;
}

}  // namespace server
