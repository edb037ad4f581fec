/*
 * Hands out small pieces from per-thread pools, carving them from large aligned slabs and reusing
 * freed ones through a list per size. Allocate tries its own list, then the pieces other threads
 * returned, then fresh slab memory. Deallocate must be given the size that was asked for, as the
 * size alone picks the list or operator delete.
 */
#include "engine/core/small_pool.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZARVO_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZARVO_POOL_BYPASSED 1
#endif
#endif

namespace engine {

namespace {
constexpr std::align_val_t kSlabAlignment{SmallPool::kSlab};
}

SmallPool::~SmallPool() {
    while (slabs_) {
        // Read first, because the head lies inside the slab being freed.
        SlabHead* next = slabs_->next;
        ::operator delete(slabs_, kSlabAlignment);
        slabs_ = next;
    }
}

void* SmallPool::Allocate(std::size_t size) {
    if (size > kLargest)
        return ::operator new(size);
    // Sizes 1 to 16 give list 0, 17 gives 1 and 512 gives 31, the last one.
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    // The relaxed look only avoids a costly exchange; the acquire on the exchange makes the links
    // written by the freeing threads visible.
    if (!lists_[index] && returned_[index].load(std::memory_order_relaxed))
        lists_[index] = returned_[index].exchange(nullptr, std::memory_order_acquire);
    if (Link* piece = lists_[index]) {
        lists_[index] = piece->next;
        return piece;
    }
    const std::size_t rounded = (index + 1) * kGrain;
    // In a new pool both pointers are null, so the first request takes a slab.
    if (static_cast<std::size_t>(end_ - next_) < rounded) {
        // The slab's first grain is its head; the rest of an old slab's tail is left.
        auto* slab = static_cast<std::byte*>(::operator new(kSlab, kSlabAlignment));
        auto* head = reinterpret_cast<SlabHead*>(slab);
        head->next = slabs_;
        head->owner = this;
        slabs_ = head;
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
    // Clearing the low 18 bits gives the slab's start: 0x85230 becomes 0x80000.
    const auto slab = reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kSlab} - 1);
    SmallPool* owner = reinterpret_cast<SlabHead*>(slab)->owner;
    if (owner == this) {
        link->next = lists_[index];
        lists_[index] = link;
        return;
    }
    // Pushed only, and taken only whole, so no piece is seen twice.
    std::atomic<Link*>& returned = owner->returned_[index];
    link->next = returned.load(std::memory_order_relaxed);
    // A failed exchange stores the current head in link->next, so the loop needs no body.
    while (!returned.compare_exchange_weak(link->next, link, std::memory_order_release,
                                           std::memory_order_relaxed)) {
    }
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
