// The explorer's cloud loads: the requests of one load, the replies parsed on workers and
// shown, and the redisplay of a stored load.
#include "core/db/javascript_obj.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "devtools/data_explorer.h"
#include "devtools/data_explorer_display.h"
#include "devtools/reply_text.h"
#include "engine/core/log.h"
#include "engine/core/worker_jobs.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <charconv>
#include <thread>

namespace {

// The one object a worker shares with the main thread: the worker writes `tree` and
// `error`, then sets `threadFinished` (release); the main thread reads them only after it
// has seen the flag (acquire).
struct ParseJob {
    std::string jsonRes;
    nlohmann::json tree;
    std::string error;
    std::atomic<bool> threadFinished{false};
};

void StartWorker(const std::shared_ptr<ParseJob>& job) {
    engine::WorkerJobs::Begin();
    std::thread([job] {
        job->tree = nlohmann::json::parse(job->jsonRes, nullptr, false);
        if (job->tree.is_discarded())
            job->error = "not valid JSON";
        job->threadFinished.store(true, std::memory_order_release);
        engine::WorkerJobs::End();
    }).detach();
}

void LogReadFailure(const std::string& typeName, const std::string& error,
                    const std::string& json) {
    engine::Log::Error("JSON read of {} failed: {}\n{}", typeName, error,
                       reply_text::Excerpt(json));
}

// The wrapper read from a parsed tree; the empty one (and the failure logged) when the tree
// does not read into it.
template <typename W>
std::shared_ptr<W> ReadWrapper(const nlohmann::json& tree, const std::string& typeName,
                               const std::string& json) {
    auto out = std::make_shared<W>();
    if (auto error = engine::json::FromJsonValue(tree, *out)) {
        LogReadFailure(typeName, error.message, json);
        return std::make_shared<W>();
    }
    return out;
}

template <typename W>
std::shared_ptr<W> ReadWrapper(const std::string& json, const std::string& typeName) {
    const auto tree = nlohmann::json::parse(reply_text::ConvertJSON(json), nullptr, false);
    if (tree.is_discarded()) {
        LogReadFailure(typeName, "not valid JSON", json);
        return std::make_shared<W>();
    }
    return ReadWrapper<W>(tree, typeName, json);
}

// Documents that hold their records in an array field give way to those records, in order.
void Unpack(nlohmann::json& tree, const std::string& field) {
    if (!tree.is_object() || !tree.contains("Results") || !tree["Results"].is_array())
        return;
    nlohmann::json records = nlohmann::json::array();
    for (auto& doc : tree["Results"]) {
        const auto inner = doc.is_object() ? doc.find(field) : doc.end();
        if (doc.is_object() && inner != doc.end() && inner->is_array()) {
            for (auto& r : *inner)
                records.push_back(std::move(r));
        } else {
            records.push_back(std::move(doc));
        }
    }
    tree["Results"] = std::move(records);
}

template <typename W>
auto* RecordsOf(const std::shared_ptr<W>& wrapper) {
    using V = std::remove_cvref_t<decltype(*wrapper->Records())>;
    return wrapper ? wrapper->Records() : static_cast<V*>(nullptr);
}

}  // namespace

template <typename W>
engine::Routine DataExplorer::ParseReply(std::string json, std::shared_ptr<DataLoad> load,
                                         std::shared_ptr<W> DataLoad::*field, ReplyRule rule) {
    engine::Log::Info("{} start", rule.handler);
    if (json.empty() && rule.empty != ReplyRule::Empty::Parse) {
        if (rule.empty == ReplyRule::Empty::StoreEmpty)
            (*load).*field = std::make_shared<W>();
        co_return;
    }
    auto job = std::make_shared<ParseJob>();
    job->jsonRes = reply_text::ConvertJSON(json);
    (*load).*field = std::make_shared<W>();
    ++pendingParses_;
    StartWorker(job);
    while (!job->threadFinished.load(std::memory_order_acquire))
        co_await engine::Seconds(0.1);
    --pendingParses_;
    std::shared_ptr<W> parsed;
    if (!job->error.empty()) {
        LogReadFailure(rule.typeName, job->error, json);
        parsed = std::make_shared<W>();
    } else {
        if (!rule.unpack.empty())
            Unpack(job->tree, rule.unpack);
        parsed = ReadWrapper<W>(job->tree, rule.typeName, json);
    }
    (*load).*field = parsed;
    if (load == CurrDataLoad) {
        auto it = DataTableList.find(rule.table);
        DisplayTable(it == DataTableList.end() ? nullptr : it->second.get(), RecordsOf(parsed),
                     true, rule.drawNow, false);
    }
    engine::Log::Info("{} end", rule.handler);
}

