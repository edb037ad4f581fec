/*
 * Remembers the screen effect of the frame and, when a screen read is waiting, collects the draw
 * list once and paints each read's rectangle from it.
 */
#include "engine/backend/headless/headless_backend.h"

#include "engine/core/paths.h"
#include "engine/gfx/screen_read.h"
#include "engine/gfx/sprite_files.h"
#include "engine/ui/draw_list_painter.h"

namespace engine {

void HeadlessBackend::Render() {
    lastEffect_ = ScreenEffect::Drawn();
    if (!ScreenReads::Pending())
        return;
    const auto commands = ui::CollectDrawList();
    auto sprite = [this](const std::string& name) {
        // A sprite that was not found is cached as null, so it is not looked for again.
        auto it = sprites_.find(name);
        if (it == sprites_.end())
            it = sprites_.emplace(name, LoadSprite(Paths::ContentDir(), name)).first;
        return it->second;
    };
    for (const auto& read : ScreenReads::Take()) {
        read->picture =
            ui::PaintDrawList(commands, read->x, read->y, read->width, read->height, sprite);
        read->done = true;
    }
}

}  // namespace engine
