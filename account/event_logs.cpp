/*
 * Writes the start and end records of a game and its levels, tied together by keys kept in App.
 * The game start has to come first: level records and the game end read App::GameLogKey, and the
 * end measures the logon time from App::LoginTime. Both calls read the save switches from
 * App::CSI, so the settings must be there beforehand.
 */
#include "account/event_logs.h"

#include "core/app/app.h"
#include "core/player/user_data.h"
#include "core/records/event_log.h"
#include "core/records/user_audit.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/random.h"

#include <chrono>

namespace ZRF::X {
namespace {

// Both keys are the front part of a GetRandomKey text: 10025007 would give the game key 1002500
// and the level key 10025. The shortest text has 8 digits, so neither cut comes out short.
constexpr std::size_t kGameLogKeyLength = 7;
constexpr std::size_t kLevelLogKeyLength = 5;

}  // namespace

std::string GetRandomKey() {
    const long long a = engine::Random::RangeInclusive(10, 999);
    const long long b = engine::Random::RangeInclusive(10, 999);
    const long long c = engine::Random::RangeInclusive(1, 999);
    // The factors give each draw its own digits: 10, 25 and 7 make 10025007.
    return std::to_string(a * 1000000 + b * 1000 + c);
}

void CreateAndSendGameStartEndEventLog(bool StartEvent) {
    if (StartEvent)
        App::GameLogKey = GetRandomKey().substr(0, kGameLogKeyLength);
    EventLog record("Game", StartEvent ? "Start" : "End", App::GameLogKey,
                    engine::Device::info().name, false);
    if (App::CSI->SaveGameEventLogs)
        record.SaveToGS();
    if (StartEvent) {
        App::LoginTime = engine::Clock::Now();
        if (App::CurrUserData)
            App::CurrUserData->SaveLastLoginTime();
        return;
    }
    if (App::CurrUserData && App::UDIA) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::Now() -
                                                                              App::LoginTime);
        // Seconds with a fraction, so 1500 ms becomes 1.5. It is set before the running totals are
        // updated and saved.
        App::UDIA->TotalLogonTime = static_cast<float>(ms.count()) / 1000.0f;
        App::UpDateUserDataRunningTotalsAndSave();
    }
    UserActionLog actions;
    actions.SaveToGS();
    App::GameLogKey.clear();
}

void CreateAndSendLevelStartEndEventLog(const std::string& levelcode, bool StartEvent) {
    if (StartEvent)
        App::LevelLogKey = GetRandomKey().substr(0, kLevelLogKeyLength);
    // The keys are joined as text, 1002500 and 10025 to 100250010025. An end makes no new level
    // key, so it carries that of the latest start.
    EventLog record("Level", StartEvent ? "Start" : "End", App::GameLogKey + App::LevelLogKey,
                    levelcode, false);
    if (App::CSI->SaveLevelEventLogs)
        record.SaveToGS();
}

}  // namespace ZRF::X
