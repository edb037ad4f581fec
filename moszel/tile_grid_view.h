#pragma once
// Draws the tile image effect with the interface's images: while the grid is on, one image
// per grid position shows the part of the video that the effect's remapping gives for it
// (engine::gfx::TileSourcePoint of the position), tinted by the position's factor, and a
// last image shows the moving panel's tile where the panel is. The plain video image is
// hidden meanwhile, except left of the cut-off line (GridSHDRProp::XCutoff) while the puzzle
// opens or closes. Both backends draw (or list) these images like any other.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"

#include <memory>
#include <vector>

class MZGridProperties;

class TileGridView : public engine::Behaviour {
  public:
    engine::Ref<MZGridProperties> GRP;
    // The element over the whole screen that holds the tile images; set by the scene.
    engine::Object* TilePanel = nullptr;
    engine::Ref<engine::ui::Image> VideoImage;
    std::shared_ptr<engine::Texture> texture;

    void Start() override;
    void LateUpdate() override;

    // The images of the positions, in position order, then the moving panel's.
    const std::vector<engine::Ref<engine::ui::Image>>& Tiles() const { return tiles_; }
    engine::ui::Image* MovingPanel() const { return moving_.get(); }

  private:
    // Hides every tile image; the plain video shows when the tiles are off or videoToo.
    void Show(bool on, bool videoToo);
    engine::ui::Image* Tile(std::size_t i);

    std::vector<engine::Ref<engine::ui::Image>> tiles_;
    engine::Ref<engine::ui::Image> moving_;
};
