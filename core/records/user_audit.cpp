/*
 * Builds the figures of one run on top of the player's stored totals, and collects action codes in
 * one shared string that is written and emptied on saving.
 */
#include "core/records/user_audit.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"

#include <chrono>

void UserAudit::Setup() {
    using namespace std::chrono;
    LoginCount = 1;
    // Cut to whole milliseconds: 12.3456 s gives 12345 and then 12.345. With a loaded total of 100
    // s the result is 112.345.
    const auto ms = duration_cast<milliseconds>(engine::Clock::Now() - App::LoginTime).count();
    TotalLogonTime = static_cast<float>(ms) / 1000.0f;
    Created = ZRF::X::NowDateToString();
    if (App::CurrUserData) {
        TotalLogonTime += App::CurrUserData->TotalLogonTime;
        LoginCount += App::CurrUserData->TotalLogins;
    }
    LogKey = App::GameLogKey;
}

void UserActionLog::Add(const std::string& code, bool GameAction) {
    if (GameAction && !(App::CSI && App::CSI->SaveUserGameActionLog))
        return;
    Log += code;
}

void UserActionLog::SaveToGS() {
    Setup();
    ActionLog = Log;
    if (App::CSI && App::CSI->SaveUserActionLog && DbWrite::Connected() && !ActionLog.empty())
        DbWrite::NewDocument(*this, DbCollections::UserActionLog);
    // Outside the condition, so codes that were not written do not run into the next record.
    Clear();
}
