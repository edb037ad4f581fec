// Reading level files: a real level written by hand, its round trip, the defaults of keys
// a file lacks, and files that must be refused without harm.
#include "play/level_reader.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/testing/cases.h"
#include "engine/testing/log_capture.h"
#include "tests/play/play_test_level.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

// A file that cannot be opened gives an empty text, which ReadLevelJSON refuses, so a missing
// fixture fails the test at its first read.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZARVO_FIXTURES_DIR) + "/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using LevelFile = playtest::PlayTest;

TEST_F(LevelFile, TheBoxesLevelReadsAndPlays) {
    levelobj level("", "level-BOXES-1-1.json");
    // The returned error is true when reading failed, so ASSERT_FALSE asks for success here and
    // below.
    ASSERT_FALSE(ReadLevelJSON(ReadFixture("level-BOXES-1-1.json"), level));
    EXPECT_EQ(level.levelcode, "BOXES-1");
    EXPECT_EQ(level.FullLevelCode(), "BOXES-1-A");
    EXPECT_EQ(level.levelname, "Moving boxes");
    EXPECT_FLOAT_EQ(level.trackscrwidth, 960);
    EXPECT_FLOAT_EQ(level.trackscrheight, 540);
    EXPECT_EQ(level.numframes, 150);
    EXPECT_FALSE(level.includesreverse);
    EXPECT_EQ(level.trackers, nullptr);  // the file's null
    ASSERT_EQ(level.TrackObjs->size(), 4u);
    EXPECT_EQ((*level.TrackObjs)[1].TrackerName(), "Red box");

    level.ProcessJSONLevel();
    // The file has four entries, but neither the scene tracker 0 nor entry 3 is listed.
    EXPECT_EQ(level.trackerList, ",1,2,");
    EXPECT_EQ(level.BonusTrackerList, ",2,");
    EXPECT_EQ(level.MaxScore(), 1);  // two listed, one a bonus: below 8, every normal one
    // The boxes follow the clip's paths, frame by frame.
    for (int n : {0, 1, 24, 25, 77, 126, 149}) {
        // Adds the frame number to the message of a failing check in this loop.
        SCOPED_TRACE(n);
        // The red box moves 4 units a frame: at frame 100 it is at 130 + 400 = 530, the centre
        // used for the taps below.
        EXPECT_FLOAT_EQ(level.GetTrackerX(1, n, false), 130.0f + 4 * n);
        EXPECT_FLOAT_EQ(level.GetTrackerY(1, n), 230);
        EXPECT_FLOAT_EQ(level.GetTrackerX(2, n, false), 720);
        EXPECT_FLOAT_EQ(level.GetTrackerY(2, n), 120.0f + 2 * n);
    }
    // A tap on the red box in the right half of frame 100, in that half's coordinates.
    EXPECT_TRUE(level.checktrackers(100, 0, 0, 530 + 29, 230 - 29, false, 1, false, nullptr));
    EXPECT_TRUE((*level.trackers)[1].IsFound());
    // 29 units from the centre was inside and 31 is outside. The box being found already is not
    // the reason for the miss, since a found tracker still counts as hit.
    EXPECT_FALSE(level.checktrackers(100, 0, 0, 530 + 31, 230, false, 1, false, nullptr));
}

TEST_F(LevelFile, RoundTripKeepsEveryKey) {
    levelobj level;
    ASSERT_FALSE(ReadLevelJSON(ReadFixture("level-BOXES-1-1.json"), level));
    // Processed before writing, so the text also holds the lists and frames that processing works
    // out.
    level.ProcessJSONLevel();
    const std::string written = engine::json::ToJson(level, true);

    levelobj again;
    const LevelReadError error = ReadLevelJSON(written, again);
    ASSERT_FALSE(error) << error.Detail;
    EXPECT_EQ(engine::json::ToJson(again, true), written);
    // Processing a level that was saved after processing must change nothing, or each save and
    // load would alter the file further.
    again.ProcessJSONLevel();
    EXPECT_EQ(engine::json::ToJson(again, true), written);
    // This compares pointers: after processing there is one shared list again, not two equal ones.
    EXPECT_EQ(again.trackers, again.TrackObjs);

    // Every key of the hand-written file is a field of the model (a misspelt field name would
    // drop its key), the level's and each tracker's.
    const auto file = nlohmann::json::parse(ReadFixture("level-BOXES-1-1.json"));
    const auto out = nlohmann::json::parse(written);
    for (const auto& [key, value] : file.items())
        EXPECT_TRUE(out.contains(key)) << key;
    ASSERT_TRUE(file["TrackObjs"].is_array());
    for (const auto& [key, value] : file["TrackObjs"][1].items())
        EXPECT_TRUE(out["TrackObjs"][1].contains(key)) << "TrackObjs[1]." << key;
}

