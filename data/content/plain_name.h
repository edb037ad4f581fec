#pragma once
// Names built from downloaded data (level codes, video names, cache index entries) become file
// names inside one folder. Anything that could reach another folder is refused before a file
// is opened or deleted.
#include <string_view>

namespace content {

// A single file name: not empty, no "/" or "\", not "." or "..", no ".." part, no NUL.
bool IsPlainName(std::string_view name);

}  // namespace content
