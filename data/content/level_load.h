#pragma once
// The level part of the current game: the level JSON read by a FileLoad (from the web or from
// a local folder, as the menu system's folder says), then turned into the level model once,
// when the play scene asks for it.
#include "data/content/cg_basic.h"
#include "data/content/file_load.h"
#include "data/content/level_model.h"

#include "core/settings/video_settings.h"

#include <memory>
#include <string>

class LevelLoad : public CGBasic {
  public:
    // The loader of the level JSON text; null when no file is read.
    std::shared_ptr<FileLoad> FL;

    LevelLoad(std::string LevelCode, bool MZLevel, int VersionNo, int MenuMaxScore);

    // The level folder, "/" and "level-<code>-<version>.json".
    std::string FileName() const;
    // 50 while loading, 100 when ready, else 10.
    float Progress();
    enumLoadStatus GetStatus() const;
    // The level read from the loaded text, once; later calls give the same level. Null
    // without a loader, before the text has loaded, when the text is not a readable level
    // or when no level model is registered (the part then fails with the unreadable-level
    // text).
    std::shared_ptr<levelobj> GetLevel();

    enumLoadSource Source() const { return Source_; }
    // Why the level could not be had, naming the level file: its load or its read; "" when
    // nothing failed.
    std::string FailureCause() const;

    // The level model of the play folder, registered at start-up.
    static void RegisterLevelModel(std::shared_ptr<ILevelModel> model);
    static const std::shared_ptr<ILevelModel>& RegisteredLevelModel();

  private:
    std::shared_ptr<levelobj> Level;
    enumLoadSource Source_ = enumLoadSource::Web;
    int MenuMaxScore = 0;
    bool LevelRead = false;
    std::string Cause;  // why the loaded text is no level, with the file's name
    static inline std::shared_ptr<ILevelModel> Model;
};
