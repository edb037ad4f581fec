#pragma once
// The cache index builder: a ready-filled download cache made from the development tree,
// every scene icon and level video the check menu file names entered into an index of its
// own (the game's "VDLM.json" format) and, as the toggles choose, copied beside it. With
// "VDLMOverrideCacheDir" on it works only in the output folder it is given, and a folder
// holding anything but an earlier index is refused; off, it fills the running game's own
// cache folder and index, as a ready-filled cache on the makers' PC.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AdminScreen;
struct MenuSystem;

// One entry of the built index: the keys of the game's cache index, the size in 64 bits.
struct BuiltCacheEntry {
    std::string VidName;
    std::string DownLoadDate;
    std::string LastUsedDate;
    std::int64_t FileSize = 0;
    int VersionNumber = 0;
    bool DoNotDelete = false;
};
BOOST_DESCRIBE_STRUCT(BuiltCacheEntry, (),
                      (VidName, DownLoadDate, LastUsedDate, FileSize, VersionNumber, DoNotDelete))

// The index being built, with the game cache's rules for a repeated name.
struct BuiltCacheIndex {
    std::vector<BuiltCacheEntry> CachedVideos;

    // Replaces an entry of the name (moving it to the end); a size below 1000 or below the
    // replaced entry's keeps the replaced size (0 without one).
    void AddVideo(const std::string& VidName, int VersionNumber, std::int64_t FileSize,
                  bool DoNotDelete);
    const BuiltCacheEntry* Find(const std::string& VidName) const;
};
BOOST_DESCRIBE_STRUCT(BuiltCacheIndex, (), (CachedVideos))

class AdminVDLMjson : public engine::Behaviour {
  public:
    engine::Ref<AdminScreen> AS;
    int CheckCounter = 0;
    std::int64_t totsize = 0;
    BuiltCacheIndex Index;

    // A run is under way, one frame a level quality; LastRunOk tells how the last one ended.
    bool Running = false;
    bool LastRunOk = false;
    // The run writes an index of its own into the output folder (else the game's cache).
    bool OwnFolder = false;

    // Starts the run; false (the reason in the status) when it was refused.
    bool CreateVDLMJson();
    engine::Routine IEnumCreateVDLMJson(std::shared_ptr<MenuSystem> menu, std::string target,
                                        std::string localRoot);
    // Enters one file and copies it when asked.
    void AddToCache(const std::string& OutputDir, const std::string& LocalDir,
                    const std::string& Filename, int VersionNumber, bool DoNotDelete, bool CopyVid);

  private:
    // The output folder as given, when it is one the builder may fill.
    bool CheckOutputDir(const std::string& dir);
};
