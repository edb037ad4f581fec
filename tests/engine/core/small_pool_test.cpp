#include "engine/core/small_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::SmallPool;

TEST(SmallPoolTest, AFreedPieceComesBackOnlyForItsOwnSize) {
    SmallPool pool;
    void* a = pool.Allocate(40);
    void* b = pool.Allocate(40);
    pool.Deallocate(a, 40);
    EXPECT_NE(pool.Allocate(80), a);  // another size takes a new piece
    EXPECT_EQ(pool.Allocate(33), a);  // 33 and 40 round to the same 48
    EXPECT_NE(pool.Allocate(40), b);
    void* big = pool.Allocate(SmallPool::kLargest + 1);  // from operator new, given back to it
    std::memset(big, 1, SmallPool::kLargest + 1);
    pool.Deallocate(big, SmallPool::kLargest + 1);
}

// More pieces than one slab holds, of mixed sizes, freed and taken again: every piece is
// aligned, none overlaps another, and what is written into one stays.
TEST(SmallPoolTest, ManyPiecesOverSeveralSlabsKeepApart) {
    SmallPool pool;
    struct Piece {
        unsigned char* p;
        std::size_t size;
    };
    std::vector<Piece> pieces;
    auto take = [&](std::size_t size) {
        auto* p = static_cast<unsigned char*>(pool.Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % SmallPool::kGrain, 0u);
        std::memset(p, static_cast<int>(pieces.size() % 251), size);
        pieces.push_back({p, size});
    };
    const std::size_t sizes[] = {8, 16, 24, 100, 200, 512};
    for (int i = 0; i < 6000; ++i)
        take(sizes[i % 6]);
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        pool.Deallocate(pieces[i].p, pieces[i].size);
    std::vector<Piece> kept;
    for (std::size_t i = 1; i < pieces.size(); i += 2)
        kept.push_back(pieces[i]);
    pieces = kept;
    for (int i = 0; i < 3000; ++i)
        take(sizes[(i * 7) % 6]);
    std::set<unsigned char*> starts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(starts.insert(pieces[i].p).second);
        if (i >= kept.size())
            continue;  // the kept ones were filled with their first index
        const auto fill = static_cast<unsigned char>((2 * i + 1) % 251);
        for (std::size_t k = 0; k < pieces[i].size; ++k)
            ASSERT_EQ(pieces[i].p[k], fill) << i;
    }
    for (auto& piece : pieces)
        pool.Deallocate(piece.p, piece.size);
}

// A piece let go on another thread goes back to the pool that made it: kept by the freeing
// thread's pool, the game thread's pieces dropped on a worker were never used again and its
// pool grew for as long as the game ran.
TEST(SmallPoolTest, APieceFreedThroughAnotherPoolGoesBackToItsMaker) {
    SmallPool maker, other;
    void* piece = maker.Allocate(64);
    other.Deallocate(piece, 64);
    EXPECT_NE(other.Allocate(64), piece) << "the freeing pool does not hand it out";
    EXPECT_EQ(maker.Allocate(64), piece) << "its maker does, once its own list is empty";
}

// A worker frees the pieces the main thread made while the main thread goes on taking new
// ones: every freed piece is taken again, none twice, and the maker needs no more memory.
TEST(SmallPoolTest, PiecesFreedOnAWorkerAreTakenAgainByTheirMaker) {
    constexpr int kPieces = 20000;
    SmallPool maker;
    std::vector<void*> made;
    for (int i = 0; i < kPieces; ++i)
        made.push_back(maker.Allocate(48));
    std::thread worker([&] {
        SmallPool own;
        for (void* p : made)
            own.Deallocate(p, 48);
    });
    std::set<void*> taken;
    for (int i = 0; i < kPieces / 2; ++i)
        taken.insert(maker.Allocate(48));  // while the worker frees: old or new pieces
    worker.join();
    const std::set<void*> old(made.begin(), made.end());
    std::size_t fresh = 0;
    for (void* p : taken)
        fresh += old.count(p) ? 0 : 1;
    for (std::size_t i = taken.size(); i < kPieces + fresh; ++i)
        EXPECT_TRUE(taken.insert(maker.Allocate(48)).second) << "a piece handed out twice";
    std::size_t reused = 0;
    for (void* p : taken)
        reused += old.count(p);
    EXPECT_EQ(reused, static_cast<std::size_t>(kPieces)) << "every freed piece came back";
}

}  // namespace
