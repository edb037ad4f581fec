#pragma once
// The data explorer's screen (scene "DataExplorer"): the records players' games wrote to
// the cloud, and the former backend's export, in tables built from the records' field
// descriptions. One load fills the tables of one view: all players ("SYS"), one player
// ("USER: <id>") or the export ("GS").
//
// Cloud replies are parsed into JSON trees on worker threads, one per reply; only the
// finished tree comes back, and the records are made from it on the main thread, so no
// record constructor ever runs off the main thread. Every reply belongs to the load that
// asked for it: a late reply of an older load is stored there and leaves the tables alone.
// Reading every player's records needs an administrator account on the cloud side; a
// player is answered with their own records only.
#include "devtools/data_explore_user_list.h"
#include "devtools/data_load.h"
#include "devtools/table_column_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/data_table.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/tab_widget.h"
#include "engine/ui/toggle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataExplorer : public engine::Behaviour {
  public:
    using DataTable = engine::ui::DataTable;

    // Sort state and sub-object flag of one registered table.
    struct TableData {
        std::optional<int> CurrSortCol;
        std::optional<int> LastSortCol;
        bool Desc = true;
        bool LastDesc = true;
        bool ShowSubObjs = false;
        engine::Ref<DataTable> TableObj;
        // The field name behind each column of the last horizontal drawing.
        std::vector<std::string> ColFields;
    };

    // The tables, by their object names (the names are the tables' keys everywhere).
    engine::Ref<DataTable> PlayedGamesTable, ErrorLogsTable, UserSettingsTable, UserDataSingleTable,
        GADSingleTable, UserDataMultiTable, EventLogsTable, DeviceSingleTable, DeviceMultiTable,
        LevelstatesTable, UserSettingsAllTable, GSPlayerTable, TrackerFoundEventTable,
        UserActionLogTable, AdDisplayLogTable, RecordTimeSpanTable, UserChoices_auditTable,
        MoszelSaveGameTable;

    engine::Ref<engine::ui::Image> LoadStatus;
    engine::Ref<engine::ui::TabWidget> UserTabs;
    // Says which tabs the view leaves out.
    engine::Ref<engine::ui::Label> TabsNote;
    std::shared_ptr<DataLoad> LastGSUserDataLoad, LastFSUserDataLoad, LastFSSysDataLoad,
        LastGSSysDataLoad, CurrDataLoad;
    engine::Ref<engine::ui::Label> CurrDisplayText;
    engine::Ref<engine::ui::Toggle> AddUserTog;
    engine::Ref<engine::ui::InputField> LoadCustomerUID;
    engine::Ref<engine::ui::InputField> IF_MaxRecords;
    int User_MaxRecords = 2000;
    engine::Ref<DataExploreUserList> DEUL;
    std::map<std::string, engine::Ref<DataTable>> DataTableList;
    std::map<std::string, TableData> TableDataDict;
    DETableColumnList DETCL;
    std::string padvalue = "   ";
    // Whether the import writes level states, totals, played games and found differences.
    bool SaveData = true;
    float updateIntervalSecs = 0.03f;
    // The import's collections: prefix + "LevelStates", ... (never empty, never a live name).
    std::string prefix = "xxGS_";
    // Put before four collection names of the all-players view ("xxGS_" reads the import).
    std::string prefixd;
    // The export folder of the former backend and its player-list file.
    std::string GSExportFolder;
    std::string GSPlayerFile;

    void Start() override;
    void OnDestroy() override;

    // Controls.
    void ShowDataExplorerScreen();
    void BackToMainMenu();
    void TestFSgetJsonDocs(bool SmallData);
    void DownloadUIDFSCustomer();
    void DownloadLastFSCustomer();
    void LoadLastFSSYSData();
    void LoadLastFSUserData();
    void LoadLastGSSYSData();
    void LoadLastGSUserData();
    void TestGSgetJsonDocs();
    void DownloadLastGSCustomer();
    static void SetLastFSCustomer(const std::string& ID);
    static void SetLastGSCustomer(const std::string& ID);
    void CompareCurrrUserData();
    // False, writing nothing, when the prefix is empty or would name a live collection.
    bool ClearGS();
    void TestgetJsonDocs();
    void DisplayEventLogsTable();
    void TestFSSignInEmail();
    void TabChanged();
    void OnTableSelected(const DataTable::Row* datum, int column);
    void OnHeaderClick(DataTable* t, int column);

    // The screen.
    void ResetAll();
    void ShowUserData(bool UserOnly, bool showGSP, bool Compare, bool SmallData);
    void SetTabNameAmounts(const std::string& SrchName, int Amt);
    void ResetTabNameAmounts();
    void UpdateCurrDisplayText(const DataLoad* LD);
    void IncrLoadStatus(float amt);
    void SetLoadStatus(float amt);
    float loadStatus() const;
    void ShowTab(const std::string& SrchName, bool Show);

    // Tables.
    void AddDataTable(DataTable* tab, bool ShowSubObjs);
    void ClearTables();
    void TryStartRenderEngine(DataTable* Tb);
    // Shows the records in the table: property-and-value rows (UseVertColumns) or one row
    // per record; a null list gives the bare tab name, an empty one a count of 0.
    template <typename T>
    void DisplayTable(DataTable* ptable, const std::vector<T>* pGSD, bool UpdateTabName,
                      bool startRenderEngine, bool UseVertColumns, const T* ExampleObj = nullptr);
    template <typename T>
    void DisplayObjectArrayVert(DataTable* table, const std::vector<T>* ObjArr, bool ShowSubObjs);

    // Cloud loads and redisplay.
    void UpdateTablesFS(const std::string& FSUserID, bool SmallData);
    void UpdateTables(std::shared_ptr<DataLoad> LD, bool Compare);
    // One player's replies, each stored in the load that asked and shown while it is the
    // current one.
    void DisplayUserDevices(const std::string& JSON, std::shared_ptr<DataLoad> load);
    void DisplayUserGoogleAuthDetails(const std::string& JSON, std::shared_ptr<DataLoad> load);
    void DisplaySingleUserData(const std::string& JSON, std::shared_ptr<DataLoad> load);
    void DisplaySingleUserSettings(const std::string& JSON, std::shared_ptr<DataLoad> load);
    void DisplayLevelStatesGS(const std::string& JSON, std::shared_ptr<DataLoad> load);
    // A level-code to level-state object; none (the failure logged) when it does not read.
    static std::optional<LevelStates> RetLevelStatesFromGSR(const std::string& JSON);

    // The former backend.
    void UpdateTablesGS(const std::string& GSUserID);
    void ImportGSData(std::shared_ptr<DataLoad> DL);
    engine::Routine IEnumImportGSData(std::shared_ptr<DataLoad> DL);
    void DisplayGSPlayer(std::shared_ptr<DataLoad> DL);
    // True while an import runs.
    bool importing() const { return importing_; }

    // Parse jobs whose worker has not finished (tests wait for them).
    int pendingParses() const { return pendingParses_; }

  private:
    // How one reply is handled: its log name, the wrapper type's name for errors, the table
    // and whether it is drawn at once, and what an empty reply stores.
    struct ReplyRule {
        enum class Empty { StoreEmpty, StoreNothing, Parse };
        std::string handler;
        std::string typeName;
        std::string table;
        bool drawNow = false;
        Empty empty = Empty::StoreEmpty;
        // A document field whose array holds the records (the game keeps a player's found
        // differences as one document with an array); its elements replace the document.
        std::string unpack;
    };

    template <typename T>
    void SetTableColumnHeaders(DataTable* Tab1, const std::vector<std::string>& FldList);
    template <typename T>
    void DisplayObjectArray(DataTable* table, const std::vector<T>& ObjArr,
                            const std::vector<std::string>& Flds, bool ShowSubObjs);
    engine::Routine FinishDrawing(engine::Ref<DataTable> table, bool startRenderEngine);
    TableData* DataOf(const DataTable* table);

    // The replies of one load.
    template <typename W>
    engine::Routine ParseReply(std::string json, std::shared_ptr<DataLoad> load,
                               std::shared_ptr<W> DataLoad::*field, ReplyRule rule);
    template <typename W>
    void Request(const std::string& collection, int max, bool search, const std::string& uid,
                 std::shared_ptr<DataLoad> load, std::shared_ptr<W> DataLoad::*field,
                 ReplyRule rule);
    // Sorts the current load's list behind the table; false when it has none.
    bool SortSource(const std::string& table, const std::string& field, bool desc,
                    const std::string& lastField, bool lastDesc);

    int pendingParses_ = 0;
    bool importing_ = false;
};
