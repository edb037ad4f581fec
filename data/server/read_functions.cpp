#include <algorithm>

#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/wire.h"

namespace server {

using engine::cloud::CloudError;
using engine::cloud::StoredDocument;
namespace errc = engine::cloud::errc;

namespace {

// Numbers before texts before booleans before the rest.
int KindRank(const Json& v) {
    if (v.is_number()) {
        return 0;
    }
    if (v.is_string()) {
        return 1;
    }
    if (v.is_boolean()) {
        return 2;
    }
    return 3;
}

// Negative, zero or positive, as a is before, level with or after b.
int Compare(const Json& a, const Json& b) {
    int ra = KindRank(a), rb = KindRank(b);
    if (ra != rb) {
        return ra - rb;
    }
    if (a.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.is_string()) {
        return a.get<std::string>().compare(b.get<std::string>());
    }
    if (a.is_boolean()) {
        return static_cast<int>(a.get<bool>()) - static_cast<int>(b.get<bool>());
    }
    return 0;
}

void SortDocuments(std::vector<StoredDocument>& docs, const std::string& sort_field) {
    if (sort_field.empty()) {
        return;  // already in the order written
    }
    const bool descending = sort_field.front() == '-';
    const std::vector<std::string> path =
        SplitPath(descending ? sort_field.substr(1) : sort_field, "SORTFLD");
    std::stable_sort(docs.begin(), docs.end(),
                     [&](const StoredDocument& a, const StoredDocument& b) {
                         const Json* fa = FindAt(a.body, path);
                         const Json* fb = FindAt(b.body, path);
                         if (!fa || !fb) {
                             return fa && !fb;  // documents without the field go last
                         }
                         int c = Compare(*fa, *fb);
                         return descending ? c > 0 : c < 0;
                     });
}

}  // namespace

Json GETJSONDOCS(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    const std::string collection = CollectionArg(payload);
    const std::string sort_field = TextArg(payload, "SORTFLD");
    const std::int64_t max = IntArg(payload, "MAXRECS", 0);
    const std::int64_t skip = std::max<std::int64_t>(0, IntArg(payload, "SKIPRECS", 0));
    const Json search = MapArg(payload, "SRCHDATA");

    std::vector<StoredDocument> docs = VisibleDocuments(context, collection);
    std::erase_if(docs, [&](const StoredDocument& d) { return !Matches(d.body, search); });
    SortDocuments(docs, sort_field);

    Json results = Json::array();
    for (std::size_t i = static_cast<std::size_t>(skip); i < docs.size(); ++i) {
        if (max > 0 && results.size() >= static_cast<std::size_t>(max)) {
            break;
        }
        Json body = docs[i].body.is_object() ? docs[i].body : Json::object();
        body["DocId"] = docs[i].id;
        results.push_back(std::move(body));
    }
    return {{"Results", engine::cloud::DumpJson(results)}};
}

Json GetUserLevelStates(const CallContext& context, const Json& payload) {
    RequireSignedIn(context);
    std::string uid = TextArg(payload, "UID");
    if (uid.empty()) {
        uid = context.uid;
    }
    if (uid != context.uid && !context.is_admin) {
        throw CloudError(errc::kPermissionDenied,
                         "reading another player's level states needs an administrator account");
    }
    Json states = Json::object();
    if (auto doc = context.documents.Get("LevelStates", uid)) {
        if (auto it = doc->body.find("States"); it != doc->body.end() && it->is_object()) {
            states = *it;
        }
    }
    return {{"Results", engine::cloud::DumpJson(states)}};
}

}  // namespace server
