// The former backend's export: its load into the explorer, its import into the "xxGS_"
// collections beside the live ones, their clearing, its player list and the comparison.
#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/javascript_obj.h"
#include "devtools/data_explorer.h"
#include "devtools/data_explorer_display.h"
#include "devtools/gs_export.h"
#include "devtools/reply_text.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

#include <filesystem>

namespace {

const std::vector<std::string> kImportCollections{"LevelStates", "UserData", "UserDevice",
                                                  "PlayedGames", "TrackerStats"};

// Whether prefix + one of the import's names could be a collection the game itself uses.
bool PrefixIsSafe(const std::string& prefix) {
    if (prefix.empty())
        return false;
    std::vector<std::string> live = App::UserCollList;
    live.insert(live.end(), App::SystemCollList.begin(), App::SystemCollList.end());
    live.insert(live.end(), kImportCollections.begin(), kImportCollections.end());
    for (const auto& name : live) {
        if (prefix == name)
            return false;
        for (const auto& part : kImportCollections)
            if (prefix + part == name)
                return false;
    }
    return true;
}

// The wrapper's records of one player (PlayerID, or UserId for level states).
template <typename W>
std::shared_ptr<W> OfPlayer(const std::shared_ptr<W>& from, const std::string& id) {
    auto out = std::make_shared<W>();
    out->Results.emplace();
    if (from && from->Records())
        for (const auto& r : *from->Records()) {
            if constexpr (requires { r.PlayerID; }) {
                if (r.PlayerID == id)
                    out->Results->push_back(r);
            } else {
                if (r.UserId == id)
                    out->Results->push_back(r);
            }
        }
    return out;
}

// One player's part of an imported export, as a one-player load of the former backend.
std::shared_ptr<DataLoad> PlayerLoad(const DataLoad& all, const std::string& id) {
    auto one = std::make_shared<DataLoad>();
    one->ID = id;
    one->IsGS = true;
    one->GSD = OfPlayer(all.GSD, id);
    one->TFED = OfPlayer(all.TFED, id);
    one->UDD = OfPlayer(all.UDD, id);
    one->DVD = OfPlayer(all.DVD, id);
    one->LSD = OfPlayer(all.LSD, id);
    one->USD = std::make_shared<UserSettingsData>();
    one->ERLD = std::make_shared<ErrorLogsData>();
    one->EVLD = std::make_shared<EventLogsData>();
    return one;
}

}  // namespace

void DataExplorer::UpdateTablesGS(const std::string& GSUserID) {
    if (importing_) {
        engine::Log::Warning("UpdateTablesGS: an import is running already");
        return;
    }
    // A player of an export already imported is shown from it: importing again would add
    // the played games and found differences a second time.
    if (!GSUserID.empty() && LastGSSysDataLoad && LastGSSysDataLoad->GSD) {
        SetLastGSCustomer(GSUserID);
        LastGSUserDataLoad = PlayerLoad(*LastGSSysDataLoad, GSUserID);
        UpdateTables(LastGSUserDataLoad, false);
        DisplayGSPlayer(LastGSUserDataLoad);
        return;
    }
    ResetAll();
    auto load = std::make_shared<DataLoad>();
    LastGSSysDataLoad = CurrDataLoad = load;
    ImportGSData(load);
}

void DataExplorer::ImportGSData(std::shared_ptr<DataLoad> DL) {
    StartRoutine(IEnumImportGSData(std::move(DL)));
}

