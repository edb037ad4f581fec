/*
 * Steps through a batch using App's static fields: StartTestBatch resets them, RunTest applies one
 * setup and loads its level, and ReturnFromTest records the outcome, then runs the next step or
 * ends the batch. The position lives in App::TestBatch and App::TestStep (counted from 1), so it
 * does not depend on the runner object that started the batch. EndTestBatch clears the overrides
 * and starts the routine that measures the menu's frame rate and saves the summary.
 */
#include "devtools/device_test_runner.h"

#include "core/app/app.h"
#include "core/app/play_settings.h"
#include "core/ui/frame_rate_script.h"
#include "core/zrf/zrf_frame_rate.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "play/scr_enums.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct TestSetup {
    const char* level;
    std::optional<enumVidConnectType> connect;  // none: unchanged
    enumTestType type;
    std::optional<int> quality;  // none: unchanged
};

TestSetup SetupOf(int test) {
    using C = enumVidConnectType;
    using T = enumTestType;
    switch (test) {
        case 1:
            return {"TESTCOMP", C::Default, T::VidRun, 0};
        case 2:
        case 3:
        case 4:
        case 5:
            // The array is indexed from the group's first case: test 4 gives index 2, so quality
            // 5. The index is not checked, so a case added to the group needs an entry here.
            return {"TESTCOMP", C::Download, T::VidRun, std::array{1, 3, 5, 7}[test - 2]};
        case 6:
        case 7:
        case 8:
        case 9:
            return {"TESTCOMP", C::Online, T::VidRun, std::array{1, 3, 5, 7}[test - 6]};
        case 10:
            return {"LDINT", C::Online, T::VidRun, 1};
        case 11:
            return {"LDINT", C::Default, T::Stress, 5};
        case 12:
            return {"LDINT", C::Default, T::VidRun, 5};
        // Any other number plays with whatever connection type and quality are in force at the
        // time.
        default:
            return {"TESTCOMP", std::nullopt, T::VidRun, std::nullopt};
    }
}

}  // namespace

