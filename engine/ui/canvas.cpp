/*
 * Keeps a list of the canvases attached so far and works out from it which are drawn on their own
 * and in what order. Root canvases are found by walking up the parents, and the scale and size of
 * a nested canvas come from its root.
 */
#include "engine/ui/canvas.h"

#include "engine/core/device.h"
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

namespace engine::ui {
namespace {

// An entry turns null once its canvas has gone; such entries are erased at the next attach or
// DrawOrder.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}

}  // namespace

void Canvas::OnAttached() {
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    all.emplace_back(this);
}

bool Canvas::isRootCanvas() const {
    for (const Object* o = object() ? object()->parent() : nullptr; o; o = o->parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    return object() ? RootCanvasOf(object()) : nullptr;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (!root)
        root = this;
    auto* scaler = root->object() ? root->object()->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler)
        return 1;
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                      static_cast<float>(Screen::height()));
}

Vec2 Canvas::size() const {
    float f = scaleFactor();
    // A zero, negative or NaN factor counts as 1 before the division; with a factor of 2, 1920
    // pixels give 960 units.
    if (!(f > 0))
        f = 1;
    return {Screen::width() / f, Screen::height() / f};
}

std::vector<Canvas*> Canvas::DrawOrder() {
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& ref : all) {
        Canvas* c = ref.get();
        if (!c->enabled() || !c->object() || !c->object()->activeInHierarchy())
            continue;
        if (c->isRootCanvas() || c->overrideSorting)
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas* RootCanvasOf(const Object* object) {
    Canvas* found = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so the last one found is the
    // outermost.
    for (const Object* o = object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

}  // namespace engine::ui
