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

    Json body = Json::object();
    if (auto doc = context.documents.Get(collection, context.uid); doc && doc->body.is_object()) {
        body = doc->body;
    }
    Json& list = body[field];
    if (list.is_null()) {
        list = Json::array();
    }
    if (!list.is_array()) {
        throw CloudError(errc::kInvalidArgument, field + " is not a list");
    }
    for (Json& item : items) {
        StampIdentity(item, context);
        list.push_back(std::move(item));
    }
    CheckSize(body);
    context.documents.Put(collection, context.uid, context.uid, body);
    return {{"operationResult", "appended " + std::to_string(items.size()) + " to " + collection +
                                    "/" + context.uid + "." + field}};
}

}  // namespace server
