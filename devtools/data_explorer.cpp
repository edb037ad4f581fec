// The explorer's screen frame: start and leave, the controls, tabs, counts, the label of the
// load, row clicks and header clicks.
#include "devtools/data_explorer.h"

#include "core/app/app.h"
#include "core/db/reverse_comparer.h"
#include "core/settings/current_settings.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "devtools/data_explorer_display.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <string_view>

namespace {

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

void SetMultiThread(bool on) {
    if (App::CSI)
        App::CSI->InMultiThread = on;
}

}  // namespace

void DataExplorer::Start() {
    if (!DEUL)
        DEUL = engine::FindFirst<DataExploreUserList>();
    for (auto [table, sub] :
         std::initializer_list<std::pair<DataTable*, bool>>{{PlayedGamesTable.get(), false},
                                                            {ErrorLogsTable.get(), false},
                                                            {UserSettingsTable.get(), true},
                                                            {UserDataSingleTable.get(), true},
                                                            {GADSingleTable.get(), true},
                                                            {UserDataMultiTable.get(), false},
                                                            {EventLogsTable.get(), false},
                                                            {DeviceSingleTable.get(), true},
                                                            {DeviceMultiTable.get(), true},
                                                            {LevelstatesTable.get(), false},
                                                            {UserSettingsAllTable.get(), false},
                                                            {GSPlayerTable.get(), false},
                                                            {TrackerFoundEventTable.get(), true},
                                                            {UserActionLogTable.get(), false},
                                                            {AdDisplayLogTable.get(), false},
                                                            {RecordTimeSpanTable.get(), false},
                                                            {UserChoices_auditTable.get(), true},
                                                            {MoszelSaveGameTable.get(), true}})
        AddDataTable(table, sub);
    SetMultiThread(true);
    // The makers' folders, in the data folder unless the scene says otherwise.
    if (GSExportFolder.empty())
        GSExportFolder = (engine::Paths::DataDir() / "GSExport").string();
    if (GSPlayerFile.empty())
        GSPlayerFile =
            (engine::Paths::DataDir() / "AdminScreenSetttings" / "GSplayer.json").string();
    DETCL.Load();
    if (auto* field = LoadCustomerUID.get())
        field->SetTextWithoutNotify(engine::Prefs::GetString("UIDCustomerLoad"));
    if (auto* field = IF_MaxRecords.get())
        field->SetTextWithoutNotify(std::to_string(engine::Prefs::GetInt("IF_MaxRecords", 200)));
}

void DataExplorer::OnDestroy() {
    // However the scene is left, the rest of the game asks the device for its id again.
    SetMultiThread(false);
}

void DataExplorer::ShowDataExplorerScreen() {
    engine::Scenes::Load("DataExplorer", engine::LoadSceneMode::Single);
}

void DataExplorer::BackToMainMenu() {
    SetMultiThread(false);
    App::StartZarvoMainMenu();
}

void DataExplorer::TestFSgetJsonDocs(bool SmallData) {
    SetMultiThread(true);
    UpdateTablesFS("", SmallData);
}

void DataExplorer::DownloadUIDFSCustomer() {
    const std::string id = LoadCustomerUID ? Trim(LoadCustomerUID->text()) : "";
    if (id.empty())
        return;
    engine::Prefs::SetString("UIDCustomerLoad", id);
    UpdateTablesFS(id, false);
}

void DataExplorer::DownloadLastFSCustomer() {
    const std::string id = engine::Prefs::GetString("LastFSCUST");
    if (!id.empty())
        UpdateTablesFS(id, false);
}

void DataExplorer::LoadLastFSSYSData() {
    if (LastFSSysDataLoad)
        UpdateTables(LastFSSysDataLoad, false);
    else
        engine::Log::Warning("No LoadLastFSSYSData");
}

void DataExplorer::LoadLastFSUserData() {
    if (LastFSUserDataLoad)
        UpdateTables(LastFSUserDataLoad, false);
}

void DataExplorer::LoadLastGSSYSData() {
    if (LastGSSysDataLoad)
        UpdateTables(LastGSSysDataLoad, false);
    else
        engine::Log::Warning("No LoadLastGSSYSData");
}

void DataExplorer::LoadLastGSUserData() {
    if (LastGSUserDataLoad)
        UpdateTables(LastGSUserDataLoad, false);
}

void DataExplorer::TestGSgetJsonDocs() {
    SetMultiThread(true);
    UpdateTablesGS("");
}

void DataExplorer::DownloadLastGSCustomer() {
    const std::string id = engine::Prefs::GetString("LastGSCUST");
    if (!id.empty())
        UpdateTablesGS(id);
}

void DataExplorer::SetLastFSCustomer(const std::string& ID) {
    engine::Prefs::SetString("LastFSCUST", ID);
}

void DataExplorer::SetLastGSCustomer(const std::string& ID) {
    engine::Prefs::SetString("LastGSCUST", ID);
}

void DataExplorer::CompareCurrrUserData() {
    if (LastFSUserDataLoad && LastGSUserDataLoad)
        UpdateTables(CombineDataLoads(*LastFSUserDataLoad, *LastGSUserDataLoad), true);
}

