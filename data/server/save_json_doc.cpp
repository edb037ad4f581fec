#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/errors.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

namespace {

// The document a write goes to.
struct Target {
    std::string id;
    std::string owner;
    Json body = Json::object();
    bool exists = false;
};

Target ChooseTarget(const CallContext& context, const std::string& collection,
                    const Json& payload) {
    Target target;
    const std::string index = TextArg(payload, "COLLINDEX");
    if (!index.empty()) {
        CheckDocumentId(index, "COLLINDEX");
        if (index != context.uid && !context.is_admin) {
            throw CloudError(errc::kPermissionDenied,
                             "writing a named document needs an administrator account");
        }
        target.id = index;
        if (auto doc = context.documents.Get(collection, index)) {
            target.owner = doc->owner;
            target.body = doc->body;
            target.exists = true;
        } else {
            target.owner = context.accounts.Find(index) ? index : "";
        }
        return target;
    }
    if (FlagArg(payload, "INSERT", false)) {
        target.id = NewDocumentId();
        target.owner = context.uid;
        return target;
    }
    const Json search = MapArg(payload, "SRCH");
    if (search.is_object() && !search.empty()) {
        // The caller's searches take turns (servers sharing a database included), so two
        // saves of one search make one document; the match is read again under its own
        // hold, so a merge made meanwhile is kept.
        context.documents.Lock(collection, "search " + context.uid);
        for (auto& doc : VisibleDocuments(context, collection)) {
            if (Matches(doc.body, search)) {
                target.id = doc.id;
                target.owner = doc.owner;
                target.body = doc.body;
                if (auto fresh = context.documents.Get(collection, doc.id)) {
                    target.owner = fresh->owner;
                    target.body = fresh->body;
                }
                target.exists = true;
                return target;
            }
        }
        target.id = NewDocumentId();
        target.owner = context.uid;
        for (auto it = search.begin(); it != search.end(); ++it) {
            SetAt(target.body, SplitPath(it.key(), "a SRCH key"), *it, false);
        }
        return target;
    }
    target.id = context.uid;
    target.owner = context.uid;
    if (auto doc = context.documents.Get(collection, context.uid)) {
        target.body = doc->body;
        target.exists = true;
    }
    return target;
}

// Setup access opens the developer tools: only an administrator grants it. A player's own
// write keeps what was stored, and may only take it away.
void KeepSetupAccess(const CallContext& context, const std::string& collection, bool had,
                     Json& body) {
    if (context.is_admin || !IsAccessField(collection, "AllowSetupAccess") || had)
        return;
    if (auto it = body.find("AllowSetupAccess"); it != body.end() && *it != false)
        *it = false;
}

bool HasSetupAccess(const Json& body) {
    const auto it = body.find("AllowSetupAccess");
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

Json SaveJSONDoc(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    const std::string collection = CollectionArg(payload);
    const std::vector<std::string> path = SplitPath(TextArg(payload, "PATH"), "PATH");
    Json data = JsonArg(payload, "DATA");
    const bool merge = FlagArg(payload, "MERGE", true);
    if (data.is_null()) {
        return {{"operationResult", "nothing to save in " + collection}};
    }
    if (path.empty() && !data.is_object()) {
        throw CloudError(errc::kInvalidArgument, "DATA for a whole document must be a map");
    }
    StampIdentity(data, context);

    Target target = ChooseTarget(context, collection, payload);
    if (!target.body.is_object()) {
        target.body = Json::object();
    }
    const bool hadSetupAccess = HasSetupAccess(target.body);
    if (path.empty()) {
        if (merge) {
            DeepMerge(target.body, data);
        } else {
            target.body = std::move(data);
        }
    } else {
        SetAt(target.body, path, std::move(data), merge);
    }
    KeepSetupAccess(context, collection, hadSetupAccess, target.body);
    StampOwner(target.body, collection, target.owner);
    CheckSize(target.body);
    context.documents.Put(collection, target.id, target.owner, target.body);
    return {{"operationResult",
             std::string(target.exists ? "updated " : "created ") + collection + "/" + target.id},
            {"DocId", target.id}};
}

}  // namespace server