template <typename W>
void DataExplorer::Request(const std::string& collection, int max, bool search,
                           const std::string& uid, std::shared_ptr<DataLoad> load,
                           std::shared_ptr<W> DataLoad::*field, ReplyRule rule) {
    auto* cloud = GoogleCloudFunctions::instance.get();
    if (!cloud) {
        engine::Log::Warning("GoogleCloudFunctions NOT CONNECTED!");
        return;
    }
    const JavaScriptOBJ srch("UID", uid);
    engine::Ref<DataExplorer> self(this);
    cloud->getJsonDocs(collection, "updated", max, search ? &srch : nullptr,
                       [self, load, field, rule](const std::string& reply) {
                           if (DataExplorer* e = self.get())
                               e->StartRoutine(e->ParseReply<W>(reply, load, field, rule));
                       });
}

void DataExplorer::UpdateTablesFS(const std::string& FSUserID, bool SmallData) {
    using E = ReplyRule::Empty;
    int max = User_MaxRecords;
    ResetAll();
    std::shared_ptr<DataLoad> load;
    const bool all = FSUserID.empty();
    if (all) {
        const std::string typed = IF_MaxRecords ? IF_MaxRecords->text() : "";
        int value = 0;
        const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
        if (ec != std::errc() || end != typed.data() + typed.size() || typed.empty()) {
            engine::Log::Warning("The most records per collection is not a whole number: {}",
                                 typed);
            return;
        }
        max = value;
        engine::Prefs::SetInt("IF_MaxRecords", max);
        load = std::make_shared<DataLoad>();
        LastFSSysDataLoad = CurrDataLoad = load;
        IncrLoadStatus(0.3f);
        Request(
            prefixd + "UserData", max, false, "", load, &DataLoad::UDD,
            {"DisplayMultiUserData", "UserDataData", "UserDataMultiTable", false, E::StoreNothing});
        Request(prefixd + "UserDevice", max, false, "", load, &DataLoad::DVD,
                {"DisplayDevices", "DevicesData", "DeviceMultiTable", false, E::StoreNothing});
        if (!SmallData)
            Request("UserSettings", max, false, "", load, &DataLoad::USD,
                    {"DisplayUserSettingsAll", "UserSettingsData", "UserSettingsAllTable", false,
                     E::StoreNothing});
    } else {
        load = std::make_shared<DataLoad>();
        CurrDataLoad = LastFSUserDataLoad = load;
        SetLastFSCustomer(FSUserID);
        load->ID = FSUserID;
        IncrLoadStatus(0.4f);
        auto* cloud = GoogleCloudFunctions::instance.get();
        if (!cloud) {
            engine::Log::Warning("GoogleCloudFunctions NOT CONNECTED!");
            return;
        }
        const JavaScriptOBJ srch("UID", FSUserID);
        engine::Ref<DataExplorer> self(this);
        using Handler = void (DataExplorer::*)(const std::string&, std::shared_ptr<DataLoad>);
        auto single = [self, load](Handler handler) {
            return [self, load, handler](const std::string& reply) {
                if (DataExplorer* e = self.get())
                    (e->*handler)(reply, load);
            };
        };
        cloud->getJsonDocs("UserDevice", "updated", max, &srch,
                           single(&DataExplorer::DisplayUserDevices));
        cloud->getJsonDocs("GoogleAuthDetails", "updated", max, &srch,
                           single(&DataExplorer::DisplayUserGoogleAuthDetails));
        cloud->getJsonDocs("UserData", "updated", max, &srch,
                           single(&DataExplorer::DisplaySingleUserData));
        cloud->getJsonDocs("UserSettings", "updated", max, &srch,
                           single(&DataExplorer::DisplaySingleUserSettings));
        cloud->getUserLevelStates(FSUserID, [self, load](const std::string& reply) {
            if (DataExplorer* e = self.get())
                e->DisplayLevelStatesGS(reply, load);
        });
    }
    load->IsGS = false;
    IncrLoadStatus(0.5f);
    const bool search = !all;
    Request(prefixd + "PlayedGames", max, search, FSUserID, load, &DataLoad::GSD,
            {"DisplayPlayedGames", "GameStatesData", "PlayedGamesTable", true, E::StoreEmpty});
    Request("ErrorLog", max, search, FSUserID, load, &DataLoad::ERLD,
            {"DisplayErrorLogs", "ErrorLogsData", "ErrorLogsTable", false, E::StoreEmpty});
    Request("EventLog", max, search, FSUserID, load, &DataLoad::EVLD,
            {"DisplayEventLogs", "EventLogsData", "EventLogsTable", false, E::StoreNothing});
    if (!SmallData) {
        Request("UserActionLog", max, search, FSUserID, load, &DataLoad::UALD,
                {"DisplayUserActionLogs", "UserActionLogData", "UserActionLogTable", false,
                 E::StoreEmpty});
        Request(prefixd + "TrackerStats", max, search, FSUserID, load, &DataLoad::TFED,
                {"DisplayTrackerFoundEventtLogs", "TrackerFoundEventData", "TrackerFoundEventTable",
                 false, E::Parse, "TrackerFoundEventsArr"});
        IncrLoadStatus(0.6f);
        Request("AdDisplayLog", max, search, FSUserID, load, &DataLoad::ADLD,
                {"DisplayAdDisplayLogs", "AdDisplayLogData", "AdDisplayLogTable", false,
                 E::StoreEmpty});
        Request("RecordTimeSpan", max, search, FSUserID, load, &DataLoad::RTSD,
                {"DisplayRecordTimeSpans", "RecordTimeSpanData", "RecordTimeSpanTable", false,
                 E::StoreEmpty});
        Request("UserChoices_audit", max, search, FSUserID, load, &DataLoad::UCAD,
                {"DisplayUserChoices_audits", "UserChoices_auditData", "UserChoices_auditTable",
                 false, E::StoreEmpty});
        Request("MoszelSaveGame", max, search, FSUserID, load, &DataLoad::MZSD,
                {"DisplayMoszelSaveGame", "MoszelSaveGameData", "MoszelSaveGameTable", false,
                 E::StoreEmpty});
    }
    UpdateCurrDisplayText(load.get());
    ShowUserData(!all, false, false, SmallData);
}

