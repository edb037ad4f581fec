/*
 * Adds finished downloads to App::UDIA, which is created here when there is none yet, and measures
 * text in characters.
 */
#include "data/content/download_count.h"

#include "core/app/app.h"

namespace content {

void CountDownload(std::int64_t size) {
    if (!App::UDIA)
        App::UDIA = std::make_shared<UserDataInc>();
    auto& inc = *App::UDIA;
    inc.Updated(true);
    inc.TotalDownLoadCount += 1;
    // Rounded down for each download: 2999 adds 2, 999 adds nothing.
    inc.TotalDownLoadedKb += static_cast<int>(size / 1000);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace content
