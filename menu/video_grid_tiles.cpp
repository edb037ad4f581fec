/*
 * Keeps one shared tile provider that Use replaces; passing null installs a fresh default, so
 * Current has an object to return.
 */
#include "menu/video_grid_tiles.h"

namespace {

std::shared_ptr<VideoGridTiles>& Slot() {
    static std::shared_ptr<VideoGridTiles> tiles = std::make_shared<VideoGridTiles>();
    return tiles;
}

}  // namespace

VideoGridTiles& VideoGridTiles::Current() {
    return *Slot();
}

void VideoGridTiles::Use(std::shared_ptr<VideoGridTiles> tiles) {
    Slot() = tiles ? std::move(tiles) : std::make_shared<VideoGridTiles>();
}