TEST_F(LevelFile, MissingKeysKeepTheDefaults) {
    levelobj level("Name", "File.json");
    // The tracker with id 0 is there because a level without trackers is refused.
    ASSERT_FALSE(ReadLevelJSON(R"({"numframes": 10, "TrackObjs": [{"trackid": 0}]})", level));
    EXPECT_EQ(level.name, "Name");
    EXPECT_EQ(level.levelfilename, "File.json");
    EXPECT_EQ(level.levelname, "LN");
    EXPECT_FLOAT_EQ(level.framerateval, 25);
    EXPECT_FLOAT_EQ(level.trackscrwidth, 1920);
    EXPECT_FLOAT_EQ(level.trackscrheight, 1080);
    EXPECT_TRUE(level.includesreverse);
    EXPECT_EQ(level.maxframes, 3000);
    EXPECT_EQ(level.leveltype, "H");
    EXPECT_EQ(level.movement, "S");
    EXPECT_TRUE(level.ShowHints);
    EXPECT_EQ(level.VersionNo, 1);
    EXPECT_FLOAT_EQ(level.speed, 1);
    EXPECT_TRUE((*level.TrackObjs)[0].use);
    // Unknown keys are ignored.
    EXPECT_FALSE(ReadLevelJSON(R"({"Unknown": [1, 2], "TrackObjs": [{"trackid": 0}]})", level));
}

// A small valid level; the cases below change one thing in it.
std::string Level(const std::string& numframes = "100", const std::string& tracker1 = "") {
    // Doubled braces stand for single ones in a format text; the two plain pairs take the frame
    // count and the text added to tracker 1. That text begins with a comma. If it brings its own
    // TrackPositions, the later key replaces the one already written.
    return fmt::format(R"({{"levelcode": "BAD-1", "numframes": {}, "TrackObjs": [
        {{"trackid": 0, "TrackPositions": [{{"FrN": 0, "X": 0, "Y": 0}}]}},
        {{"trackid": 1, "Width": 20, "Height": 20, "TrackPositions": [{{"FrN": 0, "X": 10, "Y": 10}}]{}}}]}})",
                       numframes, tracker1);
}

// Each id matches its position, so the number of frames is all that can get such a level refused.
std::string ManyTrackers(int count, int numframes) {
    std::string trackers;
    for (int i = 0; i < count; ++i)
        trackers += fmt::format(R"({}{{"trackid": {}}})", i ? "," : "", i);
    return fmt::format(R"({{"numframes": {}, "TrackObjs": [{}]}})", numframes, trackers);
}

struct BadCase {
    std::string name;
    std::string text;
    std::string detail;  // part of the logged reason
};

class BadLevel : public playtest::PlayTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLevel, RefusedWithTheLoadersMessage) {
    const BadCase& c = GetParam();
    engine::testing::LogCapture log;
    levelobj level;
    // A mark that shows whether a failed read has written into the level.
    level.levelcode = "KEEP";
    const LevelReadError error = ReadLevelJSON(c.text, level);
    // The capture ends before the checks, so it holds just what the read logged.
    log.Stop();
    const std::vector<std::string> logged = log.Lines(engine::LogLevel::Error);

    ASSERT_TRUE(error);
    EXPECT_EQ(error.ErrMessage, "Could not read level instructions.");
    EXPECT_NE(error.Detail.find(c.detail), std::string::npos) << error.Detail;
    // The reason is logged once, not again at each step on the way out.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.detail), std::string::npos) << logged[0];
    EXPECT_EQ(level.levelcode, "KEEP");  // untouched
    ASSERT_TRUE(level.TrackObjs);
    // A default level already holds one tracker entry, and the failed read must leave it there.
    EXPECT_EQ(level.TrackObjs->size(), 1u);
}

