#pragma once
// One hexadecimal digit's value, for the few places that read hex by hand (colours, escaped
// file addresses).

namespace engine {

// 0 to 15, or -1 for a character that is no hex digit.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace engine
