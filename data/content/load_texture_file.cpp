/*
 * Fetches a picture and puts it into the image on the same object, using the object's active state
 * as both the cancel switch and the sign of failure. StartIconDownload runs Load, which polls the
 * request until it ends or the object goes inactive.
 */
#include "data/content/load_texture_file.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/web_request.h"
#include "engine/ui/image.h"

void LoadTextureFile::Start() {
    if (auto* image = object()->GetComponent<engine::ui::Image>())
        ImageSprite = Sprite{image->texture, image->sprite, image->uvRect};
}

void LoadTextureFile::StartIconDownload(const std::string& strTextureFileName) {
    DownloadFinished = false;
    TextureFileName = strTextureFileName;
    // Must come before the routine: Load gives up at once on an inactive object.
    object()->SetActive(true);
    StartRoutine(Load(strTextureFileName));
}

engine::Routine LoadTextureFile::Load(std::string address) {
    TextureFileName = address;
    DownloadFinished = false;
    auto request = engine::WebRequest::Get(address);
    request->Start();
    while (!request->IsDone() && object()->activeInHierarchy())
        co_await engine::Seconds(0.2);

    ImageSprite.reset();
    std::shared_ptr<engine::Texture> texture;
    if (request->Succeeded() && object()->activeInHierarchy()) {
        std::string error;
        texture = engine::DecodeImage(request->Body(), &error);
        if (!texture)
            engine::Log::Warning("LoadTextureFile {}: {}", address, error);
    }
    auto* image = object()->GetComponent<engine::ui::Image>();
    if (texture && image) {
        image->texture = std::move(texture);
        image->sprite.clear();
    } else {
        // Also reached with the transfer still running, when the object was switched off during
        // the wait.
        request->Abort();
        object()->SetActive(false);
    }
    // Set after a failure too; the object's active state tells the two apart.
    DownloadFinished = true;
}
