/*
 * Decides whether an address already has a scheme or is a local path, and makes a URL for curl
 * from either. Addresses with a scheme only get their spaces escaped; paths go through curl's own
 * URL builder, which does the percent-encoding.
 */
#include "engine/net/address.h"

#include <curl/curl.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/net/web_request.h"

namespace engine {

// Changes nothing but spaces, so an escape already present, such as %2F, is not encoded twice.
std::string EscapeSpaces(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        if (c == ' ') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

namespace net {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Anything "scheme://..." is left to curl, which refuses schemes it is not allowed to use.
bool HasScheme(std::string_view address) {
    size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (size_t i = 0; i < colon; ++i) {
        char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

std::string LocalPathToFileUrl(std::string_view path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
    if (ec) {
        absolute = std::filesystem::path(path);
    }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "file", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, absolute.generic_string().c_str(),
                     CURLU_URLENCODE) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
        // curl will report the address as malformed.
        return "file://" + EscapeSpaces(absolute.generic_string());
    }
    // curl allocated the text, so it is copied and then given back through curl_free.
    std::string result(text);
    curl_free(text);
    return result;
}

}  // namespace

CurlAddress ToCurlAddress(std::string_view address) {
    if (HasScheme(address)) {
        return {EscapeSpaces(address), StartsWithNoCase(address, "file://")};
    }
    return {LocalPathToFileUrl(address), true};
}

}  // namespace net
}  // namespace engine