// One player's single records, parsed here on the main thread.
void DataExplorer::DisplayUserDevices(const std::string& JSON, std::shared_ptr<DataLoad> load) {
    engine::Log::Info("DisplayDevices start");
    if (JSON.empty())
        return;
    load->DVD = ReadWrapper<DevicesData>(JSON, "DevicesData");
    if (load == CurrDataLoad)
        DisplayTable(DeviceSingleTable.get(), load->DVD->Records(), false, true, true);
    engine::Log::Info("DisplayDevices end");
}

void DataExplorer::DisplayUserGoogleAuthDetails(const std::string& JSON,
                                                std::shared_ptr<DataLoad> load) {
    engine::Log::Info("DisplayUserGoogleAuthDetails start");
    if (JSON.empty())
        return;
    load->GADD = ReadWrapper<GoogleAuthDetailsData>(JSON, "GoogleAuthDetailsData");
    if (load == CurrDataLoad)
        DisplayTable(GADSingleTable.get(), &load->GADD->Results, false, true, true);
    engine::Log::Info("DisplayUserGoogleAuthDetails end");
}

void DataExplorer::DisplaySingleUserData(const std::string& JSON, std::shared_ptr<DataLoad> load) {
    engine::Log::Info("DisplaySingleUserData start");
    if (JSON.empty()) {
        load->UDD = std::make_shared<UserDataData>();
        return;
    }
    load->UDD = ReadWrapper<UserDataData>(JSON, "UserDataData");
    if (load == CurrDataLoad) {
        DisplayObjectArrayVert(UserDataSingleTable.get(), load->UDD->Records(), true);
        IncrLoadStatus(-0.1f);
    }
    engine::Log::Info("DisplaySingleUserData end");
}

void DataExplorer::DisplaySingleUserSettings(const std::string& JSON,
                                             std::shared_ptr<DataLoad> load) {
    engine::Log::Info("DisplaySingleUserSettings start");
    if (JSON.empty()) {
        load->USD = std::make_shared<UserSettingsData>();
        return;
    }
    load->USD = ReadWrapper<UserSettingsData>(JSON, "UserSettingsData");
    if (load == CurrDataLoad) {
        DisplayObjectArrayVert(UserSettingsTable.get(), load->USD->Records(), true);
        IncrLoadStatus(-0.1f);
    }
    engine::Log::Info("DisplaySingleUserSettings end");
}

std::optional<LevelStates> DataExplorer::RetLevelStatesFromGSR(const std::string& JSON) {
    auto read = ImportLevelStatesobj::FromJson("{\"ARR1\":" + JSON + "}");
    if (!read.ok()) {
        LogReadFailure("LevelStates", read.error().message, JSON);
        return std::nullopt;
    }
    LevelStates states;
    states.LevelStatesList = read.value().ARR1;
    return states;
}

