#include "data/content/plain_name.h"

#include "engine/core/paths.h"

namespace content {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // No separator is left, so ".." can only be the whole name; the engine's rule covers the
    // rest (absolute forms on other systems).
    return engine::Paths::IsSafeRelative(name);
}

}  // namespace content
