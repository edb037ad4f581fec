#pragma once
// The video-grid game's tiles on the main menu's grid: one per built-in level
// (MZGridSetup) and one per video of the player's library (MZUserGridSetup), each section
// ending with blank tiles so the next starts on a new row. MZGridTiles fills the menu's
// VideoGridTiles slot with them and with the scene-icon registry's download count.
#include "menu/video_grid_tiles.h"

#include <memory>
#include <vector>

struct MZFileList;
struct MyGridItemModel;

class MZGridSetup {
  public:
    void loadOSALevelButtons(const std::shared_ptr<MZFileList>& MZFL, MenuSceneDisplay* SD,
                             bool IncludeInfo);
};

class MZUserGridSetup {
  public:
    void loadOSALevelButtons(MenuSceneDisplay* SD, bool IncludeInfo);
};

class MZGridTiles : public VideoGridTiles {
  public:
    void AppendLevelTiles(MenuSceneDisplay* SD, bool IncludeInfo) override;
    void AppendUserVideoTiles(MenuSceneDisplay* SD, bool IncludeInfo) override;
    // The scene-icon registry's count (SceneIconManager).
    void SetConnectDownloadText() override;

  private:
    MZGridSetup levels_;
};
