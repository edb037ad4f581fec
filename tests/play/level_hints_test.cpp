// The hint state of a level: eligibility, the hint choice (order file, random pick), the
// charge against the allowance and free hints after finds.
#include "play/level_hints.h"
#include "core/app/app.h"
#include "engine/core/random.h"
#include "play/hint_image_source.h"
#include "play/hints_info.h"
#include "tests/play/play_test_level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// An image manager with a chosen order and a set of trackers without a picture.
class FakeImages : public IHintImageSource {
  public:
    // A tracker has a picture unless its id is in missing, so a new FakeImages has one for every
    // tracker.
    bool HintImageAvailable(int trackid) const override { return !missing.count(trackid); }
    // Null stands for a source without an order. Otherwise the pointer leads into this object, so
    // a test can change info up to the moment of the call.
    const HintsInfo* CurrHintsInfo() const override { return hasOrder ? &info : nullptr; }
    HintsInfo info;
    bool hasOrder = true;
    std::set<int> missing;
};

// The hint state does not hold its level: it asks the static PlayLevel function, which this
// fixture points at its own level member. MakeLevel can therefore replace the level between cases
// without touching hints, but SetupGameHints has to follow so that the Hints array fits the new
// tracker count.
class LevelHintsTest : public playtest::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::Random::Seed(1);
        LevelHints::PlayLevel = [this] { return &level; };
    }
    void TearDown() override {
        // The function has captured this fixture, so it must be dropped before the fixture is
        // destroyed.
        LevelHints::PlayLevel = nullptr;
        PlayTest::TearDown();
    }
    // A level of the scene "SC" with n trackers after the scene-motion tracker.
    void MakeLevel(int n) {
        std::vector<trackerobj> ts;
        for (int i = 1; i <= n; ++i)
            ts.push_back(playtest::Still(i, 100, 100, 50));
        level = playtest::HLevel(50, ts);
        level.scenecode = "SC";
        level.numtracks = n;
        // These levels are not processed, so the list shared by trackers and TrackObjs and the
        // count in numtracks are set by hand.
        level.trackers = level.TrackObjs;
    }
    trackerobj& T(int id) { return (*level.trackers)[id]; }
    // Every id the random pick returns over many draws.
    std::set<int> Picks(const IHintImageSource* him = nullptr) {
        std::set<int> seen;
        // Fixed seeds make the result repeatable. With at most five candidates in these tests, 200
        // draws are plenty for each to turn up. The draws only add up to one set if
        // GenerateRandomHint opens nothing itself.
        for (int seed = 0; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            seen.insert(hints.GenerateRandomHint(him));
        }
        return seen;
    }

    levelobj level;
    LevelHints hints;
};

// The pick works on the eligible trackers in id order, leaves out the first and draws from the
// next five at most. With 10 trackers and 1 ineligible, the eligible ones are 2 to 10: 2 is left
// out and the draw is from 3 to 7. The result 0 means that there is nothing to hint.
TEST_F(LevelHintsTest, RandomPickSkipsTheFirstEligibleUnlessAlone) {
    struct Case {
        int trackers;
        std::vector<int> ineligible;
        std::set<int> expected;
    };
    const std::vector<Case> cases = {
        {0, {}, {0}},
        {1, {}, {1}},
        {3, {1, 2}, {3}},            // one eligible: always it
        {2, {}, {2}},                // two: always the second
        {4, {2}, {3, 4}},            // eligible 1, 3, 4: the 2nd or the last
        {8, {}, {2, 3, 4, 5, 6}},    // six or more: 2nd to 6th
        {10, {1}, {3, 4, 5, 6, 7}},  // counted among eligible ones only
        {3, {1, 2, 3}, {0}},         // none eligible
    };
    for (const auto& c : cases) {
        MakeLevel(c.trackers);
        hints.SetupGameHints();
        // Trackers are marked found after the setup, so the pick has to judge eligibility at the
        // time of the draw.
        for (int id : c.ineligible)
            T(id).Success = 100;
        EXPECT_EQ(Picks(), c.expected) << c.trackers << " trackers";
    }
}

TEST_F(LevelHintsTest, EligibilityRules) {
    App::CSI->SetupDiffChoices = std::vector<int>{0, 1, 2, 3};
    struct Case {
        const char* name;
        // noImage takes away the picture of tracker 1, while withImages below decides whether the
        // image source is passed at all. The last case needs both: without a source a lacking
        // picture does not count.
        bool use, bonus, found, open, noImage;
        int difficulty;
        bool withImages;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"plain", true, false, false, false, false, 0, false, true},
        {"unused", false, false, false, false, false, 0, false, false},
        {"found", true, false, true, false, false, 0, false, false},
        {"hint open", true, false, false, true, false, 0, false, false},
        {"bonus, difficulty 1", true, true, false, false, false, 1, false, false},
        {"bonus, difficulty 2", true, true, false, false, false, 2, false, true},
        {"bonus, difficulty 3", true, true, false, false, false, 3, false, true},
        {"no picture", true, false, false, false, true, 0, true, false},
        {"picture", true, false, false, false, false, 0, true, true},
        {"no picture, no manager", true, false, false, false, true, 0, false, true},
    };
    for (const auto& c : cases) {
        MakeLevel(2);
        hints.SetupGameHints();
        App::US->UC.GameDifficulty = c.difficulty;
        T(1).use = c.use;
        T(1).bonus = c.bonus;
        T(1).Success = c.found ? 100 : 0;
        // The hint is opened directly in the array, so neither the allowance nor the counters play
        // a part.
        hints.Hints[1] = c.open ? 1 : 0;
        FakeImages images;
        if (c.noImage)
            images.missing.insert(1);
        EXPECT_EQ(hints.CanAddHint(T(1), c.withImages ? &images : nullptr), c.expected) << c.name;
    }
}

