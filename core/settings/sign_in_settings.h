/*
 * Plain records of on/off switches, all on by default, next to the login type enum. Each record is
 * paired with a Boost.Describe line that lets generic code walk its fields by name at compile
 * time.
 */
#pragma once
// Settings records of signing in and analytics.
#include <boost/describe.hpp>

// The numbers are written out, so reordering the names does not change them. A new enumerator also
// needs a case in LoginTypeName, which otherwise gives its number as text.
enum class LoginTypeEnum { Device = 0, Game = 1, Facebook = 2, Google = 3, GooglePlayGames = 4 };

// Switches that let the sign-in service save its logs.
struct GoogleCloudAuthenticationProp {
    bool SaveChangeDeviceToEmailEventLog = true;
    bool SaveGoogleSigninCanceledEventLog = true;
    bool SaveLinkWithEmailAsyncEventLog = true;
    bool SaveErrorLogsUnlinkProvider = true;
    bool SaveErrorLogsGoogleLink = true;
    bool SaveErrorLogsUpdateEmail = true;
};
// A field added to the struct must be listed here as well, or code that walks the description will
// not see it.
BOOST_DESCRIBE_STRUCT(GoogleCloudAuthenticationProp, (),
                      (SaveChangeDeviceToEmailEventLog, SaveGoogleSigninCanceledEventLog,
                       SaveLinkWithEmailAsyncEventLog, SaveErrorLogsUnlinkProvider,
                       SaveErrorLogsGoogleLink, SaveErrorLogsUpdateEmail))

// What one analytics service receives (one record per service).
struct SaveToAnalytics {
    bool UseAnalytics = true;
    bool SaveToAnalyticsUserID = true;
    bool SaveToAnalyticsAchievements = true;
    bool SaveToAnalyticsLevel = true;
    bool SaveToAnalyticsScrVisit = true;
    bool SaveGameStateToAnalytics = true;
    bool SaveErrorLogToAnalytics = true;
    bool SaveScoreLogToAnalytics = true;
    bool SaveLoginFailedToAnalytics = true;
    bool SaveGSLoginFailedToAnalytics = true;
    bool SaveStartupExitToAnalytics = true;
};
BOOST_DESCRIBE_STRUCT(SaveToAnalytics, (),
                      (UseAnalytics, SaveToAnalyticsUserID, SaveToAnalyticsAchievements,
                       SaveToAnalyticsLevel, SaveToAnalyticsScrVisit, SaveGameStateToAnalytics,
                       SaveErrorLogToAnalytics, SaveScoreLogToAnalytics, SaveLoginFailedToAnalytics,
                       SaveGSLoginFailedToAnalytics, SaveStartupExitToAnalytics))
