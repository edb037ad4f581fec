// layers: also tests/play (hint bundles are made with the play tests' bundle fixture)
// The hint tools: the order hints are offered in, the scene's hint-order file as the game
// reads it, the developer hints list, and the check of the bundles in the development tree.
#include "core/app/app.h"
#include "core/zrf/zrf_file_names.h"
#include "engine/testing/cases.h"
#include "engine/testing/log_capture.h"
#include "play/hints_info.h"
#include "play/level_hints.h"
#include "play/level_reader.h"
#include "tests/play/hint_bundle_fixture.h"
#include "tests/publishing/admin_test_env.h"
#include "tests/publishing/level_files.h"

namespace publishing_test {
namespace {

// Small levels made in memory are parsed and processed into level objects, and the order worked
// out from their tracker areas is checked directly, then through the files written and read back,
// then through a LevelHints that follows it. The menu tests lay out an export, a hints list and
// zipped bundles on disk, run the hint tool over them and read its counters and log. The overrides
// folder and the played level are handed over through static members, so a test sets them before
// the call that uses them.
levelobj ReadLevel(const TestLevel& made) {
    levelobj level;
    EXPECT_FALSE(ReadLevelJSON(LevelJson(made), level));
    level.ProcessJSONLevel();
    return level;
}

// A tracker is given as width, height and, where true, the bonus mark; the expected order holds
// tracker numbers counted from 1, not indexes.
struct OrderCase {
    const char* name;
    std::vector<TestTracker> trackers;
    std::vector<int> order;
};
using engine::testing::PrintTo;

class OrderHintsTest : public ::testing::TestWithParam<OrderCase> {
  protected:
    engine::testing::Harness h;
};

TEST_P(OrderHintsTest, LargestFirstBonusLast) {
    const levelobj level = ReadLevel({.code = "SCN-1", .trackers = GetParam().trackers});
    EXPECT_EQ(AdminHints::OrderHints(level), GetParam().order);
}

// Areas decide, not single sides: 500 x 800, 800 x 500 and 400 x 1000 all give 400000, so trackers
// 1, 3 and 4 tie and stay in number order behind 2 with 810000. A bonus tracker goes behind the
// ordinary ones whatever its size: in the last case 100 x 100 comes first, then the bonus areas
// 1000000 and 810000.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderHintsTest,
    ::testing::Values(
        OrderCase{"bonus last", {{100, 100}, {200, 200}, {200, 200, true}}, {2, 1, 3}},
        OrderCase{"equal areas keep their numbers",
                  {{500, 800}, {900, 900}, {800, 500}, {400, 1000}},
                  {2, 1, 3, 4}},
        OrderCase{"no bonus: by area", {{100, 100}, {300, 300}, {200, 200}}, {2, 3, 1}},
        OrderCase{"bonus ones by area too",
                  {{900, 900, true}, {100, 100}, {1000, 1000, true}},
                  {2, 3, 1}}),
    engine::testing::CaseName());

// Offers the written order with every picture there.
class OrderSource : public IHintImageSource {
  public:
    explicit OrderSource(HintsInfo info) : info_(std::move(info)) {}
    bool HintImageAvailable(int) const override { return true; }
    // Points into this object's own copy, so the result is valid only while the source lives.
    const HintsInfo* CurrHintsInfo() const override { return &info_; }

