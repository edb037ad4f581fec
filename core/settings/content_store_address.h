#pragma once
// Where the maker's public content store lives on the web. The start-up check asks it for its
// marker file; tests and local runs point it elsewhere before the start-up scenes load.
#include <string>

struct ContentStoreAddress {
    // The public cloud-storage root of the maker's content, ending in "/".
    static constexpr const char* kDefaultContentRoot =
        "https://storage.zarvo.example/zarvo-content/";
    static constexpr const char* kMarkerFileName = "hello.txt";

    static inline std::string ContentRoot = kDefaultContentRoot;

    // The marker file whose presence and size steer the first start's login type.
    static std::string MarkerFileUrl() { return ContentRoot + kMarkerFileName; }
    // Back to the built-in address (a new run; used by tests).
    static void ResetClassState() { ContentRoot = kDefaultContentRoot; }
};
