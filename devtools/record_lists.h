#pragma once
// The record lists the data explorer reads and shows: each a wrapper with one field
// `Results`, so that a reply {"Results": [...]} reads into it with the engine's JSON
// utility. `Results` is absent (null) until a reply fills it; a reply of null keeps it so.
#include "account/ads/ad_display_log.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/player/user_settings.h"
#include "core/records/device.h"
#include "core/records/error_log.h"
#include "core/records/event_log.h"
#include "core/records/moszel_save_game.h"
#include "core/records/record_time_span.h"
#include "core/records/user_audit.h"
#include "data/cloud_client/google_auth_details.h"
#include "play/game_state.h"
#include "play/tracker_found_event.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

template <typename T>
struct RecordList {
    using Record = T;
    std::optional<std::vector<T>> Results;

    // The records; null when the list is absent.
    const std::vector<T>* Records() const { return Results ? &*Results : nullptr; }
    std::vector<T>* Records() { return Results ? &*Results : nullptr; }

    BOOST_DESCRIBE_CLASS(RecordList, (), (Results), (), ())
};

// One player's running totals as the "UserData" collection holds them.
struct UserDataDE : UserDataInc {
    std::string LastLoginTime;
    std::string PlayerID = "NGS";
    std::string _id = "NGSx";
    std::string UID = "NFS";
};
BOOST_DESCRIBE_STRUCT(UserDataDE, (UserDataInc), (LastLoginTime, PlayerID, _id, UID))

struct GameStatesData : RecordList<GameState> {
    // Filled by nothing; kept for the file format.
    std::vector<GameState> LRes;
};
BOOST_DESCRIBE_STRUCT(GameStatesData, (RecordList<GameState>), (LRes))

using ErrorLogsData = RecordList<ErrorLog>;
using EventLogsData = RecordList<EventLog>;
using DevicesData = RecordList<Device>;
using UserSettingsData = RecordList<UserSettings>;
using TrackerFoundEventData = RecordList<TrackerFoundEvent>;
using UserActionLogData = RecordList<UserActionLog>;
using RecordTimeSpanData = RecordList<RecordTimeSpan>;
using AdDisplayLogData = RecordList<AdDisplayLog>;
using UserChoices_auditData = RecordList<UserChoices_audit>;
using MoszelSaveGameData = RecordList<MoszelSaveGame>;

// These two start with an empty list rather than none.
struct UserDataData : RecordList<UserDataDE> {
    UserDataData() { Results.emplace(); }
};
BOOST_DESCRIBE_STRUCT(UserDataData, (RecordList<UserDataDE>), ())

struct LevelStatesData : RecordList<LevelState> {
    LevelStatesData() { Results.emplace(); }
};
BOOST_DESCRIBE_STRUCT(LevelStatesData, (RecordList<LevelState>), ())
