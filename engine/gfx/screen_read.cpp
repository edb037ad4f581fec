/*
 * Queues screen read requests until a backend takes them. The requester and the queue share each
 * ScreenRead, so what the backend fills in shows up in the requester's pointer.
 */
#include "engine/gfx/screen_read.h"

#include "engine/core/class_state.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::shared_ptr<ScreenRead>>& Queue() {
    static std::vector<std::shared_ptr<ScreenRead>> queue;
    return queue;
}

const bool registered = ClassState::Register([] { Queue().clear(); }, ClassState::Scope::Engine);

}  // namespace

std::shared_ptr<ScreenRead> ScreenReads::Request(int x, int y, int width, int height) {
    auto read = std::make_shared<ScreenRead>();
    read->x = x;
    read->y = y;
    read->width = std::max(width, 1);
    read->height = std::max(height, 1);
    Queue().push_back(read);
    return read;
}

std::vector<std::shared_ptr<ScreenRead>> ScreenReads::Take() {
    std::vector<std::shared_ptr<ScreenRead>> taken;
    // Swapping empties the queue in one step, so requests made while these are being filled wait
    // for the next Take.
    taken.swap(Queue());
    return taken;
}

bool ScreenReads::Pending() {
    return !Queue().empty();
}

}  // namespace engine
