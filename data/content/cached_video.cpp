/*
 * Stamps and converts the dates of a cache entry, which are held as text and turned into clock
 * times on request.
 */
#include "data/content/cached_video.h"

#include "core/zrf/zrf_dates.h"

CachedVideo::CachedVideo() : DownLoadDate(ZRF::X::NowDateToString()) {}

// Leaves DownLoadDate alone: a reused entry keeps the date it was made.
void CachedVideo::Setup(std::string VidName_, int VersionNumber_, int FileSize_,
                        bool DoNotDelete_) {
    VidName = std::move(VidName_);
    VersionNumber = VersionNumber_;
    FileSize = FileSize_;
    DoNotDelete = DoNotDelete_;
    LastUsedDate = ZRF::X::NowDateToString();
}

// Not const, since the substitute date stays in the entry.
engine::Clock::time_point CachedVideo::LastUsedDateDT() {
    if (LastUsedDate.empty())
        LastUsedDate = ZRF::X::DateToString(ZRF::X::AddYears(engine::Clock::Now(), -100));
    return ZRF::X::StringToDate(LastUsedDate);
}

void CachedVideo::LastUsedDateDT(engine::Clock::time_point value) {
    LastUsedDate = ZRF::X::DateToString(value);
}
