#pragma once
// Loads a picture from an address into the interface image on the same object: the image
// shows the downloaded texture (keeping the part of the picture it showed) once it has
// arrived; a failed load, or an object switched off while loading, leaves the object off.
// Nothing in the game starts it; it is there for interface bindings.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/rect.h"

#include <memory>
#include <optional>
#include <string>

class LoadTextureFile : public engine::Behaviour {
  public:
    // What the image showed when the component started.
    struct Sprite {
        std::shared_ptr<engine::Texture> texture;
        std::string sprite;
        engine::ui::Rect uvRect;
    };

    // The address being loaded; "" when made.
    std::string TextureFileName;
    bool DownloadFinished = false;
    // The image's picture as found at start; cleared when a load ends.
    std::optional<Sprite> ImageSprite;

    void Start() override;
    // Switches the object on and loads the address.
    void StartIconDownload(const std::string& strTextureFileName);

  private:
    engine::Routine Load(std::string address);
};