  private:
    HintsInfo info_;
};

TEST(HintOrderFileTest, TheWrittenOrderIsTheOneThePlayedLevelsHintsFollow) {
    engine::testing::Harness h;
    // The order file goes to a scene folder below this static path, so it must be set before the
    // file is generated.
    ScenesHintsList::SceneOverRidesDir = (h.dataDir() / "overrides").generic_string();
    levelobj level = ReadLevel({.code = "SCN-1", .trackers = {{100, 100}, {200, 200}, {150, 150}}});
    ASSERT_TRUE(AdminHints::GenerateHintOrderFile(level));
    const fs::path folder = h.dataDir() / "overrides" / "SCN";
    auto read = HintsInfo::Parse(ReadText(folder / "SCN-Hintinfo.json"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().SceneCode, "SCN");
    EXPECT_EQ(read.value().HintOrder, (std::vector<int>{2, 3, 1}));
    // The detail file lists the trackers in the same order with their areas, for example 150 x 150
    // = 22500 for tracker 3.
    EXPECT_EQ(ReadText(folder / "SCN-HintinfoDetail.json"),
              "2 - T2 - 40000 - False\n3 - T3 - 22500 - False\n1 - T1 - 10000 - False\n");

    // The function captures the local level by reference, so it must not outlive this test.
    LevelHints::PlayLevel = [&level] { return &level; };
    LevelHints hints;
    OrderSource source(read.value());
    EXPECT_EQ(hints.GetNextHint(&source), 2);
    // A 1 stored for hint 2 takes it out of the offer, and the next call moves on to 3, the second
    // in the written order.
    hints.Hints[2] = 1;
    EXPECT_EQ(hints.GetNextHint(&source), 3);
    // Reset ahead of the ASSERT below, which returns from the test when it fails and would leave a
    // static function pointing at a dead level.
    LevelHints::PlayLevel = nullptr;

    // Writing again keeps the earlier file.
    ASSERT_TRUE(AdminHints::GenerateHintOrderFile(level));
    EXPECT_TRUE(fs::exists(folder / "Backup" / "SCN-Hintinfo000.json"));
}

// Entries are counted from 0 in the messages, so BBB with its version in words is "entry 1". Of
// two entries for one scene the first wins: AAA keeps version 2, and the later 9 is dropped. A bad
// entry does not stop the reading, as CCC after it is still found.
TEST(ScenesHintsListTest, ARepeatedSceneOrABadNumberIsReportedAndSkipped) {
    std::vector<std::string> problems;
    const auto list = ScenesHintsList::Parse(R"({"Scenes": [
        {"Scenecode": "AAA", "Use": 1, "VersionNo": 2, "HintList": ""},
        {"Scenecode": "BBB", "VersionNo": "three"},
        {"Scenecode": "AAA", "VersionNo": 9},
        {"Scenecode": "CCC", "VersionNo": 4}]})",
                                             &problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("entry 1"), std::string::npos);
    EXPECT_NE(problems[1].find("AAA"), std::string::npos);
    ASSERT_TRUE(list.SceneInList("AAA"));
    EXPECT_EQ(list.SceneInList("AAA")->VersionNo, 2);
    EXPECT_FALSE(list.SceneInList("BBB"));
    EXPECT_EQ(list.SceneInList("CCC")->VersionNo, 4);
    // Text that is not JSON gives an empty list, and the problems argument may be left out.
    EXPECT_TRUE(ScenesHintsList::Parse("not json").Scenes.empty());
}

// A menu of three scenes: AAA (landscape, trackers 1 2 and 3), BBB (portrait), CCC with no
// hints-list entry; DEV-1 a developer level.
constexpr const char* kExportMenu = R"({
 "StartMenuCode": "MAIN", "DevLevels": ["DEV-1"],
 "MenuList": [{"code": "MAIN", "MenuListItems": [
   {"name": "a1", "LevelCode": "AAA-1", "VersionNo": 1, "trackerlistarr": ["1", "2"], "ShowSceneALL": true},
   {"name": "a2", "LevelCode": "AAA-2", "VersionNo": 1, "trackerlistarr": ["2", "3"]},
   {"name": "b1", "LevelCode": "BBB-1", "VersionNo": 1, "orientation": "P", "trackerlistarr": ["1"]},
   {"name": "c1", "LevelCode": "CCC-1", "VersionNo": 1, "trackerlistarr": ["1"]},
   {"name": "dev", "LevelCode": "DEV-1", "VersionNo": 1, "trackerlistarr": ["1"]},
   {"name": "sub", "SubMenuCode": "X"}]}]
})";

// Lays out a development tree with the menu export at its root and a hints list in the overrides
// folder. The bundles are left to each test, so without a call to Bundle every scene's bundle is
// missing.
class HintCheckTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        // The base goes first because the controls filled in below belong to the scene it sets up.
        AdminSceneTest::SetUp();
        dev = Dir("dev");
        ScenesHintsList::SceneOverRidesDir = Dir("overrides").generic_string();
        WriteText(h.dataDir() / "overrides" / "ScenesHintList.json", R"({"Scenes": [
            {"Scenecode": "AAA", "VersionNo": 2}, {"Scenecode": "BBB", "VersionNo": 1}]})");
        WriteText(dev / "export.json", kExportMenu);
        Set("ExpMenuJSONFileName", dev / "export.json");
        Set("CheckLocalDir", dev);
    }

    // The version becomes part of the file name; the tests pass the one the hints list gives for
    // the scene, 2 for AAA and 1 for BBB.
    void Bundle(const std::string& scene, int version, const hintfixture::Entries& entries) {
        hintfixture::WriteZip(dev / scene / ZRF::X::HintsFileName(scene, version), entries);
    }

    fs::path dev;
};

