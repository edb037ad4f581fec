/*
 * Adds a map of numbers to the caller's own document in a collection, all or nothing. Every DATA
 * entry is checked before the stored document is read, the sums are made in a copy, and a single
 * Put at the end stores them, so an exception on the way leaves the stored document as it was.
 */
#include <cmath>
#include <cstdint>

#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/errors.h"

namespace server {

using engine::cloud::CloudError;
namespace errc = engine::cloud::errc;

// With {"coins":5} stored, DATA {"coins":3,"time":1.5} gives {"coins":8,"time":1.5}.
Json IncrementDocumentValues(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    const std::string collection = CollectionArg(payload);
    const Json data = JsonArg(payload, "DATA");
    // A missing DATA arrives as null. Returning here also avoids creating a document for an empty
    // call.
    if (data.is_null() || (data.is_object() && data.empty())) {
        return {{"operationResult", "nothing to add in " + collection}};
    }
    if (!data.is_object()) {
        throw CloudError(errc::kInvalidArgument, "DATA must be a map of numbers");
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        // "a.b" splits into two parts and "" into none, so both fail the test for exactly one.
        if (SplitPath(it.key(), "a DATA key").size() != 1 || !it->is_number()) {
            throw CloudError(errc::kInvalidArgument, "DATA must map plain field names to numbers");
        }
        // An increment can only raise a right (false counts as 0, so + 1 grants it).
        if (IsAccessField(collection, it.key())) {
            throw CloudError(errc::kPermissionDenied, it.key() + " cannot be incremented");
        }
        // The sums below read integers as int64, which this bound makes exact.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX) {
            throw CloudError(errc::kInvalidArgument, "DATA " + it.key() + " is out of range");
        }
    }
    // Stays an empty object when there is no document yet, or its body is no object.
    Json body = Json::object();
    if (auto doc = context.documents.Get(collection, context.uid); doc && doc->body.is_object()) {
        body = doc->body;
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        Json& field = body[it.key()];
        const Json& add = *it;
        // Covers a new key, which operator[] has just added as null, and any stored text or
        // boolean: these count as 0 and are replaced by the sum.
        if (!field.is_number()) {
            field = 0;
        }
        if (field.is_number_unsigned() && field.get<std::uint64_t>() > INT64_MAX) {
            throw CloudError(errc::kInvalidArgument, "the stored " + it.key() + " is out of range");
        }
        // A sum that does not fit refuses the whole call, so no value is changed to
        // something the caller did not ask for (a wrapped integer, an infinity stored as null).
        if (field.is_number_float() || add.is_number_float()) {
            // One float on either side makes the result a float: 2 + 0.5 is stored as 2.5. 1e308 +
            // 1e308 is infinite and refused.
            const double sum = field.get<double>() + add.get<double>();
            if (!std::isfinite(sum)) {
                throw CloudError(errc::kInvalidArgument, "adding to " + it.key() + " overflows");
            }
            field = sum;
        } else {
            std::int64_t sum = 0;
            // Plain signed overflow is undefined in C++; the builtin reports it instead, so
            // INT64_MAX + 1 throws.
            if (__builtin_add_overflow(field.get<std::int64_t>(), add.get<std::int64_t>(), &sum)) {
                throw CloudError(errc::kInvalidArgument, "adding to " + it.key() + " overflows");
            }
            field = sum;
        }
    }
    StampOwner(body, collection, context.uid);
    // The uid serves as both document id and owner, giving each player one such document per
    // collection.
    context.documents.Put(collection, context.uid, context.uid, body);
    return {{"operationResult", "added " + std::to_string(data.size()) + " values in " +
                                    collection + "/" + context.uid}};
}

}  // namespace server
