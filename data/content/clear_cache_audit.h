#pragma once
// What the cache held when the player cleared it: written as a new document of the player in
// "ClearCacheAudit" (when the settings allow) the moment it is made.
#include "data/content/cached_video.h"

#include <boost/describe.hpp>

#include <memory>

struct ClearCacheAudit {
    // The player's size choice in hundreds of MB; -1 for the settings' default.
    int UserCacheSize = -1;
    int DefCacheSize = 0;
    // Bytes and count of the deletable entries.
    int ActualCacheSize = 0;
    int ActualCacheCount = 0;
    int GamesPlayed = 0;
    // A copy of the index, when the settings ask for it; else null.
    std::shared_ptr<SaveVDLM> VDLMAtTime;

    // Fills the record from the cache as it is now and saves it.
    ClearCacheAudit();
    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(ClearCacheAudit, (),
                      (UserCacheSize, DefCacheSize, ActualCacheSize, ActualCacheCount, GamesPlayed,
                       VDLMAtTime))
