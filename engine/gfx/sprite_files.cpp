/*
 * Finds a sprite's file by name, decodes it and logs why when it can't.
 */
#include "engine/gfx/sprite_files.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/image_decode.h"

namespace engine {

std::shared_ptr<Texture> LoadSprite(const std::filesystem::path& contentDir,
                                    const std::string& name) {
    std::shared_ptr<Texture> found;
    const auto dir = contentDir / "sprites";
    const bool hasExtension = std::filesystem::path(name).has_extension();
    for (const char* ext : {"", ".png", ".jpg"}) {
        // "icon" skips the bare name and tries "icon.png", then "icon.jpg"; "icon.png" is tried
        // just as written.
        if ((*ext == 0) != hasExtension)
            continue;
        auto file = Paths::SafeJoin(dir, name + ext);
        std::error_code ec;
        // With `ec`, a file system error counts as no file instead of throwing.
        if (file && std::filesystem::is_regular_file(*file, ec)) {
            std::string error;
            found = DecodeImageFile(*file, &error);
            if (!found)
                Log::Warning("sprite '{}': {}", name, error);
            // The first existing file decides: an unreadable ".png" doesn't fall back to the
            // ".jpg".
            break;
        }
    }
    if (!found)
        Log::Warning("no sprite '{}' under {}; drawing its colour", name, dir.string());
    return found;
}

}  // namespace engine
