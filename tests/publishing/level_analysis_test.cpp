// Level analysis: tracker lists scored by the order of finding, shown as a table from the
// lowest score up, and the lists remembered per scene code.
#include "publishing/level_analysis.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

class LevelAnalysisTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        analysis = engine::FindFirst<LevelAnalysis>();
        ASSERT_NE(analysis, nullptr);
    }
    void Lists(const std::vector<std::string>& lists) {
        for (std::size_t i = 0; i < analysis->TrackerLists.size(); ++i)
            analysis->TrackerLists[i]->SetText(i < lists.size() ? lists[i] : "");
    }
    LevelAnalysis* analysis = nullptr;
};

TEST_F(LevelAnalysisTest, ScoresAddUpOverTheListsByLengthOrByTheLargestId) {
    struct Case {
        std::vector<std::string> lists;
        bool byLength;
        std::vector<int> scores;
    };
    const std::vector<Case> cases{
        {{"3,1,2", "1,3"}, true, {0, 4, 1, 4}},
        {{"3,1,2", "1,3"}, false, {0, 7, 2, 7}},
        {{",5,2,", ""}, true, {0, 0, 1, 0, 0, 2}},
        {{}, true, {0}},
        {{"2,x"}, true, {}},
    };
    for (const Case& c : cases) {
        Lists(c.lists);
        const auto scores = analysis->AnalysisTrackerScore(c.byLength);
        if (c.scores.empty()) {
            EXPECT_FALSE(scores.has_value());
            continue;
        }
        ASSERT_TRUE(scores.has_value());
        EXPECT_EQ(*scores, c.scores) << c.lists.size() << " lists, by length " << c.byLength;
    }
}

TEST_F(LevelAnalysisTest, TheAnalysisOfALevelIsATableFromTheLowestScoreUp) {
    Lists({",5,2,", "", "5,1"});
    engine::testing::LogCapture log;
    analysis->BasicLevelAnal();
    // Fixed weight 6: 5 scores 6 + 6, 2 scores 5, 1 scores 5; unfound ids first.
    EXPECT_EQ(analysis->LastTable, "0 0\n3 0\n4 0\n1 5\n2 5\n5 12\n");
    EXPECT_TRUE(log.Contains("0,3,4,1,2,5,"));
    EXPECT_TRUE(log.Contains("Not found - 0,3,4,"));
    // A piece that is no number: nothing is shown for that run.
    Lists({"1,two"});
    engine::testing::LogCapture quiet;
    analysis->BasicLevelAnal();
    EXPECT_FALSE(quiet.Contains("Not found - "));
}

TEST_F(LevelAnalysisTest, TheListsAreRememberedPerSceneCode) {
    analysis->SceneCode->SetText("CITY");
    Lists({"3,1,2", "", "", "7"});
    analysis->SaveScreenSettings();
    EXPECT_EQ(engine::Prefs::GetString("LEVANALSCR-LAST", ""), "CITY");
    EXPECT_TRUE(fs::exists(engine::Paths::DataDir() / "LEVANALSCR-CITY.json"));
    analysis->SceneCode->SetText("REEF");
    Lists({"9"});
    analysis->GetScreenSettings();  // no file for REEF: the lists are emptied
    EXPECT_EQ(analysis->TrackerLists[0]->text(), "");
    analysis->SceneCode->SetText("");
    analysis->LoadLastSettings();
    EXPECT_EQ(analysis->SceneCode->text(), "CITY");
    EXPECT_EQ(analysis->TrackerLists[0]->text(), "3,1,2");
    EXPECT_EQ(analysis->TrackerLists[3]->text(), "7");
}

}  // namespace
}  // namespace publishing_test
