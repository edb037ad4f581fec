#pragma once
// What the interface would draw this frame, as a flat list in draw order: the window backend
// draws it as it comes, and headless tests read it. Colours already carry the canvas groups'
// alpha; rectangles, points, widths and font sizes are screen pixels (origin bottom left,
// y up). Fully transparent elements and empty texts are left out.
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct DrawCommand {
    enum class Kind { Image, Text, Line };
    Kind kind = Kind::Image;
    const Object* object = nullptr;  // valid while the frame lasts
    std::string name;                // the object's name
    int sortingOrder = 0;
    Rect rect;
    Color color;
    bool clipped = false;
    Rect clip;

    // Images.
    std::shared_ptr<Texture> texture;
    std::string sprite;
    Rect uvRect{0, 0, 1, 1};
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Texts.
    std::string text;
    bool richText = false;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    std::string font;
    bool wordWrap = true;

    // Lines: one colour and one width per point.
    std::vector<Vec2> points;
    std::vector<Color> pointColors;
    std::vector<float> widths;
    bool loop = false;
};

std::vector<DrawCommand> CollectDrawList();

}  // namespace engine::ui
