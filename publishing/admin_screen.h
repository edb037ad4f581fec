#pragma once
// The publishing desk of the scene "Admin": the controls every tool reads (text fields and
// toggles by name), the status log (newest line on top), the file routines and folder
// rules of the makers' working trees, the command runner, and the saved screen settings.
// The tools' operations live in their own files (menu building, the level-data merge, the
// hint tools) as members of this class, as the desk's buttons call them.
//
// The makers' fixed folders are settings here: the text fields are saved per tag, and the
// fields below default to folders under the data folder. The game's menu system (App::MS)
// is put back when the screen goes, whatever the tools loaded meanwhile.
#include "core/menu_system/menu_system.h"
#include "core/zrf/zrf_text_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/process.h"
#include "engine/core/routine.h"
#include "engine/json/json.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "play/level_obj.h"
#include "play/scenes_hints_list.h"
#include "publishing/level_list.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LevelOverrides;

class AdminScreen : public engine::Behaviour {
  public:
    AdminScreen();

    // Settings of the makers' trees (see the path rules).
    std::string SourceTempDir;  // default: <data>/Temporary Vids
    std::string TestOutputDir;  // the test output tree; default: <data>/TestOutput
    std::string LevelJSONdONEDir = "LevelsDone";
    std::vector<std::string> MQListConvert;
    std::vector<std::string> ConvertChar{"", "A", "I"};
    std::string ScreenSaveCode = "ADMINSCR";
    // The web check: its age limit, one scene only when set, videos left out.
    int WebCheckMonths = 1;
    std::string srchWebSceneCode;
    bool WebCheckSkipMovies = false;
    bool CheckDateWeb = true;
    std::chrono::sys_days FileChangeDate{std::chrono::year{2020} / 10 / 1};

    // Controls, filled by the scene builder in the saved order.
    std::vector<engine::Ref<engine::ui::InputField>> IFList;
    std::vector<engine::Ref<engine::ui::Toggle>> togslist;
    engine::Ref<engine::ui::Label> Status;
    engine::Ref<engine::ui::InputField> SaveFilesDir;

    // Working state of the tools.
    std::shared_ptr<MenuSystem> MS;
    std::map<std::string, std::shared_ptr<levelobj>> LevelListDict;
    int DownloadsWaiting = 0;
    std::vector<std::string> LevelList;
    ::LevelList LLNew;
    ::LevelList LL;
    ScenesHintsList SHL;
    int LevelCounter = 0;
    int DevLevelCounter = 0;
    float FrameCounter = 0;
    float LevelSecs = 0;
    std::string lastStatus;
    std::string ErrorLog;
    bool Init = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Controls by name; "" / false / null for a name the screen does not have.
    engine::ui::InputField* Field(std::string_view name) const;
    engine::ui::Toggle* Toggle(std::string_view name) const;
    std::string Text(std::string_view name) const;
    void SetText(std::string_view name, std::string text);
    bool On(std::string_view name) const;

    // Status and errors.
    void AddtoStatus(const std::string& newStatus);
    void AddErrorLog(const std::string& Err, bool BigError);

    // Files. LoadFile: the whole text, or "" (logged) for a missing file.
    static std::string LoadFile(const std::string& Filename);
    static ZRF::X::FileResult SaveTextFile(const std::string& filename, std::string_view contents,
                                           bool BackupThisFile);
    bool CheckJSONMenuDir();
    bool CheckJSONLevelDir();
    std::shared_ptr<MenuSystem> GetJSONMenuSysFromFile(const std::string& Filename);
    std::shared_ptr<MenuSystem> GetMenuSystem(const std::string& filename);
    std::shared_ptr<levelobj> GetJSONLevelFromFile(const std::string& Filename);
    void LoadLevelList();

    // Starts a program from an argument list (no shell, no wait); its output and exit code
    // go to the log and the status when it ends. False when it could not start.
    bool RunCommandLine(const std::vector<std::string>& args);
    // The same, then `onEnd` with the result (on the main thread, while the screen lives).
    bool RunCommandLine(const std::vector<std::string>& args,
                        std::function<void(AdminScreen&, const engine::ProcessResult&)> onEnd);

    // Saved screen settings.
    void SaveScreenSettings();
    void GetScreenSettings();
    void LoadLastSettings();
    // Where settings files go when none was chosen yet.
    static std::string DefaultSettingsDir();