void DataExplorer::TestFSSignInEmail() {
    // The test account is developer configuration; without it the sign-in is refused.
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->TestSignInEmail();
}

// ---- Screen ----

void DataExplorer::ResetAll() {
    ResetTabNameAmounts();
    ClearTables();
    UpdateCurrDisplayText(nullptr);
    SetLoadStatus(0);
}

void DataExplorer::ShowUserData(bool UserOnly, bool showGSP, bool Compare, bool /*SmallData*/) {
    std::vector<std::string> hidden;
    std::string select;
    if (UserOnly) {
        hidden = {"Devices", "UserData", "User Settings"};
        select = "UserDetails";
    } else {
        hidden = {"UserDetails"};
        if (!Compare)
            hidden.push_back("LevelStates");
        select = "Games Played";
    }
    if (!showGSP)
        hidden.push_back("GSP");
    if (auto* tabs = UserTabs.get()) {
        tabs->hiddenTabs = hidden;
        tabs->SelectTab(select);
    }
    if (auto* note = TabsNote.get())
        note->text = UserOnly  ? "One player's records: the tabs of all players are left out."
                     : Compare ? "All players' records, with the level states to compare."
                               : "All players' records: one player's tabs are left out.";
}

void DataExplorer::SetTabNameAmounts(const std::string& SrchName, int Amt) {
    auto* tabs = UserTabs.get();
    if (!tabs)
        return;
    for (const auto& tab : tabs->tabs) {
        const engine::Object* content = tab.Content();
        if (!content || content->name() != SrchName)
            continue;
        engine::ui::TabWidget::SetButtonTexts(
            tab, Amt == -1 ? tab.name : tab.name + "(" + std::to_string(Amt) + ")");
    }
}

void DataExplorer::ResetTabNameAmounts() {
    if (auto* tabs = UserTabs.get())
        for (const auto& tab : tabs->tabs)
            engine::ui::TabWidget::SetButtonTexts(tab, tab.name);
}

void DataExplorer::UpdateCurrDisplayText(const DataLoad* LD) {
    auto* label = CurrDisplayText.get();
    if (!label)
        return;
    if (!LD) {
        label->text.clear();
        return;
    }
    std::string text = LD->IsGS ? "GS" : "FS";
    text += " ";
    text += LD->ID.empty() ? "SYS" : "USER: " + LD->ID;
    if (LD->CurrGSP)
        text += " " + LD->CurrGSP->displayName + LD->CurrGSP->location.country +
                LD->CurrGSP->location.city;
    label->text = text;
}

void DataExplorer::IncrLoadStatus(float amt) {
    SetLoadStatus(loadStatus() + amt);
}

void DataExplorer::SetLoadStatus(float amt) {
    if (auto* image = LoadStatus.get())
        image->fillAmount = std::clamp(amt, 0.0f, 1.0f);
}

float DataExplorer::loadStatus() const {
    const auto* image = LoadStatus.get();
    return image ? image->fillAmount : 0;
}

void DataExplorer::ShowTab(const std::string& SrchName, bool Show) {
    if (auto* tabs = UserTabs.get())
        for (const auto& tab : tabs->tabs)
            if (const auto* content = tab.Content(); content && content->name() == SrchName)
                if (auto* button = tab.normal.get())
                    button->object()->SetActive(Show);
}

void DataExplorer::TabChanged() {
    const auto* tabs = UserTabs.get();
    const auto* tab = tabs ? tabs->selected() : nullptr;
    const engine::Object* content = tab ? tab->Content() : nullptr;
    if (!content || content->name().empty())
        return;
    const std::string& name = content->name();
    if (auto it = DataTableList.find(name); it != DataTableList.end()) {
        TryStartRenderEngine(it->second.get());
    } else if (name == "UserDetails") {
        for (auto* t : {UserDataSingleTable.get(), DeviceSingleTable.get(), GADSingleTable.get(),
                        UserSettingsTable.get()})
            TryStartRenderEngine(t);
    }
}

// ---- Tables ----

void DataExplorer::AddDataTable(DataTable* tab, bool ShowSubObjs) {
    if (!tab)
        return;
    const std::string& name = tab->object()->name();
    if (DataTableList.count(name)) {
        engine::Log::Error("AddDataTable: a table named {} is registered already", name);
        return;
    }
    DataTableList[name] = tab;
    TableData data;
    data.ShowSubObjs = ShowSubObjs;
    data.TableObj = tab;
    TableDataDict[name] = std::move(data);
}

DataExplorer::TableData* DataExplorer::DataOf(const DataTable* table) {
    if (!table)
        return nullptr;
    auto it = TableDataDict.find(table->object()->name());
    return it == TableDataDict.end() ? nullptr : &it->second;
}

void DataExplorer::ClearTables() {
    for (auto& [name, table] : DataTableList)
        if (auto* t = table.get())
            t->ClearRows();
}

