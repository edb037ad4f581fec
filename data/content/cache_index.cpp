/*
 * Turns the text of the index into good entries and reasons for the refused ones. EntryObjects
 * takes the list's elements out while the parser is still running; ReadCacheIndex then checks each
 * for object, shape, name, size and duplicate, in that order. A bad element is skipped and the
 * loop goes on, and the verdict on the text itself joins the damage flag at the end.
 */
#include "data/content/cache_index.h"

#include "data/content/plain_name.h"
#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

constexpr const char* kIndexName = "VDLM.json";

// The objects of the top-level "CachedVideos" list, each as soon as it is complete, so a
// parse that stops part way still has the entries before the damage.
std::vector<nlohmann::json> EntryObjects(std::string_view text, bool& whole) {
    std::vector<nlohmann::json> objects;
    bool list_key = false;  // the last top-level key was "CachedVideos"
    bool in_list = false;
    bool saw_list = false;
    using Event = nlohmann::json::parse_event_t;
    // Depth counts the enclosing containers: in {"CachedVideos":[{...}]} the key and its array
    // come at depth 1 and the elements at depth 2, so an object nested inside an entry is not
    // taken for one.
    auto collect = [&](int depth, Event event, nlohmann::json& parsed) {
        if (event == Event::key && depth == 1) {
            list_key = parsed.is_string() && parsed.get<std::string>() == "CachedVideos";
        } else if (event == Event::array_start && depth == 1 && list_key) {
            in_list = saw_list = true;
        } else if (event == Event::array_end && depth == 1) {
            in_list = false;
        } else if (in_list && depth == 2 && (event == Event::object_end || event == Event::value)) {
            objects.push_back(std::move(parsed));
            return false;  // kept here, not in the tree
        }
        return true;
    };
    // The false turns exceptions off: broken JSON gives a discarded root, while `objects` keeps
    // what was collected before the break.
    auto root = nlohmann::json::parse(text, collect, false);
    whole = !root.is_discarded() && root.is_object() && saw_list;
    return objects;
}

}  // namespace

CacheIndexRead ReadCacheIndex(std::string_view text) {
    CacheIndexRead read;
    std::set<std::string> names;
    for (const nlohmann::json& object : EntryObjects(text, read.whole)) {
        if (!object.is_object())
            read.damaged = true;
        CachedVideo entry;
        if (!object.is_object()) {
            read.refused.push_back("an entry that is not an object: " + object.dump());
            continue;
        }
        if (engine::json::Error error = engine::json::FromJsonValue(object, entry)) {
            read.refused.push_back("an entry of the wrong shape (" + error.message + ")");
            read.damaged = true;
            continue;
        }
        if (!content::IsPlainName(entry.VidName) || entry.VidName == kIndexName) {
            read.refused.push_back("'" + entry.VidName + "': not a file name of the cache");
        } else if (entry.FileSize < 0) {
            read.refused.push_back("'" + entry.VidName + "': a negative size");
            read.damaged = true;
        } else if (!names.insert(entry.VidName).second) {
            // Names enter the set only after the other checks, so the first valid entry wins and a
            // refused one does not block a later entry of its name.
            read.refused.push_back("'" + entry.VidName + "': listed twice");
        } else {
            read.entries.push_back(std::move(entry));
        }
    }
    read.damaged = read.damaged || !read.whole;
    return read;
}
