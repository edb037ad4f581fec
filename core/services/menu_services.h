#pragma once
// What the main menu asks of the sign-in, advertising and analytics subsystem, which sits
// beside it: each is a slot filled at start-up (app/game_services.cpp). An empty slot means
// the service is not there and the call does nothing, as in tests.
#include "core/app/game_enums.h"

#include <functional>
#include <string>

struct MenuServices {
    // Analytics: the player moved to a screen (names of the screens).
    static inline std::function<void(const std::string& VisitScreen, const std::string& FromScreen)>
        ReportScreenVisit;
    // Starts the ad network when the program shows adverts.
    static inline std::function<void()> InitAdNetwork;
    // The paced advert after a game.
    static inline std::function<void()> ShowTimedVideo;
    // A reward advert, the real one or the developers' test one.
    static inline std::function<void(bool Test)> ShowRewardBasedVideo;
    // Analytics: a start-up that the player left ("Login Exit").
    static inline std::function<void(const std::string& Event, const std::string& Message)>
        SaveUALoginFailed;

    // Analytics for a menu that signs in itself: the two back ends started with their
    // settings, and the signed-in player's id handed to them.
    static inline std::function<void()> InitialiseAnalytics;
    static inline std::function<void()> SetAnalyticsUserID;

    // The sign-in panel's controller: sets the panel up for this kind of sign-in.
    static inline std::function<void(LoginMenuType LoginType, bool bForceLogin)> SetupLoginScreen;
    // Opens the scene's sign-in drop-down.
    static inline std::function<void()> OpenLoginDropDown;

    static void ResetClassState() {
        SetupLoginScreen = nullptr;
        OpenLoginDropDown = nullptr;
        ReportScreenVisit = nullptr;
        InitAdNetwork = nullptr;
        ShowTimedVideo = nullptr;
        ShowRewardBasedVideo = nullptr;
        SaveUALoginFailed = nullptr;
        InitialiseAnalytics = nullptr;
        SetAnalyticsUserID = nullptr;
    }
};
