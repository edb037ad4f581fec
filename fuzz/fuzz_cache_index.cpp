// The download cache's index as any text: the good entries come out, each a plain file name
// of the cache with a size of at least 0, listed once.
#include "data/content/cache_index.h"
#include "data/content/plain_name.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const CacheIndexRead read = ReadCacheIndex(text);
    std::set<std::string> names;
    for (const CachedVideo& entry : read.entries) {
        if (!content::IsPlainName(entry.VidName) || entry.FileSize < 0 ||
            !names.insert(entry.VidName).second)
            std::abort();
    }
    if (!read.whole && !read.damaged)
        std::abort();
    return 0;
}
