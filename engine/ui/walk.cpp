/*
 * Works out what an element inherits from its ancestors, in two directions. WalkInDrawOrder goes
 * down depth first from each canvas, while NodeOf climbs by recursion to a root and builds the
 * nodes on the way back. Both go through Child, so clipping and group rules are the same for
 * either. A canvas with its own sorting is left out of its parent's walk.
 */
#include "engine/ui/walk.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {
namespace {

// Alphas multiply and the flags can only be switched off: a parent at 0.5 and a group at 0.5 give
// 0.25. With ignoreParentGroups the result is 0.5, and the reset also drops what earlier groups on
// the same object contributed.
void ApplyGroup(WalkNode& n, const WalkNode* parent) {
    n.alpha = parent ? parent->alpha : 1;
    n.interactable = parent ? parent->interactable : true;
    n.blocksRaycasts = parent ? parent->blocksRaycasts : true;
    for (auto* g : n.object->GetComponents<CanvasGroup>()) {
        if (!g->enabled())
            continue;
        if (g->ignoreParentGroups) {
            n.alpha = 1;
            n.interactable = n.blocksRaycasts = true;
        }
        n.alpha *= g->alpha;
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
}

// gridIndex is -1 for a child that no grid places.
WalkNode Child(const WalkNode& parent, Object* child, int gridIndex, int gridCount) {
    WalkNode n;
    n.object = child;
    n.sortingOrder = parent.sortingOrder;
    n.placement = ChildPlacement(parent.placement, *child, gridIndex, gridCount);
    n.clipped = parent.clipped;
    n.clip = parent.clip;
    // The mask is looked up on the parent, so it clips the children and not the masked element
    // itself. Nested masks narrow the clip to their common area.
    if (auto* mask = parent.object->GetComponent<RectMask>(); mask && mask->enabled()) {
        Rect r = parent.placement.ScreenRect();
        n.clip = n.clipped ? n.clip.Intersect(r) : r;
        n.clipped = true;
    }
    ApplyGroup(n, &parent);
    return n;
}

bool OwnLayer(const Object* o) {
    auto* c = o->GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting;
}

void Walk(const WalkNode& node, const std::function<void(const WalkNode&)>& visit) {
    visit(node);
    const auto* grid = node.object->GetComponent<GridLayout>();
    const bool gridOn = grid && grid->enabled();
    // Needed before the first child, since placement takes the total as well as the index.
    const int count = gridOn ? grid->LayoutChildCount() : 0;
    int index = 0;
    // A copy: a visitor may not change the tree, but destruction may be queued meanwhile.
    auto kids = node.object->children();
    for (auto& k : kids) {
        if (k->destroyed() || !k->activeSelf())
            continue;
        int gi = -1;
        // Counted before the layer check below, so a child that is drawn in its own layer still
        // uses up its cell and its later siblings don't shift.
        if (gridOn && GridLayout::IsLayoutChild(k.get()))
            gi = index++;
        if (OwnLayer(k.get()))
            continue;
        Walk(Child(node, k.get(), gi, count), visit);
    }
}

}  // namespace

WalkNode NodeOf(Object* object) {
    if (!object)
        return {};
    auto* canvas = object->GetComponent<Canvas>();
    // The climb ends at a root canvas, or at an object without a parent, which is placed by
    // PlacementOf.
    if ((canvas && canvas->isRootCanvas()) || !object->parent()) {
        WalkNode n;
        n.object = object;
        n.placement =
            canvas && canvas->isRootCanvas() ? RootPlacement(*canvas) : PlacementOf(object);
        n.sortingOrder = canvas ? canvas->sortingOrder : 0;
        ApplyGroup(n, nullptr);
        return n;
    }
    WalkNode parent = NodeOf(object->parent());
    int count = 0;
    // This index and count have to agree with the ones Walk counts, or the same element would get
    // two placements.
    int index = GridIndexOf(*object, &count);
    WalkNode n = Child(parent, object, index, count);
    if (canvas && canvas->overrideSorting)
        n.sortingOrder = canvas->sortingOrder;
    return n;
}

void WalkInDrawOrder(const std::function<void(const WalkNode&)>& visit) {
    for (Canvas* c : Canvas::DrawOrder()) {
        // NodeOf gives a nested canvas the placement, alpha and clip of its ancestors, although it
        // is walked apart from them.
        WalkNode root = NodeOf(c->object());
        root.sortingOrder = c->sortingOrder;
        Walk(root, visit);
    }
}

}  // namespace engine::ui
