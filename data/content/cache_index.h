#pragma once
// Reading the download cache's index "VDLM.json" entry by entry, so that damage costs only
// the entries it touches: an entry of the wrong shape (a field of the wrong type, a name
// that is not a plain file name, a negative size, a name listed twice) is refused alone,
// and of a text cut short every complete entry is kept.
#include "data/content/cached_video.h"

#include <string>
#include <string_view>
#include <vector>

struct CacheIndexRead {
    std::vector<CachedVideo> entries;  // the good ones, in the file's order
    std::vector<std::string> refused;  // why each refused entry was refused
    // False when the text is not a whole index (cut short, not JSON, another shape): then
    // it lists less than was cached.
    bool whole = true;
    // Not whole, or an entry that may have named a cached file was refused (for its shape
    // or size): the folder may hold files that the index no longer lists. Entries refused
    // only for their names are not damage: no file of the cache can have such a name.
    bool damaged = false;
};

CacheIndexRead ReadCacheIndex(std::string_view text);
