/*
 * Cuts UTF-8 text by characters, not bytes: PrefixBytes finds how many bytes the wanted characters
 * take, and both public functions copy just that prefix.
 */
#include "data/cloud_client/text_excerpt.h"

namespace cloud_client {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes taken by the first `max` characters.
std::size_t PrefixBytes(std::string_view text, std::size_t max) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < text.size() && chars < max; ++chars) {
        // One lead byte, then its continuation bytes: "aéb" with max 2 gives 1 + 2 = 3 bytes.
        ++at;
        while (at < text.size() && IsContinuation(text[at]))
            ++at;
    }
    return at;
}

}  // namespace

std::string FirstChars(std::string_view text, std::size_t max) {
    return std::string(text.substr(0, PrefixBytes(text, max)));
}

std::string Excerpt(std::string_view text, std::size_t max) {
    const std::size_t bytes = PrefixBytes(text, max);
    std::string out(text.substr(0, bytes));
    if (bytes < text.size())
        out += "...";
    return out;
}

}  // namespace cloud_client
