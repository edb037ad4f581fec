#pragma once
// What the sign-in sequence, the main menu and the exit ask of the ad manager, which lives
// in account/. Filled at start-up; an empty slot means adverts are not part of this build
// and the call is skipped.
#include "core/settings/ads_settings.h"

#include <functional>

struct AdServices {
    // Builds and starts the advert link the settings choose (nothing when already done,
    // unless ReInitialise), preloading an advert when RequestAD and the pacing allow.
    std::function<void(const AdsBehaviour& AdsBehav, bool ReInitialise, bool RequestAD)>
        InitNetwork;
    // The advert after a game, when the main menu comes back; shown only when its pacing
    // allows.
    std::function<void()> ShowTimedVideo;
    // The closing advert; shown only when adverts are allowed and its conditions are met.
    std::function<void()> ShowEndVideo;
    // Shows an advert now (developer buttons).
    std::function<void()> ShowRewardBasedVideo;

    // The one set of slots of the run.
    static AdServices& Get() {
        static AdServices services;
        return services;
    }
};
