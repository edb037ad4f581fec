#pragma once
// The device test runs of the main-menu scene: a batch plays fixed test levels through the
// normal play scene one after another, each with its video connection type, movie quality
// and test type, records each test's result and, at the end, the device's summary.
//
// A batch lives in App's class-wide test fields and survives the play scene; the main
// menu's start-up hands control back (ReturnFromTest) after each test level.
#include "core/services/test_system.h"
#include "devtools/device_test.h"
#include "engine/core/class_state.h"
#include "engine/core/routine.h"

#include <functional>
#include <string>
#include <vector>

class DeviceTestRunner : public TestSystem {
  public:
    DeviceTest DT;
    static inline std::string BatchFailedTestList = engine::ClassWide(BatchFailedTestList, ",");
    static inline bool BatchTestFailed = engine::ClassWide(BatchTestFailed, false);

    // Loads a test level (code, version); the game's level load unless a test sets another.
    std::function<void(const std::string& LevelCode, int Version)> LoadTestLevel;

    void RunTestMode() override;
    void ReturnFromTest() override;

    void StartTestBatch(int TestBatch);
    void RunTestBatch(int TestBatch);
    static std::vector<int> GetTestBatch(int TestBatch);
    void RunTest(int TestNumber);
    void EndTestBatch();
    // Outside a batch nothing is saved: the last batch's summary stays.
    void CancelTestBatch() override;
    engine::Routine SaveDeviceTest(int TestBatch);
    // A summary routine is measuring (tests wait for it).
    bool savingSummary() const { return savingSummary_; }

  private:
    bool savingSummary_ = false;
};
