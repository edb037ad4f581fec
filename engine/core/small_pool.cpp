#include "engine/core/small_pool.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZARVO_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZARVO_POOL_BYPASSED 1
#endif
#endif

namespace engine {

SmallPool::~SmallPool() {
    while (slabs_) {
        Link* next = slabs_->next;
        ::operator delete(slabs_);
        slabs_ = next;
    }
}

void* SmallPool::Allocate(std::size_t size) {
    if (size > kLargest)
        return ::operator new(size);
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    if (Link* piece = lists_[index]) {
        lists_[index] = piece->next;
        return piece;
    }
    const std::size_t rounded = (index + 1) * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < rounded) {
        // The slab's first grain links the slabs; the rest of an old slab's tail is left.
        auto* slab = static_cast<std::byte*>(::operator new(kSlab));
        auto* link = reinterpret_cast<Link*>(slab);
        link->next = slabs_;
        slabs_ = link;
        next_ = slab + kGrain;
        end_ = slab + kSlab;
    }
    void* piece = next_;
    next_ += rounded;
    return piece;
}

void SmallPool::Deallocate(void* p, std::size_t size) noexcept {
    if (!p)
        return;
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    auto* link = static_cast<Link*>(p);
    link->next = lists_[index];
    lists_[index] = link;
}

#ifdef ZARVO_POOL_BYPASSED

void* SmallAllocate(std::size_t size) {
    return ::operator new(size);
}

void SmallDeallocate(void* p, std::size_t /*size*/) noexcept {
    ::operator delete(p);
}

#else

namespace {

// Never destroyed: its pieces may outlive the thread (freed by another one), so its slabs do.
SmallPool& ThreadPool() {
    thread_local SmallPool* pool = nullptr;  // constant-initialised: no guard on each use
    if (!pool) [[unlikely]]
        pool = new SmallPool();
    return *pool;
}

}  // namespace

void* SmallAllocate(std::size_t size) {
    return ThreadPool().Allocate(size);
}

void SmallDeallocate(void* p, std::size_t size) noexcept {
    ThreadPool().Deallocate(p, size);
}

#endif

}  // namespace engine
