/*
 * Compares a byte count with the KiB limit in force, or the built-in one while App::CSI is null,
 * and words the refusal.
 */
#include "core/settings/content_file_bound.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"

#include <fmt/format.h>

#include <algorithm>

std::string ContentFileTooLarge(std::uintmax_t bytes, const std::string& what) {
    const int kb = App::CSI ? App::CSI->MaxContentFileKB : CurrentSettings().MaxContentFileKB;
    // Raising the setting to at least 1 keeps a negative number from wrapping to a huge limit;
    // 16384 gives 16777216 bytes, which still passes.
    const std::uintmax_t limit = static_cast<std::uintmax_t>(std::max(kb, 1)) * 1024;
    if (bytes <= limit)
        return {};
    return fmt::format("{} is {} bytes, more than the {} KiB allowed (MaxContentFileKB)", what,
                       bytes, limit / 1024);
}
