#pragma once
// What the main menu asks of the video-grid game: its built-in levels' tiles and the
// player's own videos' tiles, appended to App::GridMenuItems after this game's tiles, and
// the icon-download count it keeps in the connecting display. The video-grid game fills the
// slot at start-up (app/game_services.cpp); until then the default adds nothing.
#include <memory>

class MenuSceneDisplay;

class VideoGridTiles {
  public:
    virtual ~VideoGridTiles() = default;
    // The video-grid game's levels (App::MS.MoszelLevels), with an information tile when asked.
    // App::GridMenuItems is there (maybe empty) when these are called.
    virtual void AppendLevelTiles(MenuSceneDisplay* /*SD*/, bool /*IncludeInfo*/) {}
    // The player's own videos (App::MVL), with an information tile when asked.
    virtual void AppendUserVideoTiles(MenuSceneDisplay* /*SD*/, bool /*IncludeInfo*/) {}
    // Refreshes the icon-download count in the connecting display while the first
    // screenful of tiles is built.
    virtual void SetConnectDownloadText() {}

    // The slot; never null.
    static VideoGridTiles& Current();
    static void Use(std::shared_ptr<VideoGridTiles> tiles);
};