// The list is derived again at every step, so a batch number must keep giving the same list while
// its batch runs. An unknown number, 0 included, gives an empty list. Test 1 is in no batch and
// runs through RunTest alone.
std::vector<int> DeviceTestRunner::GetTestBatch(int TestBatch) {
    switch (TestBatch) {
        case 1:
            return {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        case 2:
            return {2, 3, 4, 5, 6, 7, 8, 9};
        case 3:
            return {10, 11, 12};
        default:
            return {};
    }
}

void DeviceTestRunner::RunTestMode() {
    App::TestMode = true;
    engine::Log::Info("RunTestMode");
    StartTestBatch(1);
}

void DeviceTestRunner::StartTestBatch(int TestBatch) {
    DT = DeviceTest{};
    App::TestBatch = TestBatch;
    App::TestStep = 1;
    BatchFailedTestList = ",";
    BatchTestFailed = false;
    DT.LastBatchNumber = TestBatch;
    // Saved before the first test with LastBatchSuccess false, so a batch that never reaches its
    // end is not recorded as a success.
    DT.SaveToGS();
    RunTestBatch(TestBatch);
}

void DeviceTestRunner::RunTestBatch(int TestBatch) {
    const auto tests = GetTestBatch(TestBatch);
    if (App::TestStep >= 1 && App::TestStep <= static_cast<int>(tests.size()))
        RunTest(tests[App::TestStep - 1]);
}

void DeviceTestRunner::RunTest(int TestNumber) {
    VidDownLoadManager::ClearCacheOfVids();
    App::TestType = enumTestType::VidRun;
    const TestSetup setup = SetupOf(TestNumber);
    if (setup.connect)
        App::OverrideVidConnectType = *setup.connect;
    App::TestType = setup.type;
    if (setup.quality)
        App::OverrideVidQuality = *setup.quality;
    App::TestNumber = TestNumber;
    App::TestMode = true;
    engine::Log::Info("RunTest {} {}", TestNumber, setup.level);
    // A loader set by a test replaces both the level load and the switch to the play scene.
    if (LoadTestLevel) {
        LoadTestLevel(setup.level, 1);
        return;
    }
    App& app = App::Instance();
    app.LoadLevel(setup.level, 1, PlaySettings{}, 0);
    // The test form of the level load opens no scene: the test plays in the play scene.
    app.StartRoutine(app.SwitchToGame(false));
}

void DeviceTestRunner::ReturnFromTest() {
    const auto tests = GetTestBatch(App::TestBatch);
    // A test started by RunTest alone, with TestBatch at 0, comes through here: it has no place in
    // a list, so no individual result is saved.
    if (tests.empty() || App::TestStep < 1 || App::TestStep > static_cast<int>(tests.size())) {
        EndTestBatch();
        return;
    }
    DeviceTestIndividual result;
    result.Number = tests[App::TestStep - 1];
    result.Success = true;
    result.AvgFrameRate = App::LastGameAvgFrameRate;
    if (App::LastGameErrorStatus != GMGameError::NoError) {
        BatchTestFailed = true;
        BatchFailedTestList += std::to_string(result.Number) + ",";
        result.Success = false;
        result.ErrorDesc = GMGameErrorName(App::LastGameErrorStatus);
        if (!App::LastGameErrorDesc.empty())
            result.ErrorDesc += "-" + App::LastGameErrorDesc;
        result.ErrorNumber = static_cast<int>(App::LastGameErrorStatus);
    }
    result.SaveToGS();
    // A stress test ends at once as a won level, which the play scene reports as left: that
    // is its normal end, not a cancel of the batch.
    const bool cancelled = App::LastGameExitStatus == GMExitStatus::TestCanceled &&
                           App::TestType != enumTestType::Stress;
    if (App::TestStep >= static_cast<int>(tests.size()) || cancelled) {
        EndTestBatch();
        return;
    }
    ++App::TestStep;
    RunTest(tests[App::TestStep - 1]);
}

void DeviceTestRunner::EndTestBatch() {
    // Kept in a local because TestBatch is zeroed below, while the summary still needs the number.
    const int batch = App::TestBatch;
    DT = DeviceTest{};
    App::OverrideVidConnectType = enumVidConnectType::Default;
    App::OverrideVidQuality = 0;
    App::TestBatch = 0;
    App::TestStep = 1;
    App::TestMode = false;
    StartRoutine(SaveDeviceTest(batch));
    ZRF::X::SetScreenFrameRate();
}

void DeviceTestRunner::CancelTestBatch() {
    // TestMode is checked as well, so that a single test outside a batch can be cancelled.
    if (App::TestBatch == 0 && !App::TestMode) {
        engine::Log::Info("CancelTestBatch: no batch runs");
        return;
    }
    EndTestBatch();
}

engine::Routine DeviceTestRunner::SaveDeviceTest(int TestBatch) {
    savingSummary_ = true;
    FrameRateScript* meter = object()->GetComponent<FrameRateScript>();
    if (meter)
        meter->Reset();
    // The meter was just reset, so the average covers these two seconds of the menu and not the
    // time before them.
    co_await engine::Seconds(2);
    // Looked up again because the component may have gone while the routine was suspended.
    meter = object()->GetComponent<FrameRateScript>();
    DT.MainMenuAvgFrameRate = meter ? meter->GetWholeSceneAvgFrameRate() : 0;
    DT.LastBatchNumber = TestBatch;
    // The list starts as "," so that every number stands between commas; a lone "," therefore
    // means that no test failed.
    DT.LastBatchFailedTestList = BatchFailedTestList == "," ? "" : BatchFailedTestList;
    DT.LastBatchSuccess = !BatchTestFailed;
    DT.SaveToGS();
    savingSummary_ = false;
}
