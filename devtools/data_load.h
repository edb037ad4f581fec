#pragma once
// One load of the data explorer: the record lists of one view (all players, one player, or
// the former backend's export) and who it is of. The lists fill in as replies arrive; one
// the load does not hold yet is null.
#include "devtools/gs_player.h"
#include "devtools/record_lists.h"

#include <memory>
#include <string>

struct DataLoad {
    std::shared_ptr<EventLogsData> EVLD;
    std::shared_ptr<ErrorLogsData> ERLD;
    std::shared_ptr<DevicesData> DVD;
    std::shared_ptr<GoogleAuthDetailsData> GADD;
    std::shared_ptr<GameStatesData> GSD;
    std::shared_ptr<UserDataData> UDD;
    std::shared_ptr<UserSettingsData> USD;
    std::shared_ptr<LevelStatesData> LSD = std::make_shared<LevelStatesData>();
    std::shared_ptr<GSPlayerData> GSPD;
    std::shared_ptr<GSPlayer> CurrGSP;
    std::shared_ptr<TrackerFoundEventData> TFED;
    std::shared_ptr<UserActionLogData> UALD;
    std::shared_ptr<RecordTimeSpanData> RTSD;
    std::shared_ptr<AdDisplayLogData> ADLD;
    std::shared_ptr<UserChoices_auditData> UCAD;
    std::shared_ptr<MoszelSaveGameData> MZSD;
    // The user id of a one-player load; empty for all players.
    std::string ID;
    bool IsGS = false;
};

// A load with the lists of DL1 followed by those of DL2 (a list a load lacks adds nothing);
// no id, not the former backend's, no account details and no player list.
std::shared_ptr<DataLoad> CombineDataLoads(const DataLoad& DL1, const DataLoad& DL2);
