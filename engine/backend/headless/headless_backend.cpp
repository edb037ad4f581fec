#include "engine/backend/headless/headless_backend.h"

#include "engine/gfx/screen_read.h"
#include "engine/ui/draw_list_painter.h"

namespace engine {

void HeadlessBackend::Render() {
    lastEffect_ = ScreenEffect::Drawn();
    if (!ScreenReads::Pending())
        return;
    const auto commands = ui::CollectDrawList();
    for (const auto& read : ScreenReads::Take()) {
        read->picture = ui::PaintDrawList(commands, read->x, read->y, read->width, read->height);
        read->done = true;
    }
}

}  // namespace engine
