/*
 * Holds the one shared effect slot and the parameter lookups. Set, Clear and Current work on the
 * slot itself, while Drawn hands out a snapshot, so later parameter writes don't alter a frame in
 * progress. A registered callback empties the slot for the engine scope.
 */
#include "engine/gfx/image_effect.h"

#include "engine/core/class_state.h"

namespace engine {

namespace {

std::shared_ptr<ImageEffect>& Active() {
    static std::shared_ptr<ImageEffect> active;
    return active;
}

const bool registered = ClassState::Register([] { Active().reset(); }, ClassState::Scope::Engine);

}  // namespace

float ImageEffect::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 ImageEffect::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}

void ScreenEffect::Set(std::shared_ptr<ImageEffect> effect) {
    Active() = std::move(effect);
}

void ScreenEffect::Clear(const ImageEffect* effect) {
    // Compares addresses, so an equal effect held in another object isn't cleared.
    if (Active().get() == effect)
        Active().reset();
}

std::shared_ptr<ImageEffect> ScreenEffect::Current() {
    return Active();
}

std::optional<ImageEffect> ScreenEffect::Drawn() {
    const auto& a = Active();
    if (!a || !a->enabled)
        return std::nullopt;
    return *a;
}

}  // namespace engine