TEST_F(HintCheckTest, EveryMissingPieceOfABundleCounts) {
    // AAA's order lacks one of its three trackers and its bundle lacks the picture of 3;
    // BBB's bundle is whole; CCC is not in the hints list.
    Bundle("AAA", 2,
           {{"AAA-Hintinfo.json", R"({"SceneCode":"AAA","HintOrder":[1,2]})"},
            {"Hint-1.png", "x"},
            {"Hint-2.png", "x"}});
    Bundle("BBB", 1,
           {{"BBB-Hintinfo.json", R"({"SceneCode":"BBB","HintOrder":[1]})"}, {"Hint-1.png", "x"}});
    engine::testing::LogCapture log;
    hints->LoadMenuSystem();
    // Scenes are listed once, in menu order, although AAA has two levels; the developer level and
    // the submenu entry add none.
    EXPECT_EQ(hints->SceneList, (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    // The trackers of a scene are the union over its levels: 1 2 from AAA-1 and 2 3 from AAA-2
    // give 1 2 3.
    EXPECT_EQ(hints->SceneTrackers.at("AAA"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(hints->MissingFileCount, 1);
    // One for CCC's missing file, one for AAA's order holding 2 of 3 trackers, one for AAA's
    // missing picture.
    EXPECT_EQ(hints->ErrorCount, 1 + 1 + 1);
    EXPECT_TRUE(log.Contains("Missing Hint File - CCC"));
    EXPECT_TRUE(log.Contains("Missing Hint Tracker in Info JSON - AAA -- 2 - 3"));
    EXPECT_TRUE(log.Contains("Missing Hint Tracker - AAA - 3"));
    EXPECT_TRUE(log.Contains("AAA--3--2"));
    EXPECT_TRUE(log.Contains("Total ShowSceneALLCunt Count--1"));
    // The hint tools work on the menu they loaded, rooted at its folder.
    ASSERT_TRUE(App::MS);
    EXPECT_EQ(App::MS->OverrideDirLocations->RootDir, dev.generic_string());
}

// With both switches off only portrait levels remain, which leaves b1. The three skipped are a1,
// a2 and c1, which name no orientation and so count as landscape; the developer level is not in
// that number. No bundle was written here, so BBB's version 1 is reported missing.
TEST_F(HintCheckTest, OrientationSwitchesChooseTheLevelsGathered) {
    hints->AllOrientationLevels = false;
    hints->LandScapeLevels = false;
    engine::testing::LogCapture log;
    hints->LoadMenuSystem();
    EXPECT_EQ(hints->SceneList, (std::vector<std::string>{"BBB"}));
    EXPECT_TRUE(log.Contains("Total SkipCount--3"));
    EXPECT_TRUE(log.Contains("Missing Hint File - BBB - 1"));
}

TEST_F(HintCheckTest, BuildHintOrderWritesEachScenesFileFromItsFirstLevel) {
    const fs::path levels = Dir("levels");
    Set("LevelJSONDir", levels);
    // The only level file there is: AAA-1 in version 1. Its areas are 10000, 250000 and 90000, and
    // the last is a bonus, so it follows tracker 1 although it is larger, giving 2, 1, 3.
    WriteText(levels / "level-AAA-1-1.json",
              LevelJson({.code = "AAA-1", .trackers = {{100, 100}, {500, 500}, {300, 300, true}}}));
    hints->BuildHintOrder();
    auto read = HintsInfo::Parse(ReadText(h.dataDir() / "overrides" / "AAA" / "AAA-Hintinfo.json"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().HintOrder, (std::vector<int>{2, 1, 3}));
    EXPECT_NE(StatusText().find("Hint order written - AAA"), std::string::npos);
}

}  // namespace
}  // namespace publishing_test
