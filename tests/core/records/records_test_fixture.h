#pragma once
// A headless engine with a fresh game state and a recording database registered as
// App::dbAccess(), for tests of what the records write.
#include "core/app/app.h"
#include "core/app/rts_manager.h"
#include "core/records/error_log.h"
#include "core/records/user_audit.h"
#include "engine/core/device.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

class DbRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        auto& info = engine::Device::mutableInfo();
        info.uniqueIdentifier = "dev-0042";
        info.buildVersion = "3.1.4";
        info.model = "Test phone";
        db.Register();
    }
    void TearDown() override {
        ResetAll();
        engine::Device::Reset();  // the device fields set above must not reach other tests
    }
    static void ResetAll() {
        App::ResetClassState();
        RTSManager::ResetClassState();
        UserActionLog::Clear();
        ErrorLog::SendToAnalytics = nullptr;
    }

    engine::testing::Harness h;
    RecordingDbAccess db;
};