// Each case breaks one rule. A frame count can be too large on its own, or only in total: 200
// trackers of 100000 frames need 20 million slots. Paired may name neither a missing tracker nor
// its own, and a frame number must be a whole number that fits an int, which 1.5 and 1e12 are not.
// Truncated stops just inside the TrackObjs array.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevel,
    ::testing::Values(
        BadCase{"TrackidIsNotItsPosition", R"({"TrackObjs": [{"trackid": 0}, {"trackid": 2}]})",
                "TrackObjs[1].trackid"},
        BadCase{"PairedNamesNoTracker", Level("100", R"(, "Paired": 7)"), "TrackObjs[1].Paired"},
        BadCase{"PairedNegative", Level("100", R"(, "Paired": -1)"), "TrackObjs[1].Paired"},
        BadCase{"PairedWithItself", Level("100", R"(, "Paired": 1)"), "TrackObjs[1].Paired"},
        BadCase{"NegativeFrameCount", Level("-5"), "numframes"},
        BadCase{"HugeFrameCount", Level("2000000000"), "numframes"},
        BadCase{"FramesOfAllTrackersTooMany", ManyTrackers(200, 100000), "frame slots"},
        BadCase{"TextForTheFrameCount", Level("\"100\""), "numframes"},
        BadCase{"TextForAPosition", Level("100", R"(, "TrackPositions": [{"FrN": 0, "X": "10"}])"),
                "TrackObjs[1].TrackPositions[0].X"},
        BadCase{"FractionForAFrameNumber",
                Level("100", R"(, "TrackPositions": [{"FrN": 1.5, "X": 10}])"), "FrN"},
        BadCase{"FrameNumberBeyondInt",
                Level("100", R"(, "TrackPositions": [{"FrN": 1e12, "X": 10}])"), "FrN"},
        BadCase{"NumberForText", R"({"levelcode": 12, "TrackObjs": [{"trackid": 0}]})",
                "levelcode"},
        BadCase{"NoTrackers", R"({"TrackObjs": []})", "no trackers"},
        BadCase{"NullTrackers", R"({"TrackObjs": null})", "no trackers"},
        BadCase{"NotJson", "this is not a level", "parse"},
        BadCase{"Truncated", Level().substr(0, 60), "parse"}, BadCase{"Empty", "", "empty"},
        BadCase{"AnArray", "[1, 2, 3]", "expected object"}),
    ::engine::testing::CaseName());

// Frames far outside the clip are no error: the tracker is simply never on screen.
TEST_F(LevelFile, KeyFramesFarOutsideTheClipPutTheTrackerOffScreen) {
    // The two frame numbers come in falling order and lie 4000000000 apart, more than a 32-bit int
    // can hold, so working out the path between them must not rely on int arithmetic.
    levelobj level;
    ASSERT_FALSE(
        ReadLevelJSON(Level("100", R"(, "TrackPositions": [{"FrN": 2000000000, "X": 10, "Y": 10},
                                             {"FrN": -2000000000, "X": 10, "Y": 10}])"),
                      level));
    level.ProcessJSONLevel();
    const trackerobj& t = (*level.trackers)[1];
    // The clip has 100 frames; the loop goes past both ends, where the answer must also be false.
    for (int frame = -1; frame <= 105; ++frame)
        EXPECT_FALSE(t.IsTrackerOnScreen(level, frame)) << frame;
}

// A null in the key-frame list is an absent key frame: skipped, not a key frame at (0,0).
TEST_F(LevelFile, NullKeyFramesAreSkipped) {
    levelobj level;
    ASSERT_FALSE(ReadLevelJSON(
        Level("100", R"(, "TrackPositions": [null, {"FrN": 5, "X": 100, "Y": 100}, null])"),
        level));
    level.ProcessJSONLevel();
    const trackerobj& t = (*level.trackers)[1];
    // The two nulls are gone, and so is the key frame at 0 that Level writes by default.
    ASSERT_EQ(t.TrackPositions.size(), 1u);
    // The only key frame is at 5, so the tracker is absent before it. A null taken as a key frame
    // at 0 would show it from the start.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(t.IsTrackerOnScreen(level, frame)) << frame;
}

}  // namespace
