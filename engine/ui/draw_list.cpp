/*
 * Flattens the interface into DrawCommands in the order WalkInDrawOrder visits the objects. Each
 * live, enabled image, label or line gives at most one command: Base fills the part they share,
 * then the branch for its type adds the rest. Group alpha is multiplied in before the transparency
 * tests, so an element faded out by its group is dropped too.
 */
#include "engine/ui/draw_list.h"

#include "engine/gfx/line_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/walk.h"

#include <cmath>

namespace engine::ui {
namespace {

// The node's alpha scales the colour's own: 0.5 under a group at 0.5 becomes 0.25.
DrawCommand Base(const WalkNode& n, DrawCommand::Kind kind, Color color) {
    DrawCommand c;
    c.kind = kind;
    c.object = n.object;
    c.name = n.object->name();
    c.sortingOrder = n.sortingOrder;
    c.rect = n.placement.ScreenRect();
    c.color = color;
    c.color.a *= n.alpha;
    c.clipped = n.clipped;
    c.clip = n.clip;
    return c;
}

void AddLine(const WalkNode& n, const LineRenderer& line, std::vector<DrawCommand>& out) {
    const auto& pts = line.positions();
    if (pts.size() < 2)
        return;
    // A line's colours are per point, in pointColors; the command's own colour is just white with
    // the node's alpha.
    DrawCommand c = Base(n, DrawCommand::Kind::Line, Color{1, 1, 1, 1});
    const Affine2 toScreen = n.placement.ToScreen();
    const auto* rt = n.object->GetComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Rect& r = n.placement.rect;
    // Local points are measured from the pivot: a rect with x -100, width 200 and pivot 0.5 has
    // its origin at x 0.
    const Vec2 origin{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const float widthScale = std::abs(toScreen.scale.x);
    bool visible = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Runs from 0 at the first point to 1 at the last, so five points give steps of 0.25. The
        // size test above keeps the divisor from being zero.
        const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        const Vec2 p{pts[i].x, pts[i].y};
        // World-space points are taken as screen pixels already, which is why their widths are not
        // scaled either.
        c.points.push_back(line.useWorldSpace ? p : toScreen.Apply(origin + p));
        Color col = line.ColorAt(t);
        col.a *= n.alpha;
        // One visible point keeps the whole line, since colour may fade along it.
        visible = visible || col.a > 0;
        c.pointColors.push_back(col);
        c.widths.push_back(line.WidthAt(t) * (line.useWorldSpace ? 1 : widthScale));
    }
    if (!visible)
        return;
    c.loop = line.loop;
    out.push_back(std::move(c));
}

}  // namespace

std::vector<DrawCommand> CollectDrawList() {
    std::vector<DrawCommand> out;
    WalkInDrawOrder([&](const WalkNode& n) {
        for (auto& comp : n.object->components()) {
            if (comp->destroyed() || !comp->enabled())
                continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                DrawCommand c = Base(n, DrawCommand::Kind::Image, img->color);
                if (c.color.a <= 0)
                    continue;
                c.texture = img->texture;
                c.sprite = img->sprite;
                c.uvRect = img->uvRect;
                c.imageType = img->type;
                c.fillMethod = img->fillMethod;
                c.fillOrigin = img->fillOrigin;
                c.fillClockwise = img->fillClockwise;
                c.fillAmount = img->fillAmount;
                c.preserveAspect = img->preserveAspect;
                out.push_back(std::move(c));
            } else if (auto* label = dynamic_cast<const Label*>(comp.get())) {
                DrawCommand c = Base(n, DrawCommand::Kind::Text, label->color);
                if (c.color.a <= 0 || label->text.empty())
                    continue;
                c.text = label->text;
                c.richText = label->richText;
                // Size 20 at a vertical scale of 1.5 becomes 30 pixels; the absolute value keeps a
                // mirrored label's size positive.
                c.fontSize = label->fontSize * std::abs(n.placement.ToScreen().scale.y);
                c.alignment = label->alignment;
                c.fontStyle = label->fontStyle;
                c.font = label->font;
                c.wordWrap = label->wordWrap;
                out.push_back(std::move(c));
            } else if (auto* line = dynamic_cast<const LineRenderer*>(comp.get())) {
                AddLine(n, *line, out);
            }
        }
    });
    return out;
}

}  // namespace engine::ui
