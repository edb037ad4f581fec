#pragma once
// Reading back a rectangle of the screen as it is drawn: the game asks before a frame is
// drawn, the backend copies the rectangle while it draws that frame (before the picture is
// shown, the only moment a window's pixels can be read), and an end-of-frame routine picks
// the picture up. The headless backend paints the interface's draw list in software for the
// rectangles asked for, so tests read what a window would show. Main thread only.
#include "engine/gfx/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ScreenRead {
    // Screen pixels, origin bottom left, y up (as the draw list and input).
    int x = 0, y = 0, width = 0, height = 0;
    // Set once the frame has been drawn; false after it means the backend draws nothing.
    bool done = false;
    // RGBA, top row first, width x height; null when the read failed (see error).
    std::shared_ptr<Texture> picture;
    std::string error;
};

class ScreenReads {
  public:
    // Asks for this rectangle of the next frame drawn; sizes below 1 count as 1.
    static std::shared_ptr<ScreenRead> Request(int x, int y, int width, int height);
    // For backends, while drawing: the reads asked for before this frame; each is theirs
    // to fill and mark done.
    static std::vector<std::shared_ptr<ScreenRead>> Take();
    static bool Pending();
};

}  // namespace engine
