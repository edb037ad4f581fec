#include "engine/core/class_state.h"

#include <vector>

namespace engine {
namespace {

// Made on first use: registrations run during static initialisation, in any order.
struct Entry {
    std::function<void()> reset;
    ClassState::Scope scope;
};

std::vector<Entry>& Resets() {
    static std::vector<Entry> resets;
    return resets;
}

void Run(bool engineToo) {
    // By index: a reset must not register, but must not break the walk if it does.
    for (std::size_t i = 0; i < Resets().size(); ++i)
        if (engineToo || Resets()[i].scope == ClassState::Scope::Game)
            Resets()[i].reset();
}

}  // namespace

bool ClassState::Register(std::function<void()> reset, Scope scope) {
    Resets().push_back({std::move(reset), scope});
    return true;
}

void ClassState::ResetAll() {
    Run(true);
}

void ClassState::ResetGame() {
    Run(false);
}

}  // namespace engine
