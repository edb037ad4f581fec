/*
 * Keeps one process-wide, mutex-guarded multiset of normalised path strings that workers add to
 * and folder-clearing code asks about.
 */
#include "engine/core/files_in_writing.h"

#include <mutex>
#include <set>
#include <string>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    // A multiset, so two overlapping marks on one path need two removals before it stops counting.
    std::multiset<std::string> paths;
};

State& S() {
    // Never destroyed: workers may still end writes while the program's statics go.
    static State* s = new State;
    return *s;
}

// "a/./b" and "a/x/../b" both become "a/b". This only rewrites text, so relative and absolute
// spellings stay different.
std::string Key(const fs::path& path) {
    return path.lexically_normal().generic_string();
}

}  // namespace

void FilesInWriting::Add(const fs::path& path) {
    std::lock_guard lock(S().mutex);
    S().paths.insert(Key(path));
}

void FilesInWriting::Remove(const fs::path& path) {
    std::lock_guard lock(S().mutex);
    // Erases by iterator to drop one entry; erasing by key would drop every mark on the path.
    if (auto it = S().paths.find(Key(path)); it != S().paths.end())
        S().paths.erase(it);
}

bool FilesInWriting::Contains(const fs::path& path) {
    std::lock_guard lock(S().mutex);
    return S().paths.contains(Key(path));
}

}  // namespace engine
