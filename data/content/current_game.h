#pragma once
// The level being loaded or played (App::CG): it decides whether the video is downloaded into
// the cache first or streamed, makes the video part (VF) and the level part (LL), and reports
// their combined status, progress and error text. Making it starts no transfer: the owner
// starts the two routines (StartDownloads) on a behaviour of its own.
#include "core/app/play_settings.h"
#include "core/settings/video_settings.h"
#include "data/content/cg_basic.h"
#include "data/content/level_load.h"
#include "data/content/vid_file.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Behaviour;
}
struct MZVid;

class CurrentGame : public CGBasic {
  public:
    enum class CGLoadType {
        Zarvo = 0,
        MZLevel = 1,
        MZVid = 2,
        AddMZVidYT = 3,
        AddMZVidGal = 4,
        AddMZVidFB = 5,
        MZCam = 6
    };

    PlaySettings PS;
    bool TestVidStream = false;
    bool DownLoadVidFiles = true;
    bool DownLoadAssetFiles = true;
    bool DoNotDelete = false;
    bool MZLevel = false;
    int MenuMaxScore = 0;
    int HintsVersionNo = 0;
    std::shared_ptr<VidFile> VF;
    std::shared_ptr<LevelLoad> LL;
    std::shared_ptr<::MZVid> MV;
    int Moviequality = 0;
    CGLoadType Type = CGLoadType::Zarvo;

    // A level. Without play settings the settings' DefaultPlaySettings are used; the level
    // source is not used (the level part takes its own from the settings).
    CurrentGame(std::string LevelCode, int VersionNo, enumLoadSource LevelSource, int Moviequality,
                std::optional<PlaySettings> PS, bool IsMZLevel, bool DoNotDelete, int MenuMaxScore,
                int HintsVersionNo);
    // A video of the player's video-grid library: ready at once, no parts.
    explicit CurrentGame(std::shared_ptr<::MZVid> video);
    // A bare kind: ready at once, no parts.
    explicit CurrentGame(CGLoadType type);

    // Decides download or stream and makes the parts anew (again after a failed stream).
    void Reset();

    enumLoadStatus GetStatus() const;
    bool DataIsReady() const;
    // Percent: 90 once the data is ready, else a fifth of the level part's and 0.7 of the
    // download's.
    int Progress();
    // No video part, or its video is already there: the play scene skips its opening wait.
    bool FastFade() const;
    // Stops a download still running.
    void CancelDownload();
    // The video's error text, then (on a new line) the level part's.
    std::string GetErrorMessage() const;

    // Starts the level file load and the video download, when there are such parts, as
    // routines of the owner.
    void StartDownloads(engine::Behaviour& owner);

  private:
    void SetDownLoadVidFiles();
};