void DataExplorer::TryStartRenderEngine(DataTable* Tb) {
    if (!Tb) {
        engine::Log::Warning("Table not found ");
        return;
    }
    std::string error;
    if (!Tb->StartRenderEngine(&error))
        engine::Log::Warning("Table not StartRenderEngine  {}", Tb->object()->name());
}

engine::Routine DataExplorer::FinishDrawing(engine::Ref<DataTable> table, bool startRenderEngine) {
    co_await engine::EndOfFrame();
    if (startRenderEngine && table)
        TryStartRenderEngine(table.get());
    IncrLoadStatus(-0.1f);
}

// ---- Clicks ----

void DataExplorer::OnTableSelected(const DataTable::Row* datum, int column) {
    if (!datum) {
        engine::Log::Info("Selection Cleared!");
        return;
    }
    engine::Log::Info("You Clicked: {} Column: {}", datum->id,
                      column >= 0 ? std::to_string(column) : "N/A");
    const auto& cells = datum->cells;
    const std::string userId = cells.empty() ? "" : Trim(cells.back());
    const std::string playerId = cells.size() < 2 ? "" : Trim(cells[cells.size() - 2]);
    const bool gs = CurrDataLoad && CurrDataLoad->IsGS;
    const bool addUser = AddUserTog && AddUserTog->isOn();
    if (gs) {
        engine::Log::Info("PLayid {}", playerId);
        if (addUser) {
            if (DEUL)
                DEUL->AddtoUserList(playerId);
        } else {
            UpdateTablesGS(playerId);
        }
        return;
    }
    engine::Log::Info("UID {}", userId);
    if (!addUser && !userId.empty())
        UpdateTablesFS(userId, false);
}

void DataExplorer::OnHeaderClick(DataTable* t, int column) {
    TableData* data = DataOf(t);
    if (!data || column < 0 || column >= static_cast<int>(data->ColFields.size()))
        return;
    const std::string name = t->object()->name();
    data->LastDesc = data->Desc;
    if (data->CurrSortCol) {
        const auto& cols = t->columns();
        const int curr = *data->CurrSortCol;
        if (curr < static_cast<int>(cols.size()) && cols[curr].header == cols[column].header) {
            data->Desc = !data->Desc;
        } else {
            data->LastSortCol = data->CurrSortCol;
            data->Desc = true;
        }
    }
    data->CurrSortCol = column;
    const std::string field = data->ColFields[column];
    std::string lastField;
    if (data->LastSortCol && *data->LastSortCol < static_cast<int>(data->ColFields.size()))
        lastField = data->ColFields[*data->LastSortCol];
    SortSource(name, field, data->Desc, lastField, data->LastDesc);
}

namespace {

template <typename W>
auto* RecordsOf(const std::shared_ptr<W>& wrapper) {
    using V = std::remove_cvref_t<decltype(*wrapper->Records())>;
    return wrapper ? wrapper->Records() : static_cast<V*>(nullptr);
}

}  // namespace

bool DataExplorer::SortSource(const std::string& table, const std::string& field, bool desc,
                              const std::string& lastField, bool lastDesc) {
    if (!CurrDataLoad)
        return false;
    DataLoad& L = *CurrDataLoad;
    bool sorted = false;
    auto sortShow = [&](auto* records) {
        if (!records)
            return;
        std::stable_sort(records->begin(), records->end(),
                         ReverseComparer(field, desc, lastField, lastDesc));
        auto it = DataTableList.find(table);
        DisplayTable(it == DataTableList.end() ? nullptr : it->second.get(), records, true, true,
                     false);
        sorted = true;
    };
    if (table == "PlayedGamesTable")
        sortShow(RecordsOf(L.GSD));
    else if (table == "ErrorLogsTable")
        sortShow(RecordsOf(L.ERLD));
    else if (table == "EventLogsTable")
        sortShow(RecordsOf(L.EVLD));
    else if (table == "UserDataSingleTable" || table == "UserDataMultiTable")
        sortShow(RecordsOf(L.UDD));
    else if (table == "UserSettingsTable" || table == "UserSettingsAllTable")
        sortShow(RecordsOf(L.USD));
    else if (table == "DeviceSingleTable" || table == "DeviceMultiTable")
        sortShow(RecordsOf(L.DVD));
    else if (table == "LevelstatesTable")
        sortShow(RecordsOf(L.LSD));
    else if (table == "GSPlayerTable")
        sortShow(L.GSPD ? &L.GSPD->Results : nullptr);
    else if (table == "TrackerFoundEventTable")
        sortShow(RecordsOf(L.TFED));
    else if (table == "UserActionLogTable")
        sortShow(RecordsOf(L.UALD));
    else if (table == "RecordTimeSpanTable")
        sortShow(RecordsOf(L.RTSD));
    else if (table == "AdDisplayLogTable")
        sortShow(RecordsOf(L.ADLD));
    else if (table == "UserChoices_auditTable")
        sortShow(RecordsOf(L.UCAD));
    else if (table == "MoszelSaveGameTable")
        sortShow(RecordsOf(L.MZSD));
    return sorted;
}
