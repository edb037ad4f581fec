/*
 * Holds the open backdrops in one static map from integer key to weak reference, so the map itself
 * keeps no backdrop alive. Opening builds a stretched image object and stores it under the next
 * key; closing and the queries first prune dead entries, then look at the map. A backdrop
 * destroyed elsewhere therefore counts as closed.
 */
#include "engine/ui/modal.h"

#include "engine/core/class_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <map>

namespace engine::ui {
namespace {

struct ModalState {
    std::map<int, std::weak_ptr<Object>> open;
    int next = 0;
};

ModalState& S() {
    static ModalState s;
    return s;
}

void Prune() {
    std::erase_if(S().open, [](const auto& p) {
        auto o = p.second.lock();
        return !o || o->destroyed();
    });
}

}  // namespace

int Modal::Open(Object* front, Color color, std::shared_ptr<Texture> texture, std::string sprite) {
    if (!front)
        return 0;
    Object* parent = front->parent();
    if (!parent) {
        Canvas* c = RootCanvasOf(front);
        parent = c ? c->object() : nullptr;
    }
    Object* backdrop = Object::Create("ModalBackdrop", parent);
    RectOf(backdrop)->Stretch();
    auto* image = backdrop->AddComponent<Image>();
    image->color = color;
    image->texture = std::move(texture);
    image->sprite = std::move(sprite);
    // A front without a parent is no sibling of its backdrop, so there is no common order to set.
    if (parent && front->parent() == parent)
        backdrop->SetSiblingIndex(front->SiblingIndex());
    Prune();
    // Counting starts at 1, which leaves 0 free as the answer for a null front.
    const int key = ++S().next;
    S().open[key] = backdrop->weak_from_this();
    return key;
}

bool Modal::Close(int key) {
    Prune();
    auto it = S().open.find(key);
    if (it == S().open.end())
        return false;
    if (auto o = it->second.lock()) {
        o->SetActive(false);
        Destroy(o.get());
    }
    S().open.erase(it);
    return true;
}

bool Modal::IsOpen(int key) {
    Prune();
    return S().open.count(key) != 0;
}

int Modal::OpenCount() {
    Prune();
    return static_cast<int>(S().open.size());
}

Object* Modal::Backdrop(int key) {
    Prune();
    auto it = S().open.find(key);
    return it == S().open.end() ? nullptr : it->second.lock().get();
}

// Leaves the backdrop objects themselves alone. Numbering starts over at 1, so keys from before
// must not be used afterwards.
void Modal::Reset() {
    S() = ModalState{};
}

namespace {
const bool registered = ClassState::Register(&Modal::Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine::ui
