#pragma once
// One entry of the download cache's index, and the index file's content. The public fields
// are the keys of "VDLM.json", in this order.
#include "engine/core/clock.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

struct CachedVideo {
    // A file name inside the cache folder, without a path.
    std::string VidName;
    // "yyyy-MM-ddTHH:mm:ssZ": when the entry was made.
    std::string DownLoadDate;
    // The same form: when the file was last stored or found; "" when never set.
    std::string LastUsedDate;
    int FileSize = 0;
    // 0 for files without versions (icons).
    int VersionNumber = 0;
    // Never evicted by the limits nor by the player's clear-cache action.
    bool DoNotDelete = false;

    // Made now.
    CachedVideo();
    void Setup(std::string VidName, int VersionNumber, int FileSize, bool DoNotDelete);

    // LastUsedDate as a date; an empty one is first set to now minus 100 years, so an entry
    // never used counts as the oldest.
    engine::Clock::time_point LastUsedDateDT();
    void LastUsedDateDT(engine::Clock::time_point value);
};
BOOST_DESCRIBE_STRUCT(CachedVideo, (),
                      (VidName, DownLoadDate, LastUsedDate, FileSize, VersionNumber, DoNotDelete))

struct SaveVDLM {
    std::vector<CachedVideo> CachedVideos;

    void SetupArray(const std::vector<CachedVideo>& list) { CachedVideos = list; }
};
BOOST_DESCRIBE_STRUCT(SaveVDLM, (), (CachedVideos))
