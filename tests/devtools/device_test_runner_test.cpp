// layers: also tests/data (the test runs write to the cloud client tests' embedded cloud)
// Device test runs: a batch's tests with their connection types, qualities and test types,
// the results and the summary read back from the embedded cloud, a cancelled batch, and a
// cancel outside a batch.
#include "devtools/device_test_runner.h"
#include "core/app/app.h"
#include "core/app/play_settings.h"
#include "core/ui/frame_rate_script.h"
#include "engine/core/device.h"
#include "tests/devtools/explorer_test_env.h"

namespace explorer_test {
namespace {

// Drives the device test runner through whole batches without playing a level. The fixture
// replaces the runner's level loader with one that notes the global App settings at that moment as
// a Load. Play then stands in for the play scene: for each noted load it sets the App result
// fields and calls ReturnFromTest, which may bring the next load. The tests compare the loads with
// the expected order and the saved TestDevice document with the outcomes given to Play.
struct Load {
    std::string level;
    enumVidConnectType connect;
    enumTestType type;
    int quality;
    int number;
};

class DeviceTests : public ExplorerTest {
  protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before its objects are used.
        if (HasFatalFailure())
            return;
        engine::Object* host = engine::Object::Create("ZarvoMainMenuUpdate");
        runner = host->AddComponent<DeviceTestRunner>();
        host->AddComponent<FrameRateScript>();
        // The settings are copied at the time of the load because they are globals that the runner
        // changes from test to test and resets after the batch.
        runner->LoadTestLevel = [this](const std::string& level, int version) {
            EXPECT_EQ(version, 1);
            loads.push_back({level, App::OverrideVidConnectType, App::TestType,
                             App::OverrideVidQuality, App::TestNumber});
        };
        h.RunFrames(1);
    }
    // Each test level "returns" with the outcome the play scene would leave.
    void Play(const std::map<int, std::pair<GMGameError, std::string>>& failures,
              int cancelAt = 0) {
        std::size_t played = 0;
        // Ends when the runner leaves test mode, or when a return brought no further load, so a
        // stalled batch fails its checks instead of hanging.
        while (App::TestMode && played < loads.size()) {
            const int number = loads[played++].number;
            // A rate that differs for each test, so a result stored under the wrong number shows:
            // test 10 gives 60.
            App::LastGameAvgFrameRate = 50.0f + number;
            App::LastGameErrorStatus = GMGameError::NoError;
            App::LastGameErrorDesc.clear();
            App::LastGameExitStatus = GMExitStatus::TestFinished;
            if (auto it = failures.find(number); it != failures.end()) {
                App::LastGameErrorStatus = it->second.first;
                App::LastGameErrorDesc = it->second.second;
            }
            // The default 0 cancels nothing, as no batch has a test with that number.
            if (number == cancelAt)
                App::LastGameExitStatus = GMExitStatus::TestCanceled;
            h.RunFrames(1);
            runner->ReturnFromTest();
        }
    }
    bool SummarySaved() {
        // The summary has to be finished first and the cloud calls after it, or the document could
        // be read before its last write.
        return h.RunUntil([this] { return !runner->savingSummary(); }, 10) && CallsDone();
    }
    json Doc() {
        const auto docs = Docs("TestDevice");
        EXPECT_EQ(docs.size(), 1u);
        // An empty value instead of docs[0], which does not exist when nothing was saved.
        return docs.empty() ? json{} : docs[0];
    }