engine::Routine DataExplorer::IEnumImportGSData(std::shared_ptr<DataLoad> DL) {
    DL->IsGS = true;
    if (DL->GSPD) {
        engine::Log::Info("DisplayGSPlayer end");
        co_return;
    }
    if (!PrefixIsSafe(prefix)) {
        engine::Log::Error("Import refused: the prefix \"{}\" would write to live collections",
                           prefix);
        co_return;
    }
    importing_ = true;
    engine::Log::Info("DisplayGSPlayer start");
    DL->EVLD = std::make_shared<EventLogsData>();
    DL->ERLD = std::make_shared<ErrorLogsData>();
    DL->USD = std::make_shared<UserSettingsData>();
    DL->UALD = std::make_shared<UserActionLogData>();
    DL->RTSD = std::make_shared<RecordTimeSpanData>();
    DL->ADLD = std::make_shared<AdDisplayLogData>();
    DL->UCAD = std::make_shared<UserChoices_auditData>();
    DL->MZSD = std::make_shared<MoszelSaveGameData>();
    DL->GSPD = std::make_shared<GSPlayerData>();
    DL->LSD = std::make_shared<LevelStatesData>();

    // Everything is read and checked before the first write: a bad file imports nothing.
    GSExport ex;
    const std::filesystem::path folder(GSExportFolder);
    for (std::size_t i = 0; i < gs_export::kFiles.size(); ++i) {
        const auto path = folder / gs_export::kFiles[i];
        engine::Log::Info("{}", path.string());
        co_await engine::EndOfFrame();
        std::string error;
        const auto text = gs_export::ReadFile(path, error);
        bool ok = text.has_value();
        if (ok) {
            switch (i) {
                case 0:
                    ok = gs_export::ReadRecords(*text, *ex.GSD, error);
                    break;
                case 1:
                    ok = gs_export::ReadRecords(*text, *ex.TFED, error);
                    break;
                case 2: {
                    TrackerFoundEventData second;
                    ok = gs_export::ReadRecords(*text, second, error);
                    if (ok)
                        ex.TFED->Results->insert(ex.TFED->Results->end(), second.Results->begin(),
                                                 second.Results->end());
                    break;
                }
                case 3:
                    ok = gs_export::ReadRecords(*text, *ex.UDD, error);
                    break;
                case 4:
                    ok = gs_export::ReadRecords(*text, *ex.DVD, error);
                    break;
                default:
                    ok = gs_export::ReadLevelStates(*text, ex.LevelStates, error);
                    break;
            }
        }
        if (!ok) {
            engine::Log::Error("Import stopped, nothing written: {}: {}", path.string(), error);
            importing_ = false;
            co_return;
        }
    }
    DL->GSD = ex.GSD;
    DL->TFED = ex.TFED;
    DL->UDD = ex.UDD;
    DL->DVD = ex.DVD;
    DL->LSD->Results = ex.LevelStates;
    ShowUserData(false, false, true, false);

    // The devices are written whatever SaveData says; the rest only with it.
    if (!App::dbAccess())
        engine::Log::Warning("Import: no database to write to");
    if (SaveData)
        for (const LevelState& state : ex.LevelStates) {
            co_await engine::Seconds(updateIntervalSecs);
            if (IdbAccess* d = App::dbAccess())
                d->ObjToGS(state, prefix + "LevelStates", "States." + state.Code, false, "", "",
                           false, true, state.UserId);
        }
    for (const Device& device : *ex.DVD->Records()) {
        JavaScriptOBJ srch("deviceUniqueIdentifier", device.deviceUniqueIdentifier);
        srch.AddGSScrhDocStr("PlayerID", device.PlayerID);
        if (IdbAccess* d = App::dbAccess())
            d->ObjToGSSearch(device, prefix + "UserDevice", &srch, "", false, true);
        co_await engine::Seconds(updateIntervalSecs);
    }
    if (SaveData) {
        for (const UserDataDE& totals : *ex.UDD->Records()) {
            if (IdbAccess* d = App::dbAccess())
                d->ObjToGS(totals, prefix + "UserData", "", false, "", "", false, true,
                           totals.PlayerID);
            co_await engine::Seconds(updateIntervalSecs);
        }
        for (const GameState& game : *ex.GSD->Records()) {
            if (IdbAccess* d = App::dbAccess())
                d->ObjToGS(game, prefix + "PlayedGames", "", true, "", "", true, true, "");
            co_await engine::Seconds(updateIntervalSecs);
        }
        for (const TrackerFoundEvent& found : *ex.TFED->Records()) {
            if (IdbAccess* d = App::dbAccess())
                d->ObjToGS(found, prefix + "TrackerStats", "", true, "", "", true, true, "");
            co_await engine::Seconds(updateIntervalSecs);
        }
    }

    UpdateTables(DL, false);
    DisplayTable(LevelstatesTable.get(), DL->LSD->Records(), true, true, false);
    importing_ = false;
    engine::Log::Info("DisplayGSPlayer end");
}

bool DataExplorer::ClearGS() {
    if (!PrefixIsSafe(prefix)) {
        engine::Log::Error("ClearGS refused: the prefix \"{}\" would name live collections",
                           prefix);
        return false;
    }
    IdbAccess* db = App::dbAccess();
    if (!db) {
        engine::Log::Warning("ClearGS: no database");
        return false;
    }
    for (const char* name :
         {"LevelStates", "UserData", "UserDevice", "PlayedGames", "TrackerStats"})
        db->RemoveDocsFromCollection(prefix + name, "", "");
    engine::Log::Info("ClearGS ENd");
    return true;
}

void DataExplorer::DisplayGSPlayer(std::shared_ptr<DataLoad> DL) {
    if (!DL || !DL->IsGS)
        return;
    if (!DL->GSPD) {
        engine::Log::Info("DisplayGSPlayer start");
        std::string error;
        const auto text = gs_export::ReadFile(GSPlayerFile, error);
        if (!text) {
            engine::Log::Warning("{}: {}", GSPlayerFile, error);
            return;
        }
        auto players = std::make_shared<GSPlayerData>();
        if (auto e = engine::json::FromJsonOverwrite(reply_text::ConvertJSON(*text), *players)) {
            engine::Log::Error("JSON read of GSPlayerData failed: {}\n{}", e.message,
                               reply_text::Excerpt(*text));
            players = std::make_shared<GSPlayerData>();
        }
        DL->GSPD = players;
        if (CurrDataLoad)
            CurrDataLoad->GSPD = players;
    }
    const std::vector<GSPlayer>* list = &DL->GSPD->Results;
    if (!DL->ID.empty()) {
        DL->CurrGSP = DL->GSPD->FindPlayer(DL->ID);
        list = &DL->GSPD->PlayerResults;
    }
    DisplayTable(GSPlayerTable.get(), list, true, false, false);
    engine::Log::Info("DisplayGSPlayer end");
}
