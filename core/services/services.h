#pragma once
// How a lower folder reaches a higher one. There are two ways, and only two:
//
// - A service that lives with a scene (the dialog service, the event bus, the play scene's
//   marker table and find handling, the video-grid game's panels) is an abstract behaviour
//   declared below and found in the scene with engine::FindFirst<T>(). It goes with its
//   scene; nothing holds it across scenes.
// - A service that lives with the program (the content loader, the sign-in and analytics
//   service, the download cache) is a slot here: a std::function, or an interface held as
//   an engine::Ref. An empty slot means the subsystem is not there: the step is skipped
//   (and logged where the game cannot do without it). app/game_services.cpp fills the slots
//   at start-up; tests fill them with recorders. These two structs are not class state: a
//   reset (engine/core/class_state.h) leaves them as app/ filled them.
//
// No static raw pointers with Register/Current, and no class-wide Object* or component
// pointers: a class-wide reference to a scene thing is an engine::Ref.
//
// The slots are reached as App::gameServices() and App::signInServices(); the database as
// App::dbAccess(), which the program chooses with App::RegisterDbAccess.
//
// Older slots still sit beside the code that calls them (PlayerRecordServices,
// ZRF::X::LevelCacheQuery, MenuScoreRules, LevelLoad's model, LevelHints::PlayLevel,
// ErrorLog::SendToAnalytics, DialogAppCalls, MenuServices); most are reset with the class
// state. Move them here when they are next touched; add no new ones there.
#include "core/app/app.h"
#include "core/services/game_state_summary.h"

#include <functional>
#include <memory>
#include <string>

class ICurrentGameAccess;
class IHintBundleAccess;

// Work of higher subsystems that this class starts; registered at start-up. An empty
// function means the subsystem is not there: its step is skipped (and logged where the
// game cannot do without it).
struct App::GameServices {
    // Starts the current game's level-file load and video download as routines on app.
    std::function<void(App& app)> StartCurrentGameDownloads;
    // Makes the objects of the services that live for the whole run (the database
    // client and the sign-in component); called once by the first scene.
    std::function<void()> CreatePersistentServices;
    // A new current game; making it decides download or streaming.
    std::function<std::shared_ptr<CurrentGame>(const CurrentGameRequest&)> MakeCurrentGame;
    // A current game of a bare load type (a CurrentGame::CGLoadType value), for the
    // video-grid game's add-video screens.
    std::function<std::shared_ptr<CurrentGame>(int CGLT)> MakeCurrentGameOfType;
    // The player's own video-grid video with this id, moved to the front of App::MVL,
    // as a current game; null when the list does not hold it.
    std::function<std::shared_ptr<CurrentGame>(const std::string& VideoId)> MakePlayerVideoGame;
    // A fresh game log for the level about to be played.
    std::function<std::shared_ptr<GameLog>()> MakeGameLog;
    // The download cache: empties the local video folder; at exit, clears itself when
    // the settings ask for it.
    std::function<void()> ClearLocalVidDir;
    std::function<void()> ClearCacheCheck;
    // The menu: grows the title banner for a level change; empties the icon image pool.
    std::function<void()> TitleSetToLarge;
    // The title banner: the scene's camera handed over, the banner shown, and hidden (while
    // a level plays).
    std::function<void(engine::Object* Camera)> TitleSetCamera;
    std::function<void()> TitleShow;
    std::function<void()> TitleHide;
    std::function<void()> ClearImagePool;
    // The play scene's view of the current game; null when no content loader is there.
    std::shared_ptr<ICurrentGameAccess> CurrentGameAccess;
    // The play scene's way to the scene hint bundles; null when no content loader is there.
    std::shared_ptr<IHintBundleAccess> HintBundleAccess;
    // The game's own cloud on the data folder: why it did not open ("" when it did), and
    // whether its database is damaged, which a fresh database (the damaged one kept aside)
    // mends. StartFreshLocalCloud opens the cloud again on a fresh database; false with the
    // reason when that fails too.
    std::function<std::string()> LocalCloudError;
    std::function<bool()> LocalCloudDamaged;
    std::function<bool(std::string* error)> StartFreshLocalCloud;
};

// Services of the sign-in subsystem that this class calls; registered at start-up.
struct App::SignInServices {
    // Asks the analytics service for the data-privacy page; calls back with the address.
    std::function<void(std::function<void(const std::string&)> onUrl)> RequestDataPrivacyUrl;
    // The game start (true) or end (false) event: the run's log key and login time; at
    // the end also the logon time and the commit of the running totals.
    std::function<void(bool StartEvent)> CreateAndSendGameStartEndEventLog;
    // A level's start or end event; a start makes a new level log key.
    std::function<void(const std::string& levelcode, bool StartEvent)>
        CreateAndSendLevelStartEndEventLog;
    // Reports the start of a level to analytics.
    std::function<void(const std::string& LevelName)> LevelStart;
    // The closing advert; shown only when adverts are allowed and its conditions met.
    // OnClosed runs when the advert has ended or was not shown, always exactly once.
    std::function<void(std::function<void()> OnClosed)> ShowEndVideo;
    // A failed sign-in's analytics error event (the cloud authentication reports its
    // task errors through it).
    std::function<void(const std::string& ErrorMessageDet, const std::string& ErrorMessage,
                       LoginMenuType LoginErrorType)>
        SaveUALoginFailed;
    // A level's last game state: the game-state analytics event, then the level end
    // (won when the game was completed, else quit) with the new found count.
    std::function<void(const GameStateSummary& State, int NewFoundTrackerCount)> SaveLastGameState;
    // After a level's game details are saved: the achievements check, then the
    // analytics send.
    std::function<void()> SaveGameDetails;
};