    DeviceTestRunner* runner = nullptr;
    std::vector<Load> loads;
};

TEST_F(DeviceTests, ABatchPlaysItsTestsRecordsEachAndTheSummary) {
    engine::Device::mutableInfo().uniqueIdentifier = "dev-0042";
    runner->StartTestBatch(3);
    // Batch 3 is tests 10, 11 and 12. The middle one fails, so the three loads below show that a
    // failure does not end the batch.
    Play({{11, {GMGameError::VidPrepareTimedOut, "slow"}}});
    ASSERT_TRUE(SummarySaved());

    ASSERT_EQ(loads.size(), 3u);
    const std::vector<std::tuple<std::string, enumVidConnectType, enumTestType, int>> expected{
        {"LDINT", enumVidConnectType::Online, enumTestType::VidRun, 1},
        {"LDINT", enumVidConnectType::Default, enumTestType::Stress, 5},
        {"LDINT", enumVidConnectType::Default, enumTestType::VidRun, 5}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i].level, std::get<0>(expected[i]));
        EXPECT_EQ(loads[i].connect, std::get<1>(expected[i]));
        EXPECT_EQ(loads[i].type, std::get<2>(expected[i]));
        EXPECT_EQ(loads[i].quality, std::get<3>(expected[i]));
    }
    const json doc = Doc();
    EXPECT_EQ(doc["deviceUniqueIdentifier"], "dev-0042");
    EXPECT_EQ(doc["LastBatchNumber"], 3);
    // The list has a comma on both sides of the number, and stays an empty string when nothing
    // failed.
    EXPECT_EQ(doc["LastBatchFailedTestList"], ",11,");
    EXPECT_EQ(doc["LastBatchSuccess"], false);
    EXPECT_EQ(doc["10"]["Success"], true);
    EXPECT_FLOAT_EQ(doc["10"]["AvgFrameRate"].get<float>(), 60.0f);
    EXPECT_EQ(doc["11"]["Success"], false);
    EXPECT_EQ(doc["11"]["ErrorDesc"], "VidPrepareTimedOut-slow");
    EXPECT_EQ(doc["11"]["ErrorNumber"], 4);
    EXPECT_EQ(doc["12"]["Success"], true);
    EXPECT_FALSE(App::TestMode);
    EXPECT_EQ(App::TestBatch, 0);
    EXPECT_EQ(App::OverrideVidQuality, 0);
    EXPECT_EQ(App::OverrideVidConnectType, enumVidConnectType::Default);
}

TEST_F(DeviceTests, ACancelledTestEndsTheBatchAndACancelOutsideOneSavesNothing) {
    runner->StartTestBatch(2);
    // Batch 2 begins with test 2, so the cancel strikes at the first load and test 3 is never
    // loaded.
    Play({}, 2);
    ASSERT_TRUE(SummarySaved());
    EXPECT_EQ(loads.size(), 1u);
    json doc = Doc();
    EXPECT_EQ(doc["LastBatchNumber"], 2);
    EXPECT_EQ(doc["LastBatchFailedTestList"], "");
    // A cancelled test does not count as failed: its record is there, the failed list is empty and
    // the batch counts as a success.
    EXPECT_EQ(doc["LastBatchSuccess"], true);
    EXPECT_TRUE(doc.contains("2"));
    EXPECT_FALSE(doc.contains("3"));

    const auto writes = recorder.CallsTo("SaveJSONDoc").size();
    runner->CancelTestBatch();
    ASSERT_TRUE(SummarySaved());
    // Gives a late save time to appear before the writes are counted again.
    h.RunFor(3);
    EXPECT_EQ(recorder.CallsTo("SaveJSONDoc").size(), writes);
    EXPECT_EQ(Doc()["LastBatchNumber"], 2);
}

TEST_F(DeviceTests, TheTestedQualityReachesTheLevelLoad) {
    App::TestMode = true;
    App::OverrideVidQuality = 3;
    App::Instance().LoadLevel("TESTCOMP", 1, PlaySettings{}, 0);
    EXPECT_EQ(App::OverrideVidQuality, 3);
    // Outside a test, and for a test without a quality (0), the device's own.
    App::TestMode = false;
    App::Instance().LoadLevel("TESTCOMP", 1, PlaySettings{}, 0);
    // The value depends on the machine, so it is kept for the comparison below and only checked
    // not to be 0.
    const int device = App::OverrideVidQuality;
    EXPECT_NE(device, 0);
    App::TestMode = true;
    App::OverrideVidQuality = 0;
    App::Instance().LoadLevel("TESTCOMP", 1, PlaySettings{}, 0);
    EXPECT_EQ(App::OverrideVidQuality, device);
    // App's settings are global, so test mode left on would reach whatever runs next in this
    // process.
    App::TestMode = false;
}

TEST(DeviceTestBatches, TheBatchTables) {
    EXPECT_EQ(DeviceTestRunner::GetTestBatch(1),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(DeviceTestRunner::GetTestBatch(2), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(DeviceTestRunner::GetTestBatch(3), (std::vector<int>{10, 11, 12}));
    // A number without a table gives an empty list, not an error.
    EXPECT_TRUE(DeviceTestRunner::GetTestBatch(4).empty());
}

}  // namespace
}  // namespace explorer_test
