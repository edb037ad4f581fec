#pragma once
// The download of one level video into the cache, as a routine: progress while it runs, the
// bytes stored through the download cache, and Ready only once the file is wholly on disk.
// A failure ends Failed with a GMGameError code and a message that ends " -- " and the
// source address; a cancelled download ends Failed with neither.
#include "core/app/game_enums.h"
#include "core/settings/video_settings.h"
#include "data/content/cg_basic.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>

class VidLoad : public CGBasic {
  public:
    GMGameError VidDownLoadError = GMGameError::NoError;
    // The expected size; 0 (the rule) guesses it from the quality code.
    int VideoDownLoadSize = 0;
    // Set from outside to stop the download; read at every poll.
    bool CancelDownload = false;
    int Moviequality = 0;
    bool DoNotDelete = false;
    enumLoadSource VidSource = enumLoadSource::Web;

    VidLoad(std::string SourceFullFileName, std::string LocalFullFileName, int VersionNo,
            int Moviequality, bool DoNotDelete);

    // The download as a routine for the caller's behaviour to run, with this object as its
    // keep-alive (`owner.StartRoutine(vl->enumDownLoadWebFileToLocal(), vl)`). It runs once.
    engine::Routine enumDownLoadWebFileToLocal();

    int Progress() const { return static_cast<int>(iProgress); }
    // Fails the download with the message (plus " -- " and the source) and the code.
    void VidError(const std::string& sErrMessage, GMGameError GMErr);

    // MB expected for this download's quality code.
    int GuessFileSize(const std::string& FileName) const;
    // MB by quality code (the offset of the settings taken off first): 1 5, 3 7, 5 11, 7 20,
    // 9 80, 11 10, 13 12, 15 20, 17 40, 19 100, any other 20.
    static int GuessFileSize(int code);

    const std::string& LocalFullFileName() const { return LocalFullFileName_; }
    const std::string& SourceFullFileName() const { return SourceFullFileName_; }

  private:
    std::string LocalFullFileName_;
    std::string SourceFullFileName_;
};
