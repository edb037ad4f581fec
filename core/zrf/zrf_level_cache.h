#pragma once
// Whether a level's video is already on the device, for the download marks on the menu's
// tiles. The download cache lives in the data subsystem, above this one, so it registers
// its look-up here at start-up; without it nothing counts as cached.
#include <functional>
#include <string>

struct MenuListItem;

namespace ZRF::X {

struct LevelCacheQuery {
    // True when the cache holds the file under that name and version.
    static inline std::function<bool(const std::string& FileName, int VersionNo)> VideoCached;
};

// The item's video, in the quality this device plays it, is in the download cache.
bool IsLevelVideoCached(const MenuListItem& Mli);
// The tile shows its downloaded mark: the settings show the marks, the item is not
// special and its video is cached.
bool ShowMenuItemDownLoadIcon(const MenuListItem& Mli);
// The same for a level code of the game-wide menu system; false for an unknown code.
bool ShowLevelDownLoadIcon(const std::string& LevelCode, int VersionNo);

}  // namespace ZRF::X