    void ReturnToMainMenu();
    // The e-mail sign-in of the developers' test account (configuration; refused without).
    void TestFSSignInEmail();

    // Path rules of the makers' trees.
    std::string SceneVidTmpOutPutDir(const std::string& SceneCode) const;
    std::string LevelVidTmpOutPutDir(const std::string& Levelcode) const;
    std::string FinalMovieFile(const std::string& Levelcode) const;
    std::string FinalOutPutDir(const std::string& Levelcode) const;
    std::string HBFinalOutPutDir(const std::string& Levelcode) const;
    static std::string CompressedMovieFile(const std::string& Levelcode, const std::string& MQC,
                                           int VersionNo);
    std::string CompressedMovieFileSource(const std::string& Levelcode, const std::string& MQC,
                                          int VersionNo) const;
    std::string HBCompressedMovieFileSource(const std::string& Levelcode, const std::string& MQC,
                                            int VersionNo) const;
    std::string DevSceneDir(const std::string& SceneCode) const;
    std::string DevLevelDir(const std::string& Levelcode) const;

    // Menu-system builder (admin_menu_builder.cpp).
    void LoadJSONMenus();
    // False when nothing was written (the reason is in the status).
    bool CreateMenuSystemJSON(const std::string& DirName);
    std::shared_ptr<MenuSystem> ProcessMenuFiles(const std::string& DirName);
    std::shared_ptr<MenuList> ImportGamesJSONFile(const std::string& Filename);
    static void SortMenuList(MenuList& ML);
    void CreateMenuListSortOrderFile(const MenuList& ML, const std::string& dirname);
    std::shared_ptr<MenuSystem> AddSubMenuList(std::shared_ptr<MenuSystem> MSFinal,
                                               MenuSystem& MSBase,
                                               const std::shared_ptr<MenuList>& ML);
    static std::shared_ptr<MenuSystem> MenuSystemMenuArray(std::shared_ptr<MenuSystem> MS);
    bool CheckLocationOverrideFile() const;
    std::shared_ptr<ZarvoFileLocations> GetLocationOverride(const std::string& Filename);
    std::shared_ptr<MZFileList> ImportMoszelFiles(const std::string& Filename);
    std::shared_ptr<MZFileList> AddMoszelFiles();

    // Level-data merge (admin_level_merge.cpp).
    void LoadMenuSystem();
    void LoadLevelListDict(const MenuSystem& JSONMS, bool OnlyOne);
    void GetMenuListLevelsfromFile(const MenuList& ML, bool OnlyOne);
    std::shared_ptr<levelobj> GetJSONLevelFromFileCode(const std::string& LevelCode, int VersionNo);
    void AddLeveltoDict(const std::shared_ptr<levelobj>& ImportlevelJSON);
    void LevelDatafromGSLoaded(const std::shared_ptr<levelobj>& ImportlevelJSON);
    // False when the merged file could not be written.
    bool UpdateLoadedMenuSystemwithLevelData();
    void IncludeMenuListSortOrder(MenuSystem& JSONMS, const std::string& MLCode,
                                  const std::string& dirname);
    std::optional<MenuSortOrder> GetJSONSortOrderFile(const std::string& Filename);
    void UpdateMenuLevelwithLevelData(MenuList& ML, LevelOverrides& LOS);
    void CopyOverMenuItem(MenuListItem& MLI, const levelobj& lo);
    void UpdateLevelCounters(const MenuListItem& MLI, const levelobj& lo);
    void ResetLevelCounters();
    void PrintLevelCounters() const;

    // File copies between the trees (admin_file_copies.cpp).
    int CheckCounter = 0;
    // Frame width and height of a movie quality code, swapped for portrait.
    static std::pair<float, float> MovQualRes(const std::string& MovieQuality, bool IsPortrait);
    void CopyAllLevelVideos();
    void CopyHQOnlyLevelVideos();
    void CopyLevelFiles();
    void CopyAllLevelVideos(bool OnlyHQ, bool ClearFolder);
    void CreateDevLevelsScene(const std::string& Scenecode, bool ClearFolder);
    void CopyLevelVideos(const std::string& Levelcode, int VersionNo, bool OnlyHQ);
    void CopyLevelVideosMQC(const std::string& Levelcode, const std::string& MQC, int VersionNo,
                            bool OnlyHQ);
    void CopyLevelVidToDev(const std::string& Levelcode, const std::string& MQC, int VersionNo,
                           const std::string& ConvertChar);
    // Copies into a file beside dest and renames it over dest once whole, so a missing or
    // unreadable source never costs the target. False (logged) when nothing was copied.
    static bool CopyFile(const std::string& source, const std::string& dest);
    void IEnumCopyLevelFiles();
    void ProcessMZFiles();
    // Uploads to the cloud database (admin_uploads.cpp).
    void LoadJSONLevels();
    void UploadJSONLevelFiles(const std::string& DirName, const std::string& MoveToDirName,
                              const std::string& LevelTag);
    // The file moves to MoveToFileName only once every part of its upload has succeeded; a
    // failed upload leaves it where it is, its error in the status.
    void UploadJSONLevelFile(const std::string& Filename, const std::string& MoveToFileName,
                             const std::string& LevelTag);
    void UploadMenuSystem();
    // Level uploads started and not yet ended, and those that failed, of this screen.
    int UploadsWaiting = 0;
    int UploadsFailed = 0;

