#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/errors.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

Json InsertOBJARR(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    const std::string collection = CollectionArg(payload);
    const std::string field = TextArg(payload, "FIELDNAME");
    if (SplitPath(field, "FIELDNAME").size() != 1) {
        throw CloudError(errc::kInvalidArgument, "FIELDNAME must name one field");
    }
    Json data = JsonArg(payload, "DATA");
    if (data.is_null()) {
        return {{"operationResult", "nothing to append in " + collection}};
    }
    Json items = Json::array();
    if (data.is_array()) {
        items = std::move(data);
    } else if (data.is_object() && data.contains(field) && data[field].is_array()) {
        items = std::move(data[field]);
    } else {
        items.push_back(std::move(data));
    }

    // A list field of the player's document from before the lists were kept one document
    // per save is still refused when it is not a list.
    if (auto doc = context.documents.Get(collection, context.uid); doc && doc->body.is_object()) {
        if (auto it = doc->body.find(field); it != doc->body.end() && !it->is_array()) {
            throw CloudError(errc::kInvalidArgument, field + " is not a list");
        }
    }
    // One document per call: a player who saves for years never grows one document to the
    // size limit. The player's documents of the collection, in order, are the whole list.
    for (Json& item : items) {
        StampIdentity(item, context);
    }
    const std::size_t count = items.size();
    Json body = {{field, std::move(items)}};
    StampOwner(body, collection, context.uid);
    CheckSize(body);
    const std::string id = NewDocumentId();
    context.documents.Put(collection, id, context.uid, body);
    return {{"operationResult",
             "appended " + std::to_string(count) + " to " + collection + "/" + id + "." + field}};
}

}  // namespace server
