#pragma once
// Turns the addresses the game uses into what libcurl fetches.
#include <string>
#include <string_view>

namespace engine::net {

struct CurlAddress {
    std::string url;
    bool local = false;  // file://: no status line comes back
};

// Web and file:// addresses get their spaces escaped; anything without a scheme is a local
// path, made absolute and percent-encoded into a file:// address.
CurlAddress ToCurlAddress(std::string_view address);

}  // namespace engine::net
