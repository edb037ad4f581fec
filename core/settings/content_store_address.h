#pragma once
// Where the maker's content store lives. The start-up check asks it for its marker file. By
// default it is the store the build makes in the content folder, read as local files, so
// the game plays with no server; ZARVO_CONTENT_ROOT (a web store) and tests replace it
// before the start-up scenes load.
#include "engine/core/paths.h"

#include <string>

struct ContentStoreAddress {
    static constexpr const char* kMarkerFileName = "hello.txt";

    // The store in the content folder, as a local path ending in "/" (a path rather than a
    // file:// address: the file loaders read anything that is not http(s) as a path).
    static std::string BuiltInRoot() { return engine::Paths::ContentDir().generic_string() + "/"; }

    // The root in use, ending in "/".
    static inline std::string ContentRoot = BuiltInRoot();

    // The marker file whose presence and size steer the first start's login type.
    static std::string MarkerFileUrl() { return ContentRoot + kMarkerFileName; }
    // Back to the built-in store of the content folder as it is now (a new run; tests).
    static void ResetClassState() { ContentRoot = BuiltInRoot(); }
};
