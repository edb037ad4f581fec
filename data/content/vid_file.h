#pragma once
// The video part of the current game. Made once per level, it settles where the video plays
// from: the level's own folder when that is local, the cached copy of the same version, a
// download into the cache before play (VL), or a stream from the web.
#include "data/content/cg_basic.h"
#include "data/content/vid_load.h"

#include <memory>
#include <string>

class VidFile : public CGBasic {
  public:
    // The download, when the video is downloaded.
    std::shared_ptr<VidLoad> VL;
    // The quality code asked for plus the settings' offset.
    int Moviequality = 0;
    // What the play scene plays: a local path or a web address.
    std::string PlayFileName;
    // Use the plain video name even for packaged asset files.
    bool OverrideWithDownLoadVidFile = false;
    bool DownLoadAssetFiles = false;
    bool DoNotDelete = false;
    // The video was found in the download cache.
    bool InCache = false;

    VidFile(std::string LevelCode, bool DownLoadVidFiles, bool DownLoadAssetFiles, int VersionNo,
            int Moviequality, bool DoNotDelete);

    // The download's status when there is one, else this part's own.
    enumLoadStatus GetStatus() const;
    // 100 when ready, the download's percentage while loading, else 10.
    float Progress();

    std::string VidFileName() const;
    std::string AssetFileName() const;
    // The name under which the video is fetched and cached.
    std::string FileName() const;
    bool IsWebSource() const;

    // Spaces made "%20", then "\" made "/", then "//" made "/".
    static std::string FixFileName(std::string s);

  private:
    void Init(bool DownLoadVidFiles);
    std::string WebPath() const;
    std::string WebFile() const;
    std::string WebVideoFile() const;
    std::string LocalFile() const;
};