    // The web check and the copy script (admin_web_check.cpp).
    std::map<std::string, std::int64_t> FoundFileSize;
    std::map<std::string, std::string> NotFoundFile;
    std::map<std::string, std::int64_t> MissFileSize;
    std::map<std::string, std::string> NotFoundLocalFile;
    std::string CopyToCDNScript;
    std::int64_t MaxSizeMismatchBytes = 0;
    // Where the check writes its copy script and its error lines (settings of the makers).
    std::string CopyScriptFile;   // default: <data>/devlevels/CopyToCDNScript.sh
    std::string WebErrorLogFile;  // default: <data>/devlevels/WebServerMErrorlog.txt
    // Logs the copy command of every level file of the check menu (nothing is written).
    void CopyLevelsToWebServer();
    void CheckLevelFilesExist();
    engine::Routine IEnumCheckLevelFilesExist(bool SkipMovies);
    void GetWebLevelFileSize(const std::string& WebDir, const std::string& LocalDir,
                             const std::string& Filename, const std::string& CompareFilename);
    engine::Routine GetWebLevelFileSize1(std::string WebDir, std::string LocalDir,
                                         std::string Filename, std::string CompareFilename);
    // One line of the copy script: the local file into the store's folder, each argument
    // quoted for the shell; a web store (http, https) gets it uploaded with curl.
    static std::string CopyToGoogle(const std::string& Filename, const std::string& DirName);
    void CheckEnd();
    // A web check is walking the menu or waiting for answers.
    bool WebCheckRunning() const { return webCheckWalking_ || CheckCounter > 0; }

    // Icon compression (admin_icons.cpp): JPEG icons with jpegoptim, PNG with pngquant, into
    // the icon folder's "compress"; a compressed icon is replaced only once the compressor
    // has written the new one whole, and copied on only after that.
    void CheckCompressIcons();
    void CheckCompressIconsA();
    void CheckCompressIcon(const std::string& SceneCode);
    // False when the compressor could not start. `then` runs once it has ended.
    bool CompressIcon(const std::string& FileName, const std::string& SourceDir,
                      const std::string& DestDir, std::function<void(AdminScreen&)> then = {});
    // Compressor runs started and not yet ended.
    int IconsCompressing = 0;

    // A code from a file that may name a folder or file: one plain name.
    static bool IsPlainName(std::string_view name);
    // Every entry of every list of the menu system, in order (null entries left out).
    static std::vector<std::shared_ptr<MenuListItem>> MenuEntries(const MenuSystem& menu);
    // The entry's scene and level codes cannot name folders (logged as an error).
    bool RefusedCodes(const MenuListItem& entry);

  private:
    bool webCheckWalking_ = false;
    // A record read from a file with the engine's JSON utility; null for a missing file, or
    // for one that does not read (said in the status and the error log).
    template <class T>
    std::shared_ptr<T> ReadRecordFile(const std::string& Filename) {
        const std::string text = LoadFile(Filename);
        if (text.empty())
            return nullptr;
        auto record = std::make_shared<T>();
        if (auto error = engine::json::FromJsonOverwrite(text, *record)) {
            AddtoStatus("Can not read " + Filename + ": " + error.message);
            AddErrorLog("Can not read " + Filename + ": " + error.message, true);
            return nullptr;
        }
        return record;
    }
    // A file-system failure of a tool's write, in the status and the error log.
    bool Report(const ZRF::X::FileResult& result, const std::string& what);
    std::shared_ptr<MenuSystem> gameMenuSystem_;
};
