/*
 * Checks in which order the texture pool evicts and which textures it hands to its destroyer, then
 * how hex text becomes a colour and how a difficulty picks its colour band. The pool tests plug in
 * a callback and compare what it received with what the pool still holds.
 */
#include "menu/fifo_caching_pool.h"

#include "menu/basic_grid_adapter.h"
#include "menu/difficulty_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the destroyed keys in the order of the calls. The callback captures this object by
// pointer, so it must outlive the pool; the tests declare it first for that reason.
struct Destroyed {
    std::vector<std::string> keys;
    FIFOCachingPool::ObjectDestroyer fn() {
        return [this](const std::string& k, const std::shared_ptr<engine::Texture>&) {
            keys.push_back(k);
        };
    }
};

std::shared_ptr<engine::Texture> Tex() {
    return engine::Texture::Create(1, 1);
}

TEST(FIFOCachingPool, AtCapacityTheOldestKeyGoesToTheDestroyer) {
    Destroyed d;
    FIFOCachingPool pool(2, d.fn());
    auto a = Tex(), b = Tex(), c = Tex();
    pool.Put("a", a);
    pool.Put("b", b);
    pool.Put("c", c);
    EXPECT_EQ(pool.CurrentCount(), 2);
    EXPECT_FALSE(pool.Get("a"));
    EXPECT_EQ(pool.Get("b"), b);
    EXPECT_EQ(pool.Get("c"), c);
    EXPECT_EQ(d.keys, std::vector<std::string>{"a"});
}

// The menu's own pool: an evicted icon is freed once no cell shows it any more.
TEST(FIFOCachingPool, TheMenusPoolFreesTheTextureItEvicts) {
    FIFOCachingPool pool(1, &BasicGridAdapter::ImageDestroyer);
    auto pooledOnly = Tex();
    const std::weak_ptr<engine::Texture> evicted = pooledOnly;
    // Moving the pointer in leaves the pool as sole owner, so the weak pointer expires as soon as
    // the pool lets go.
    pool.Put("a", std::move(pooledOnly));
    auto shown = Tex();  // also on a cell
    pool.Put("b", shown);
    EXPECT_TRUE(evicted.expired()) << "the evicted icon was not freed";
    // This evicts "b", and only the local reference to its texture is left.
    pool.Put("c", Tex());
    EXPECT_EQ(shown.use_count(), 1) << "the pool let go; the cell keeps its picture";
}

TEST(FIFOCachingPool, PutOfAHeldKeyReplacesItsValueInPlace) {
    Destroyed d;
    FIFOCachingPool pool(2, d.fn());
    auto a1 = Tex(), a2 = Tex(), b = Tex(), c = Tex();
    pool.Put("a", a1);
    pool.Put("b", b);
    pool.Put("a", a2);
    EXPECT_EQ(pool.CurrentCount(), 2);
    EXPECT_EQ(pool.Get("a"), a2);
    pool.Put("c", c);  // "a" is still the oldest key
    EXPECT_FALSE(pool.Get("a"));
    // The first "a" is the replaced a1, the second is a2, evicted when "c" came in.
    EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "a"}));
}

TEST(FIFOCachingPool, RemoveTakesTheKeyOutOfTheOrderToo) {
    Destroyed d;
    FIFOCachingPool pool(2, d.fn());
    pool.Put("a", Tex());
    pool.Put("b", Tex());
    pool.Remove("a");
    EXPECT_EQ(pool.CurrentCount(), 1);
    // The key comes back as the newest, behind "b". Had Remove left its old place in the order,
    // "c" would push out "a" instead.
    pool.Put("a", Tex());
    pool.Put("c", Tex());  // evicts "b", the oldest that is held
    EXPECT_FALSE(pool.Get("b"));
    EXPECT_TRUE(pool.Get("a"));
    EXPECT_TRUE(pool.Get("c"));
    EXPECT_EQ(d.keys, std::vector<std::string>{"b"}) << "Remove calls no destroyer";
    pool.Remove("missing");
    EXPECT_EQ(pool.CurrentCount(), 2);
}

TEST(FIFOCachingPool, ClearGivesEveryTextureToTheDestroyer) {
    Destroyed d;
    FIFOCachingPool pool(5, d.fn());
    pool.Put("a", Tex());
    pool.Put("empty", nullptr);
    pool.Put("b", Tex());
    pool.Clear();
    EXPECT_EQ(pool.CurrentCount(), 0);
    // The null entry is dropped without a call to the destroyer.
    EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "b"}));
}

TEST(HexToColor, DigitsPrefixesAlphaAndBadText) {
    using engine::Color;
    const struct {
        const char* text;
        Color colour;
    } cases[] = {
        {"FF8000", Color::Rgba8(255, 128, 0)},
        {"#ff8000", Color::Rgba8(255, 128, 0)},
        {"0x00FF0080", Color::Rgba8(0, 255, 0, 128)},
        {"#0x102030", Color::Rgba8(16, 32, 48)},
        {"1234567", Color::Rgba8(18, 52, 86)},  // seven digits: the alpha pair is incomplete
        {"FFF", Color{0, 0, 0, 1}},
        {"", Color{0, 0, 0, 1}},
        {"GG0000", Color{0, 0, 0, 1}},
        {"12 456", Color{0, 0, 0, 1}},
    };
    // Text that cannot be read gives opaque black. "12 456" has six characters, but the space
    // makes it invalid; it is not skipped.
    for (const auto& c : cases)
        EXPECT_EQ(hexToColor(c.text), c.colour) << c.text;
}

TEST(DifficultyBands, ThreeIsYellowFiveIsRedTheRestGreen) {
    const DifficultyBands b = DifficultyBands::Default();
    // Numbers below and above the usual range must get a band too, so green serves as the
    // fallback.
    for (int d : {-1, 0, 1, 2, 4, 6, 99})
        EXPECT_EQ(b.GetDifficultyBCR(d).Light, b.Green.Light) << d;
    EXPECT_EQ(b.GetDifficultyBCR(3).Light, b.Yellow.Light);
    EXPECT_EQ(b.GetDifficultyBCR(5).Light, b.Red.Light);
}

}  // namespace
