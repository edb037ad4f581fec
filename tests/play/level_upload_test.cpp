// Uploading a level in parts through the database interface.
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LevelUpload = playtest::PlayTest;

// Builds a level whose trackers 1 and 2 hold two key frames each, uploads it, then reads the
// recorded writes back in order, since the parts only make sense after the level they are added
// to.
TEST_F(LevelUpload, LevelFirstThenEachTrackerWithItsKeyFrames) {
    RecordingDbAccess db;
    db.Register();
    levelobj level = playtest::HLevel(
        40, {playtest::Still(1, 100, 200, 40), playtest::Tracker(2, {{5, 1, 2}, {9, 3, 4}})});
    level.tag = "LIVE";
    level.trackerList = ",1,2,";

    level.SaveLevelInParts();

    const auto writes = db.WritesTo("Levels");
    ASSERT_EQ(writes.size(), 4u);  // the level, trackers 0, 1, 2
    for (const auto& w : writes) {
        EXPECT_EQ(w.Op, "ObjToGSSearch");
        EXPECT_FALSE(w.InsertNewDoc);
        EXPECT_FALSE(w.PlayerObject);
        ASSERT_TRUE(w.Doc);
        // Every part searches for the same level by code and tag, so the later writes land in the
        // document that the first one addressed.
        EXPECT_EQ(w.Doc->ReturnJson(), R"({"levelcode":"TEST-1","tag":"LIVE"})");
    }
    const auto& head = writes[0];
    EXPECT_EQ(head.PathRoot, "");
    EXPECT_EQ(head.Object["levelcode"], "TEST-1");
    // The head goes out with an emptied list although the level holds ",1,2,".
    EXPECT_EQ(head.Object["trackerList"], ",");
    // Tracker 0 is not counted: three entries in TrackObjs give numtracks 2.
    EXPECT_EQ(head.Object["numtracks"], 2);
    ASSERT_EQ(head.Object["TrackObjs"].size(), 3u);
    for (const auto& t : head.Object["TrackObjs"])
        EXPECT_TRUE(t["TrackPositions"].empty());

    for (int n = 0; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // The head takes index 0, so tracker n is write n + 1; tracker 2 is writes[3].
        const auto& w = writes[static_cast<std::size_t>(n) + 1];
        EXPECT_EQ(w.PathRoot, "TrackObjs." + std::to_string(n));
        EXPECT_EQ(w.Object["trackid"], n);
        EXPECT_EQ(w.Object["TrackPositions"].size(), 2u);
    }
    EXPECT_EQ(writes[3].Object["TrackPositions"][1]["FrN"], 9);
    // The level keeps its key frames.
    EXPECT_EQ((*level.TrackObjs)[2].TrackPositions, (std::vector<CoordsFXY>{{5, 1, 2}, {9, 3, 4}}));
}

TEST_F(LevelUpload, NothingWithoutADatabase) {
    levelobj level = playtest::HLevel(40, {playtest::Still(1, 100, 200, 40)});
    // No RecordingDbAccess is registered here, so the call has to return with the key frames still
    // in place.
    level.SaveLevelInParts();
    EXPECT_EQ((*level.TrackObjs)[1].TrackPositions.size(), 2u);
}

}  // namespace
