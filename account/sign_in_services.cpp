/*
 * Fills the function slots of the lower layers with analytics, achievement and login screen
 * handlers, so those layers can call them without including this code. Some slots take a function
 * directly; lambdas adapt a signature or join two calls. Installing again just overwrites the
 * slots.
 */
#include "account/sign_in_services.h"

#include "account/achievements.h"
#include "account/event_logs.h"
#include "account/login_drop_down.h"
#include "account/login_panel.h"
#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/records/error_log.h"
#include "core/services/menu_services.h"
#include "core/services/player_record_services.h"
#include "core/services/services.h"

void InstallSignInServices() {
    auto& s = App::signInServices();
    s.CreateAndSendGameStartEndEventLog = ZRF::X::CreateAndSendGameStartEndEventLog;
    s.CreateAndSendLevelStartEndEventLog = ZRF::X::CreateAndSendLevelStartEndEventLog;
    s.LevelStart = UnityAnalytics::LevelStart;
    s.SaveUALoginFailed = UnityAnalytics::SaveUALoginFailed;
    // One game state yields two records, the state and the level end. A state that is not
    // Completed counts as Quit; Lost and Skip are not produced here.
    s.SaveLastGameState = [](const GameStateSummary& state, int newFound) {
        UnityAnalytics::SaveUAGameState(state, newFound);
        UnityAnalytics::LevelEnd(state.LevelCode,
                                 state.Completed ? LevelPlayState::Won : LevelPlayState::Quit,
                                 state, state.FoundTrackersCount);
    };
    s.SaveGameDetails = [] {
        Achievements::CheckAchievements();
        UnityAnalytics::Send();
    };
    MenuServices::ReportScreenVisit = UnityAnalytics::ReportScreenVisit;
    MenuServices::SaveUALoginFailed = [](const std::string& Event, const std::string& Message) {
        UnityAnalytics::SaveUALoginFailed(Event, Message, LoginMenuType::LoginError);
    };
    MenuServices::SetupLoginScreen = [](LoginMenuType LoginType, bool bForceLogin) {
        // Looked up at call time, so no panel is kept; without one in the scene the call does
        // nothing.
        if (auto* panel = engine::FindFirst<LoginPanel>())
            panel->SetupLoginScreen(LoginType, bForceLogin);
    };
    MenuServices::OpenLoginDropDown = [] {
        if (auto* dropDown = engine::FindFirst<LoginDropDown>())
            dropDown->OpenDropDown();
    };
    PlayerRecordServices::PostScore = UnityAnalytics::PostScore;
    ErrorLog::SendToAnalytics = UnityAnalytics::SaveUAErrorLog;
}
