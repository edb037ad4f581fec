#pragma once
// Memory for the engine's many small pieces: objects, components, routine entries and
// routine frames. A freed piece waits in the list of its size and is handed out again as it
// is; nothing is merged, nothing is given back. glibc's allocator keeps small freed chunks
// aside instead and merges them all in one go on a later large free, so a big scene's
// teardown paid for a walk over scattered memory that grew faster than the scene.
//
// Each thread has lists of its own. A piece freed on another thread than the one that made it
// (a shared count dropped by a worker) goes back to its maker's pool, which takes such pieces
// in when its own list of that size is empty: kept by the freeing thread instead, pieces made
// by the game thread and let go on a worker would never be handed out again. Built with a
// sanitizer, pieces come from operator new, so that the sanitizer sees every lifetime.
#include <atomic>
#include <cstddef>
#include <new>

namespace engine {

class SmallPool {
  public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 512;  // larger pieces come from operator new
    static constexpr std::size_t kSlab = 256 * 1024;

    SmallPool() = default;
    SmallPool(const SmallPool&) = delete;
    SmallPool& operator=(const SmallPool&) = delete;
    // Gives back the slabs: only for a pool whose pieces are all gone.
    ~SmallPool();

    void* Allocate(std::size_t size);
    // Called on the pool of the thread that frees; a piece of another pool goes back to it.
    void Deallocate(void* p, std::size_t size) noexcept;

  private:
    struct Link {
        Link* next;
    };
    // A slab's first grain: the slabs' chain and the pool that carves it. Slabs are aligned
    // to their size, so a piece finds its slab, and so its pool, from its address.
    struct SlabHead {
        SlabHead* next;
        SmallPool* owner;
    };
    static_assert(sizeof(SlabHead) <= kGrain);
    static constexpr std::size_t kClasses = kLargest / kGrain;

    Link* lists_[kClasses] = {};
    // Pieces freed by other threads: pushed by them, taken whole by this pool's thread.
    std::atomic<Link*> returned_[kClasses] = {};
    SlabHead* slabs_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

// The calling thread's pool (operator new under a sanitizer).
void* SmallAllocate(std::size_t size);
void SmallDeallocate(void* p, std::size_t size) noexcept;

// For allocate_shared: the object and its count in one piece of the pool.
template <typename T>
struct SmallAllocator {
    using value_type = T;
    SmallAllocator() = default;
    template <typename U>
    SmallAllocator(const SmallAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > SmallPool::kGrain)
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        else
            return static_cast<T*>(SmallAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > SmallPool::kGrain)
            ::operator delete (p, std::align_val_t{alignof(T)});
        else
            SmallDeallocate(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const SmallAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