// The walk takes the first eligible entry of the order. Entry 0, the scene tracker, ends the walk
// without a choice and leaves it to the random pick: {0, 4} never reaches 4 by order, and the pick
// among 1 to 4 gives 2, 3 or 4. An order with nothing eligible ends the same way: with 1 found,
// the pick among 2, 3 and 4 leaves out 2.
TEST_F(LevelHintsTest, HintOrderChoice) {
    struct Case {
        const char* name;
        std::vector<int> order;
        std::vector<int> found;
        std::set<int> expected;
    };
    const std::vector<Case> cases = {
        {"first eligible entry", {3, 1, 2}, {}, {3}},
        {"found entries skipped", {3, 1, 2}, {3}, {1}},
        {"entry 0 eligible stops the walk", {0, 4}, {}, {2, 3, 4}},
        {"entry 0 after an eligible one", {4, 0}, {}, {4}},
        {"out-of-range entries skipped", {-1, 99, 2}, {}, {2}},
        {"nothing eligible in order", {1}, {1}, {3, 4}},
    };
    for (const auto& c : cases) {
        MakeLevel(4);
        hints.SetupGameHints();
        for (int id : c.found)
            T(id).Success = 100;
        FakeImages images;
        images.info.HintOrder = c.order;
        std::set<int> seen;
        // A choice made by the order gives the same id for every seed; several ids in seen show
        // that the random pick was used.
        for (int seed = 0; seed < 100; ++seed) {
            engine::Random::Seed(seed);
            seen.insert(hints.GetNextHint(&images));
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_TRUE(hints.newHints.empty()) << "GetNextHint opens nothing";
    }
}

TEST_F(LevelHintsTest, WithoutAnOrderTheRandomPickIsUsed) {
    MakeLevel(2);
    hints.SetupGameHints();
    FakeImages images;
    images.hasOrder = false;
    // With two eligible trackers the random pick is bound to give the second, so one call without
    // a special seed is enough.
    EXPECT_EQ(hints.GetNextHint(&images), 2);
    EXPECT_EQ(hints.GetNextHint(nullptr), 2);
}

// A paid hint lowers the allowance by one unless hints are infinite. A free hint leaves the
// allowance alone but is still refused when it is 0. A refused hint changes neither counter.
TEST_F(LevelHintsTest, AddHintCharges) {
    struct Case {
        const char* name;
        int hintsLeft;
        bool infinite;
        bool free;
        bool opened;
        int leftAfter, userCount, freeCount;
    };
    const std::vector<Case> cases = {
        {"paid", 3, false, false, true, 2, 1, 0},
        {"free", 3, false, true, true, 3, 0, 1},
        {"paid, none left", 0, false, false, false, 0, 0, 0},
        {"free, none left", 0, false, true, false, 0, 0, 0},
        {"paid, infinite, none left", 0, true, false, true, 0, 1, 0},
        {"paid, infinite", 5, true, false, true, 5, 1, 0},
    };
    for (const auto& c : cases) {
        MakeLevel(3);
        // A new object starts UserAddHints and FreeAddHints from zero, so each case sees its own
        // hint only.
        hints = LevelHints();
        hints.SetupGameHints();
        App::US->HintsLefts = c.hintsLeft;
        App::US->UC.InfinHints = c.infinite;
        // The option is allowed in all cases, so they differ only in the user's own InfinHints.
        App::CSI->InfinHintsQualityTogOptions.AllowOption = true;
        hints.AddHint(2, c.free);
        EXPECT_EQ(hints.HintShown(2), c.opened) << c.name;
        EXPECT_EQ(hints.newHints, c.opened ? std::vector<int>{2} : std::vector<int>{}) << c.name;
        EXPECT_EQ(App::US->HintsLefts, c.leftAfter) << c.name;
        EXPECT_EQ(hints.UserAddHints, c.userCount) << c.name;
        EXPECT_EQ(hints.FreeAddHints, c.freeCount) << c.name;
    }
}

TEST_F(LevelHintsTest, AddRandomHintOpensThePickInOrder) {
    MakeLevel(2);
    hints.SetupGameHints();
    EXPECT_EQ(hints.AddRandomHint(nullptr, false), 2);
    // Tracker 2 now has its hint open and is no longer eligible. That leaves 1 alone, and a single
    // eligible tracker is not skipped.
    EXPECT_EQ(hints.AddRandomHint(nullptr, false), 1);
    EXPECT_EQ(hints.AddRandomHint(nullptr, false), 0) << "nothing left to open";
    EXPECT_EQ(hints.newHints, (std::vector<int>{2, 1}));
    // Three calls but two charges: the call that found nothing is not counted.
    EXPECT_EQ(hints.UserAddHints, 2);
}

// The counter goes up by one with each find; on reaching the set count it returns to 0 and a hint
// is opened. With a count of 3 it reads 1, 2, 0, 1, and the hint comes with the third find.
TEST_F(LevelHintsTest, FreeHintsByFindCount) {
    struct Case {
        int count;
        int hintsLeft;
        std::vector<int> openedAfterFind;  // newHints size after each find
        std::vector<int> counter;          // nxtFreeHintCounter after each find
    };
    const std::vector<Case> cases = {
        {2, 5, {0, 1, 1, 2}, {1, 0, 1, 0}},  // every second find
        {1, 5, {1, 2, 3, 4}, {0, 0, 0, 0}},  // every find
        {3, 5, {0, 0, 1, 1}, {1, 2, 0, 1}},  // every third
        {2, 0, {0, 0, 0, 0}, {1, 0, 1, 0}},  // none left: nothing, counter restarts anyway
    };
    for (const auto& c : cases) {
        // Four hints at most are opened in a case, so six trackers never run out of eligible ones.
        MakeLevel(6);
        hints = LevelHints();
        hints.SetupGameHints();
        App::CSI->GiveFreeHintsCount = c.count;
        App::US->HintsLefts = c.hintsLeft;
        for (size_t find = 0; find < c.counter.size(); ++find) {
            // The call alone stands for a find; no tracker is marked found here.
            hints.CheckFreeHint(nullptr);
            EXPECT_EQ(static_cast<int>(hints.newHints.size()), c.openedAfterFind[find])
                << "count " << c.count << " find " << find;
            EXPECT_EQ(hints.nxtFreeHintCounter, c.counter[find])
                << "count " << c.count << " find " << find;
        }
        EXPECT_EQ(App::US->HintsLefts, c.hintsLeft) << "free hints cost nothing";
        EXPECT_EQ(hints.FreeAddHints, c.openedAfterFind.back());
    }
}

TEST_F(LevelHintsTest, StoredSceneHintsComeBack) {
    struct Case {
        const char* name;
        // No stored list and a stored empty list are different states, yet both must give all
        // zeros.
        std::optional<std::vector<int>> stored;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"none", std::nullopt, {0, 0, 0, 0}},
        {"empty", std::vector<int>{}, {0, 0, 0, 0}},
        {"shorter", std::vector<int>{0, 1}, {0, 1, 0, 0}},
        {"longer is cut", std::vector<int>{0, 0, 1, 1, 1, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // Three trackers and the scene tracker make four slots, indexed by track id. A stored list
        // is filled up with zeros or cut to that length.
        MakeLevel(3);
        App::UserLevelScores = std::make_shared<LevelStates>();
        LevelState scene("SC", "Scene");
        scene.Hints = c.stored;
        App::UserLevelScores->Add("SC", scene);
        // The level's own state is not read.
        LevelState own("SC-1", "Level");
        own.Hints = std::vector<int>{1, 1, 1, 1};
        App::UserLevelScores->Add("SC-1", own);
        // Leftovers of an earlier game: the setup has to clear both, or old hints would count as
        // new and the first free hint would come too early.
        hints.newHints = {9};
        hints.nxtFreeHintCounter = 4;
        hints.SetupGameHints();
        EXPECT_EQ(hints.Hints, c.expected) << c.name;
        // A hint opened in another level of the scene counts as shown here.
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(hints.HintShown(id), c.expected[id] == 1) << c.name << " id " << id;
        EXPECT_TRUE(hints.newHints.empty());
        EXPECT_EQ(hints.nxtFreeHintCounter, 0);
    }
}

TEST_F(LevelHintsTest, NoLevelStatesNoStoredHints) {
    // A missing score object and one without the scene must both give an empty result.
    App::UserLevelScores.reset();
    EXPECT_FALSE(LevelHints::GetUserSceneHints("SC"));
    App::UserLevelScores = std::make_shared<LevelStates>();
    EXPECT_FALSE(LevelHints::GetUserSceneHints("SC"));
}

TEST_F(LevelHintsTest, HintShownMakesTheArrayAndBoundsIds) {
    MakeLevel(3);
    // SetupGameHints has not run, so this first question has to size the array itself: three
    // trackers and the scene tracker.
    EXPECT_FALSE(hints.HintShown(1));
    EXPECT_EQ(hints.Hints.size(), 4u);
    hints.Hints[3] = 1;
    EXPECT_TRUE(hints.HintShown(3));
    // The array has the indexes 0 to 3; an id on either side of it answers false and is not read.
    EXPECT_FALSE(hints.HintShown(4));
    EXPECT_FALSE(hints.HintShown(-1));
}

}  // namespace