void DataExplorer::DisplayLevelStatesGS(const std::string& json, std::shared_ptr<DataLoad> load) {
    engine::Log::Info("DisplayLevelStatesGS start");
    if (json.empty())
        return;
    auto data = std::make_shared<LevelStatesData>();
    if (auto states = RetLevelStatesFromGSR(reply_text::LevelStatesObject(json)))
        for (const auto& [code, state] : states->LevelStatesList)
            data->Results->push_back(state);
    load->LSD = data;
    if (load != CurrDataLoad)
        return;
    DisplayTable(LevelstatesTable.get(), data->Records(), true, true, false);
    SetTabNameAmounts("UserDetails", static_cast<int>(data->Results->size()));
    engine::Log::Info("DisplayLevelStatesGS end");
}

void DataExplorer::UpdateTables(std::shared_ptr<DataLoad> LD, bool Compare) {
    if (!LD)
        return;
    ResetAll();
    const bool user = !LD->ID.empty();
    ShowUserData(user, LD->IsGS, Compare, false);
    CurrDataLoad = LD;
    DataLoad& L = *LD;
    if (!user) {
        IncrLoadStatus(0.3f);
        DisplayTable(UserDataMultiTable.get(), RecordsOf(L.UDD), true, false, false);
        DisplayTable(DeviceMultiTable.get(), RecordsOf(L.DVD), true, false, false);
        if (L.USD)
            DisplayTable(UserSettingsAllTable.get(), RecordsOf(L.USD), true, false, false);
        if (L.IsGS) {
            IncrLoadStatus(0.1f);
            DisplayTable(GSPlayerTable.get(), L.GSPD ? &L.GSPD->Results : nullptr, true, false,
                         false);
        }
    } else {
        IncrLoadStatus(0.4f);
        DisplayTable(UserDataSingleTable.get(), RecordsOf(L.UDD), false, true, true);
        DisplayTable(UserSettingsTable.get(), RecordsOf(L.USD), false, true, true);
        DisplayTable(DeviceSingleTable.get(), RecordsOf(L.DVD), true, true, true);
        DisplayTable(GADSingleTable.get(), L.GADD ? &L.GADD->Results : nullptr, true, true, true);
    }
    if (Compare || user)
        DisplayTable(LevelstatesTable.get(), RecordsOf(L.LSD), true, false, false);
    IncrLoadStatus(0.5f);
    DisplayTable(PlayedGamesTable.get(), RecordsOf(L.GSD), true, !user, false);
    DisplayTable(ErrorLogsTable.get(), RecordsOf(L.ERLD), true, false, false);
    DisplayTable(EventLogsTable.get(), RecordsOf(L.EVLD), true, false, false);
    if (L.TFED)
        DisplayTable(TrackerFoundEventTable.get(), RecordsOf(L.TFED), true, false, false);
    if (L.UALD)
        DisplayTable(UserActionLogTable.get(), RecordsOf(L.UALD), true, false, false);
    IncrLoadStatus(0.6f);
    if (L.RTSD)
        DisplayTable(RecordTimeSpanTable.get(), RecordsOf(L.RTSD), true, false, false);
    if (L.MZSD)
        DisplayTable(MoszelSaveGameTable.get(), RecordsOf(L.MZSD), true, false, false);
    if (L.ADLD)
        DisplayTable(AdDisplayLogTable.get(), RecordsOf(L.ADLD), true, false, false);
    if (L.UCAD)
        DisplayTable(UserChoices_auditTable.get(), RecordsOf(L.UCAD), true, false, false);
    UpdateCurrDisplayText(LD.get());
}

void DataExplorer::TestgetJsonDocs() {
    if (!CurrDataLoad)
        return;
    auto* cloud = GoogleCloudFunctions::instance.get();
    if (!cloud)
        return;
    engine::Ref<DataExplorer> self(this);
    auto load = CurrDataLoad;
    cloud->getJsonDocs("PlayedGames", "Updated", 500, nullptr,
                       [self, load](const std::string& reply) {
                           if (DataExplorer* e = self.get())
                               e->StartRoutine(e->ParseReply<GameStatesData>(
                                   reply, load, &DataLoad::GSD,
                                   {"DisplayPlayedGames", "GameStatesData", "PlayedGamesTable",
                                    true, ReplyRule::Empty::StoreEmpty}));
                       });
}

void DataExplorer::DisplayEventLogsTable() {
    if (CurrDataLoad && CurrDataLoad->EVLD)
        DisplayTable(EventLogsTable.get(), CurrDataLoad->EVLD->Records(), true, false, false);
}
