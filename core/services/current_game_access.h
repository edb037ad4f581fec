#pragma once
// What the play scene reads and asks of the current game (App::CG). The current game and
// its loaders live in the data folder, beside the play folder, so the play scene reaches
// them only through this view, set at start-up (App::gameServices().CurrentGameAccess).
// Every call reads App::CG afresh, so no caller keeps a game that has been replaced; with
// no current game the answers are those of a game that is not loading (false, 0, "").
#include "core/app/play_settings.h"

#include <memory>
#include <string>

struct levelobj;
namespace engine {
class Behaviour;
}

class ICurrentGameAccess {
  public:
    virtual ~ICurrentGameAccess() = default;

    virtual bool HasGame() const = 0;
    // The combined load status: level JSON and video both there, or either failed.
    virtual bool IsReady() const = 0;
    virtual bool IsFailed() const = 0;
    // Percent, as the current game computes it (90 once the data is ready).
    virtual int Progress() const = 0;
    virtual std::string ErrorMessage() const = 0;
    // The processed level once its JSON has loaded (read once; later calls give the same
    // level); null before, or when it could not be read (LevelErrorMessage says why).
    virtual std::shared_ptr<levelobj> Level() const = 0;
    virtual std::string LevelErrorMessage() const = 0;

    // The video is downloaded before play (not streamed).
    virtual bool DownLoadVidFiles() const = 0;
    // This load tests streaming (a failed test falls back to a download).
    virtual bool TestVidStream() const = 0;
    virtual void SetTestVidStream(bool testing) = 0;
    // The video needs no more loading; no video part counts as ready.
    virtual bool FastFade() const = 0;
    // The video part is ready and plays from a web address.
    virtual bool VideoFileReady() const = 0;
    virtual bool VideoIsWebSource() const = 0;
    // What the player opens: a local path or a web address.
    virtual std::string PlayFileName() const = 0;
    // The plain video file name (also the clip's entry name inside a video bundle).
    virtual std::string VidFileName() const = 0;
    // The video comes packaged as a bundle (downloaded asset file, not overridden).
    virtual bool VideoIsBundle() const = 0;
    // The quality code of the current game (with the high-quality variants above 10).
    virtual int Moviequality() const = 0;
    virtual std::string LevelCode() const = 0;
    virtual int HintsVersionNo() const = 0;
    // The play settings of the level; a copy, so a replaced game cannot leave it dangling.
    virtual PlaySettings PS() const = 0;

    // Makes the video and level parts anew, deciding download or stream again.
    virtual void Reset() = 0;
    // Starts the level-file load and the video download as routines of the owner.
    virtual void StartDownloads(engine::Behaviour& owner) = 0;
    virtual void CancelDownload() = 0;
};
