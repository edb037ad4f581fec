// The one reset path of class-wide state: fields registered next to their initial values,
// reset by the engine's end, the harness's start and (the game's part only) ResetGame.
#include "engine/core/class_state.h"

#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Counters {
    static inline int Plain = engine::ClassWide(Plain, 7);
    static inline std::string Name = engine::ClassWide(Name);
    static inline std::vector<int> List = engine::ClassWide(List, std::vector<int>{1, 2});
    // A function: a new object after each reset, not the first one again.
    static inline std::shared_ptr<int> Shared =
        engine::ClassWide(Shared, [] { return std::make_shared<int>(3); });
};

int engineField = 5;
const bool engineRegistered =
    engine::ClassState::Register([] { engineField = 5; }, engine::ClassState::Scope::Engine);

void Dirty() {
    Counters::Plain = 1;
    Counters::Name = "changed";
    Counters::List.clear();
    *Counters::Shared = 99;
    engineField = 0;
}

TEST(ClassState, FieldsStartAtTheirInitialValues) {
    engine::ClassState::ResetAll();
    EXPECT_EQ(Counters::Plain, 7);
    EXPECT_EQ(Counters::Name, "");
    EXPECT_EQ(Counters::List, (std::vector<int>{1, 2}));
    ASSERT_TRUE(Counters::Shared);
    EXPECT_EQ(*Counters::Shared, 3);
}

TEST(ClassState, ResetAllPutsEveryFieldBackAndMakesNewObjects) {
    Dirty();
    const auto old = Counters::Shared;
    engine::ClassState::ResetAll();
    EXPECT_EQ(Counters::Plain, 7);
    EXPECT_EQ(Counters::Name, "");
    EXPECT_EQ(Counters::List, (std::vector<int>{1, 2}));
    EXPECT_NE(Counters::Shared, old);
    EXPECT_EQ(*Counters::Shared, 3);
    EXPECT_EQ(*old, 99) << "whoever still holds the old object keeps it";
    EXPECT_EQ(engineField, 5);
}

TEST(ClassState, ResetGameLeavesTheEnginesFacilitiesAlone) {
    Dirty();
    engine::ClassState::ResetGame();
    EXPECT_EQ(Counters::Plain, 7);
    EXPECT_EQ(engineField, 0);
    engine::ClassState::ResetAll();
    EXPECT_EQ(engineField, 5);
}

TEST(ClassState, TheHarnessStartsCleanAndTheEnginesEndResets) {
    Dirty();
    {
        engine::testing::Harness h;
        EXPECT_EQ(Counters::Plain, 7) << "the harness resets when it starts";
        EXPECT_EQ(engineField, 5);
        ASSERT_TRUE(h.RunFrames(3));
        EXPECT_GT(engine::Time::frameCount(), 0);
        Dirty();
        // The running engine's own state survives a reset of the game's part.
        engine::ClassState::ResetGame();
        EXPECT_EQ(engineField, 0);
        EXPECT_GT(engine::Time::frameCount(), 0);
    }
    EXPECT_EQ(Counters::Plain, 7) << "the engine's end resets";
    EXPECT_EQ(engineField, 5);
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

}  // namespace
