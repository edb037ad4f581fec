/*
 * Nine plain structs group the settings by subject, and CurrentSettings inherits them all, so
 * callers reach any field directly without naming its group. That makes field names one shared
 * namespace: the same name in two groups would be ambiguous when used through CurrentSettings.
 * Each struct is followed by a description that generic JSON code walks, so a new setting needs
 * both a member and an entry in its group's list. The member functions of CurrentSettings combine
 * groups, such as DevMode from one with SetupDiffChoices from another. Relations between fields
 * are not enforced here, since the JSON may replace one and leave its partner at the default.
 */
#pragma once
// Every setting the game's authors tune without a new build, with its built-in default.
// At sign-in the record in force (App::CSI) is replaced wholesale by the downloaded
// settings JSON, read into a fresh CurrentSettings: every public field name is a JSON key,
// and a key the JSON does not give keeps its default. Arrays are read as they come, of any
// length: code that indexes them checks the length.
//
// The fields are described in groups (bases) because one description holds at most 52.
#include "core/app/play_settings.h"
#include "core/settings/ads_settings.h"
#include "core/settings/sign_in_settings.h"
#include "core/settings/toggle_options.h"
#include "core/settings/video_settings.h"
#include "core/settings/video_site_links.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// Developer and test switches.
struct CSIDeveloperSwitches {
    // Besides its other readers, GetSetupDiffChoices() tests this: when true, difficulties 10 and
    // 11 join a list that is set.
    bool DevMode = false;
    bool Cheat = false;
    bool ShowTrackerNumbers = false;
    bool TestSomethingMode = false;
    bool RunAutoCompleteTest = false;
    bool FastFade = false;
    bool ResetScores = false;
    // Text, unlike the int DefQualityLevel in CSIVideo, so code that needs a number has to parse
    // it and cope with text that is not one.
    std::string MovieQuality = "0";
    std::string SoundListName = "";
    bool InMultiThread = false;
    bool OverrideWithDownLoadVidFile = false;
};
// A misspelt name in this list fails to compile, but a forgotten one does not: the field then
// keeps its default whatever the JSON says, and is missing from the JSON written out.
BOOST_DESCRIBE_STRUCT(CSIDeveloperSwitches, (),
                      (DevMode, Cheat, ShowTrackerNumbers, TestSomethingMode, RunAutoCompleteTest,
                       FastFade, ResetScores, MovieQuality, SoundListName, InMultiThread,
                       OverrideWithDownLoadVidFile))

// Display and interface.
struct CSIDisplay {
    int SpriteType = 2;
    int GuiSkin = 0;
    int BackgroundType = 2;
    bool ShowLeaderBoard = false;
    bool ShowLightsOnOff = false;
    bool ShowMagGlassClick = true;
    bool ShowZoomPinchInfoButton = true;
    bool MMHeaderPartSys = true;
    // Braces make this a list of the two values 9 and 40. Parentheses would instead ask for nine
    // elements of 40.
    std::vector<float> ButtMaxScrWidthInchesPort{9, 40};
    std::vector<float> ButtMaxScrWidthInchesLand{2.1f, 7};
    int BigTextButtonsColCount = 2;
    bool UseButtonScaling = true;
    // Five entries, as many as MagScaleFactors, but they are separate keys: settings that replace
    // one list leave the other at five. Code that pairs them by index has to check both lengths.
    std::vector<float> InchesScaleFactors{99999, 12, 9, 6, 4.5f};
    std::vector<float> MagScaleFactors{0.8f, 1, 1.4f, 1.5f, 1.7f};
    float InforDialogPortraitMaxSizeInches = 9999;
    float UserSetupDialogPortraitMaxSizeInches = 9999;
    float ShopDialogPortraitMaxSizeInches = 9999;
    bool ShowLevelDownLoadedImage = true;
    bool ShowDiscountCodePanel = true;
    std::string WellDonetext = "Well Done!!";
    // The words of WellDonetext with a line break between them. It is a key of its own, so
    // rewording one text does not change the other.
    std::string WellDonetextPort = "Well\nDone!!";
    std::string Bonustext = "Bonus!!";
    // The adjacent literals join into one string, so the space after "close" is what separates it
    // from "now."; each \n starts a new line in the message.
    std::string ForceDownloadNewVersion =
        "There is a new version of Zarvo.\nPlease download the new version.\nGonna Have to close "
        "now.";
    std::string ForceClose = "Afraid this app must close.";
    std::string NewsDialogTitle = "Zarvo News";
    std::vector<std::string> AddToLangDict{"TEST-TEST ENTRY"};
};
// This list names members of CSIDisplay alone. Moving a field to another group means moving its
// entry too, while users of CurrentSettings and the field name stay the same.
BOOST_DESCRIBE_STRUCT(CSIDisplay, (),
                      (SpriteType, GuiSkin, BackgroundType, ShowLeaderBoard, ShowLightsOnOff,
                       ShowMagGlassClick, ShowZoomPinchInfoButton, MMHeaderPartSys,
                       ButtMaxScrWidthInchesPort, ButtMaxScrWidthInchesLand, BigTextButtonsColCount,
                       UseButtonScaling, InchesScaleFactors, MagScaleFactors,
                       InforDialogPortraitMaxSizeInches, UserSetupDialogPortraitMaxSizeInches,
                       ShopDialogPortraitMaxSizeInches, ShowLevelDownLoadedImage,
                       ShowDiscountCodePanel, WellDonetext, WellDonetextPort, Bonustext,
                       ForceDownloadNewVersion, ForceClose, NewsDialogTitle, AddToLangDict))

// Options offered by the settings panel.
struct CSISetupPanelOptions {
    GameToggleSettingsOptions PowerSaveTogOptions{true};
    GameToggleSettingsOptions UseMagGlassTogOptions{true};
    GameToggleSettingsOptions StreamTogOptions{true};
    GameToggleSettingsOptions MovieQualityTogOptions{true};
    GameToggleSettingsOptions InfinHintsQualityTogOptions{true};
    GameToggleSettingsOptions DisableMultiTapTogOptions{true};
    bool MovieQualityOptionAvailable = true;
    bool DifficultyOptionAvailable = true;
    // Three states matter to GetSetupDiffChoices(): no value gives {0}; a value that is an empty
    // list stays empty outside developer mode; a filled list is offered as it stands. The default
    // offers 0 and 2.
    std::optional<std::vector<int>> SetupDiffChoices = std::vector<int>{0, 2};
    bool VidCacheSizeOptionAvailable = true;
    bool VidCacheClearButtonOptionAvailable = true;
};
BOOST_DESCRIBE_STRUCT(CSISetupPanelOptions, (),
                      (PowerSaveTogOptions, UseMagGlassTogOptions, StreamTogOptions,
                       MovieQualityTogOptions, InfinHintsQualityTogOptions,
                       DisableMultiTapTogOptions, MovieQualityOptionAvailable,
                       DifficultyOptionAvailable, SetupDiffChoices, VidCacheSizeOptionAvailable,
                       VidCacheClearButtonOptionAvailable))

// Play, score and hints.
struct CSIPlayScoreHints {
    PlaySettings DefaultPlaySettings = PlaySettings(false);
    float LevelSuccessExitTime = 5;
    bool SaveMidGameDetails = true;
    // Keeps its value whether or not SaveMidGameDetails is on, so switching that flag in the
    // settings does not need a count beside it.
    int SaveMidGameDetailsGameCount = 2;
    bool ShowIsSpecial = false;
    bool ShowSpecialLevels = true;
    std::string SceneTags = "";
    bool ShowSceneALL = true;
    bool ReCalcCompletedScore = false;
    bool UseMinSuccessScore = true;
    bool UseDiffMaxScore = true;
    bool UseMenuMinSuccessScore = true;
    bool UseScoreUseForceShowAll = false;
    // Despite the name, the default is 0.2 and not 20. A downloaded value has to be on that same
    // scale, as does MinSuccessScorePercentUpper with its 0.25.
    float MinSuccessScorePercent = 0.2f;
    // Lower partner of MinSuccessScoreMinTrackersUpper, 8 against 15. Nothing here keeps them in
    // order, so raising this one past 15 means raising the other in the same settings.
    int MinSuccessScoreMinTrackers = 8;
    int MinSuccessScoreMinTrackersUpper = 15;
    float MinSuccessScorePercentUpper = 0.25f;
    bool DisableHintsSystem = false;
    int InitHints = 50;
    int DailyHints = 20;
    int HintUpdateInterval = 24;
    int MaxShownHintsCount = 32;
    bool GiveFreeHints = false;
    // Set to 2 although GiveFreeHints is off by default; turning that flag on alone brings this
    // count into the settings unchanged.
    int GiveFreeHintsCount = 2;
    int ShowBonusHintsDifficulty = 2;
    float HintDownloadTimeout = 60;
    bool DownLoadHintsImmed = false;
    // Equal to the first entry of MinTrackerSizeArr by default but not tied to it: changing 40
    // here leaves the list starting at 40.
    int MinTrackerSize = 40;
    std::vector<int> MinTrackerSizeArr{40, 60, 70, 80, 90, 100};
};
BOOST_DESCRIBE_STRUCT(CSIPlayScoreHints, (),
                      (DefaultPlaySettings, LevelSuccessExitTime, SaveMidGameDetails,
                       SaveMidGameDetailsGameCount, ShowIsSpecial, ShowSpecialLevels, SceneTags,
                       ShowSceneALL, ReCalcCompletedScore, UseMinSuccessScore, UseDiffMaxScore,
                       UseMenuMinSuccessScore, UseScoreUseForceShowAll, MinSuccessScorePercent,
                       MinSuccessScoreMinTrackers, MinSuccessScoreMinTrackersUpper,
                       MinSuccessScorePercentUpper, DisableHintsSystem, InitHints, DailyHints,
                       HintUpdateInterval, MaxShownHintsCount, GiveFreeHints, GiveFreeHintsCount,
                       ShowBonusHintsDifficulty, HintDownloadTimeout, DownLoadHintsImmed,
                       MinTrackerSize, MinTrackerSizeArr))

// Video and frame rate.
struct CSIVideo {
    // The defaults rise from 420 to 900. A downloaded list is not sorted or checked here, so code
    // that relies on rising order or on three entries depends on the settings keeping to it.
    std::vector<int> ScrMinResMQ{420, 600, 900};
    std::string MovieExtension = "mp4";
    int MovieQualIndexOffSet = 0;
    int TargetFrameRate = -1;
    int DefQualityLevel = 1;
    float VidPlaybackSpeed = 1;
    bool VidskipOnDrop = true;
    bool UseFrameCalcOffset = true;
    // Parentheses matter here: this is thirty zeros, with valid indexes 0 to 29. Written as {30,
    // 0} it would be a list of two numbers. A downloaded list replaces it whole and may be
    // shorter.
    std::vector<int> FrameCalcOffsetArr = std::vector<int>(30, 0);
    bool FrameCalcOffsetByHQ = false;
    bool TestStreamInit = false;
    bool RecordTestStreamSucceed = true;
    // Two related fields, VidTestPrepareTimeOutLocal (5) and VidTestPrepareTimeOutYouT (20), live
    // in CSIOther. Each has its own key, so a new value here does not reach them.
    int VidTestPrepareTimeOut = 20;
    // A float, so fractions are kept, whereas the neighbouring VidTestPrepareTimeOut is an int and
    // holds whole numbers.
    float VidPrepareStreamTimeOut = 40;
    float VidPrepareDownLoadTimeOut = 85;
    // First of six independent switches with differing defaults: this one and
    // WinEditorDownLoadVidFiles start true, the other four false. Changing one has no effect on
    // the rest.
    bool AndroidDownLoadVidFiles = true;
    bool IPhonePlayerDownLoadVidFiles = false;
    bool OSXPlayerDownLoadVidFiles = false;
    bool OSXEditorDownLoadVidFiles = false;
    bool WinPlayerDownLoadVidFiles = false;
    bool WinEditorDownLoadVidFiles = true;
    // Separate from LevelFileLoadSource although both start as Web, so moving the two to another
    // source takes two changes.
    enumLoadSource DefaultLevelLoadSource = enumLoadSource::Web;
    enumLoadSource LevelFileLoadSource = enumLoadSource::Web;
    Android41FixProp AFP{};
    VSBCSI VSB{};
};
BOOST_DESCRIBE_STRUCT(
    CSIVideo, (),
    (ScrMinResMQ, MovieExtension, MovieQualIndexOffSet, TargetFrameRate, DefQualityLevel,
     VidPlaybackSpeed, VidskipOnDrop, UseFrameCalcOffset, FrameCalcOffsetArr, FrameCalcOffsetByHQ,
     TestStreamInit, RecordTestStreamSucceed, VidTestPrepareTimeOut, VidPrepareStreamTimeOut,
     VidPrepareDownLoadTimeOut, AndroidDownLoadVidFiles, IPhonePlayerDownLoadVidFiles,
     OSXPlayerDownLoadVidFiles, OSXEditorDownLoadVidFiles, WinPlayerDownLoadVidFiles,
     WinEditorDownLoadVidFiles, DefaultLevelLoadSource, LevelFileLoadSource, AFP, VSB))

// Downloads, cache and pools.
struct CSIDownloads {
    // Whole units only, because it is an int; VidDownloadSavePause next to it is a float, since
    // its default of 0.1 would become 0 in an int.
    int VidDownloadTimeOut = 120;
    float VidDownloadSavePause = 0.1f;
    int VidSizeFail = 30000;
    int InitIconLoadTimeout = 30;
    int MaxVidCacheSize = 256;
    // The default 2 lies within the option bounds 1 and 5 that follow. The three are separate
    // keys, so narrowing the bounds to 3 and 5, for example, would leave this default outside them
    // until it is changed too.
    int DefVidCacheDiskUsage100Mb = 2;
    int MinVidCacheSizeOption100Mb = 1;
    int MaxVidCacheSizeOption100Mb = 5;
    bool ExitClearVidCache = false;
    bool VidDownLoadManagerInit = false;
    bool VidDownLoadManagerInitCheckUnusedFiles = true;
    int SimpleFileDownloader_DEFAULT_MAX_CONCURRENT_REQUESTS = 16;
    int FileloaderQueue_DEFAULT_MAX_CONCURRENT_REQUESTS = 4;
    // Matches ImageInitSize at 140, but neither follows the other: settings that lower the pool
    // size to 50 and say nothing more leave ImageInitSize at 140.
    int ImagePoolSize = 140;
    int ImageInitSize = 140;
    bool ImagePoolClearforGame = false;
    // The largest menu-system or level file (in KiB) the game reads or stores; a larger one
    // is refused with a message. A menu of many thousand levels is a few MiB.
    int MaxContentFileKB = 16384;
};
BOOST_DESCRIBE_STRUCT(CSIDownloads, (),
                      (VidDownloadTimeOut, VidDownloadSavePause, VidSizeFail, InitIconLoadTimeout,
                       MaxVidCacheSize, DefVidCacheDiskUsage100Mb, MinVidCacheSizeOption100Mb,
                       MaxVidCacheSizeOption100Mb, ExitClearVidCache, VidDownLoadManagerInit,
                       VidDownLoadManagerInitCheckUnusedFiles,
                       SimpleFileDownloader_DEFAULT_MAX_CONCURRENT_REQUESTS,
                       FileloaderQueue_DEFAULT_MAX_CONCURRENT_REQUESTS, ImagePoolSize,
                       ImageInitSize, ImagePoolClearforGame, MaxContentFileKB))

// Input, zoom, sign-in and screen sleep.
struct CSIInputSignIn {
    // Its counterpart ShortClickTime (0.2) sits in CSIOther. Keep the short time below this one
    // when tuning either, because no code here compares them.
    float LongClickTime = 0.4f;
    float MaxClickDist = 0.25f;
    float ZoomMaxChangeAmt = 0.5f;
    float ZoomWheelRatio = 5;
    bool UseFastPinchZoomShader = true;
    bool ShowZoomDivide = true;
    bool ShowZoomDivideMirror = false;
    bool DisableSngClckMag = false;
    // Not tied to the length of SngMagZoomAmts, which has three entries by default; shortening
    // that list leaves this at 2, so adjust the two together.
    int SngMagZoomNumber = 2;
    std::vector<float> SngMagZoomAmts{0, 0.5f, 1};
    int MaxLoginErrorCount = 2;
    int GSConnectionTimerOutSecs = 90;
    int WaitForGSAuthenticationTimerOutSecs = 300;
    int WebConnectionTimerOutSecs = 10;
    LoginTypeEnum DefAndroidStartupLogin = LoginTypeEnum::Device;
    bool DefGoogleInLoginSilent = false;
    bool DefGoogleInLoginSilentLink = false;
    GoogleCloudAuthenticationProp GCAP{};
    int InitScreensleepTimeout = -2;
    int InitScreenWaitsleepTimeout = 30;
    int InitScreenBackGamesleepTimeout = 15;
    // Nests the advert settings, so their JSON lies one or more objects deep, as in IGS, then AB,
    // then sAdstoUse. Copying the settings copies this record but shares the identifier tables
    // that AB points to.
    IAPGameSettings IGS{};
    // A separate object from GoogleAnalytics, though of the same type, so the two are configured
    // independently and a value given for one is not inherited by the other.
    SaveToAnalytics UnityAnalytics{};
    SaveToAnalytics GoogleAnalytics{};
    // Stands outside IGS: setting it changes nothing within the advert record, so code deciding
    // about adverts has to look at this flag as well as at IGS.
    bool DisableAds = false;
};
BOOST_DESCRIBE_STRUCT(CSIInputSignIn, (),
                      (LongClickTime, MaxClickDist, ZoomMaxChangeAmt, ZoomWheelRatio,
                       UseFastPinchZoomShader, ShowZoomDivide, ShowZoomDivideMirror,
                       DisableSngClckMag, SngMagZoomNumber, SngMagZoomAmts, MaxLoginErrorCount,
                       GSConnectionTimerOutSecs, WaitForGSAuthenticationTimerOutSecs,
                       WebConnectionTimerOutSecs, DefAndroidStartupLogin, DefGoogleInLoginSilent,
                       DefGoogleInLoginSilentLink, GCAP, InitScreensleepTimeout,
                       InitScreenWaitsleepTimeout, InitScreenBackGamesleepTimeout, IGS,
                       UnityAnalytics, GoogleAnalytics, DisableAds))

// What may be saved and logged.
struct CSISaveSwitches {
    bool SaveEventLogs = true;
    bool SaveErrorLogs = true;
    bool ErrorLogRecDevice = true;
    bool SaveLevelEventLogs = true;
    bool SaveGameEventLogs = true;
    bool SaveGameStateLogs = true;
    bool SaveFrameRates = true;
    bool SaveLastMenuScore = true;
    bool SaveLastLoginTime = true;
    bool SaveUserActionLog = true;
    bool SaveUserGameActionLog = true;
    bool SaveGoogleAuthDetail = true;
    bool SaveDeviceLogs = true;
    bool SaveIncrementLoginTotal = true;
    bool SaveIncrementUserDataTotalsAdd = true;
    bool SaveIconLoadErrorLog = true;
    bool SaveErrorLogsFileDownLoad = true;
    bool SaveErrorLogsFileExists = true;
    bool SaveTimeOutandAppCloseErr = true;
    bool SaveErrorLogsGSLoginFailed = true;
    bool SaveErrorLogStartupExit = true;
    bool SaveRecordTimeSpanToGS = true;
    bool SaveUserChoices_audit = true;
    bool SaveClearCacheAudit = true;
    bool SaveClearCacheAuditVDLM = true;
    bool SaveTrackerFoundEvents = true;
    bool SaveMoszelSaveGame = true;
    bool FSSaveBackupUserDetails = true;
    bool FSSaveMainbUserDetails = true;
    // The switches above this one start on, whereas this one and the next two start off and have
    // to be enabled by the settings.
    bool SaveMissedClicksData = false;
    bool SaveFoundClicksData = false;
    bool SaveImportAuthenticationDataError = false;
    // Unlike its neighbours, this is named for using a feature and not for saving a record, and it
    // too starts off.
    bool UseAchievements = false;
    std::vector<std::string> RTSSaveCodeList{};
    std::vector<std::string> RTSSaveALLCodeList{};
    bool RTSSaveALLJustFirstRun = true;
};
// With 36 names, this group has room for 16 more before it reaches the limit of 52 and needs
// splitting.
BOOST_DESCRIBE_STRUCT(
    CSISaveSwitches, (),
    (SaveEventLogs, SaveErrorLogs, ErrorLogRecDevice, SaveLevelEventLogs, SaveGameEventLogs,
     SaveGameStateLogs, SaveFrameRates, SaveLastMenuScore, SaveLastLoginTime, SaveUserActionLog,
     SaveUserGameActionLog, SaveGoogleAuthDetail, SaveDeviceLogs, SaveIncrementLoginTotal,
     SaveIncrementUserDataTotalsAdd, SaveIconLoadErrorLog, SaveErrorLogsFileDownLoad,
     SaveErrorLogsFileExists, SaveTimeOutandAppCloseErr, SaveErrorLogsGSLoginFailed,
     SaveErrorLogStartupExit, SaveRecordTimeSpanToGS, SaveUserChoices_audit, SaveClearCacheAudit,
     SaveClearCacheAuditVDLM, SaveTrackerFoundEvents, SaveMoszelSaveGame, FSSaveBackupUserDetails,
     FSSaveMainbUserDetails, SaveMissedClicksData, SaveFoundClicksData,
     SaveImportAuthenticationDataError, UseAchievements, RTSSaveCodeList, RTSSaveALLCodeList,
     RTSSaveALLJustFirstRun))

// The video-grid game, links, access codes and further fields.
struct CSIOther {
    std::string MZStartLevelCode = "GPUMMN-XZQKTYWO";
    int MoszelMinFrameLoop = 100;
    bool MZMainMenuAddVidButt = true;
    MZVideoSiteLinks MZVideoSite{};
    std::string ZarvoGoogleAppStoreURL =
        "https://play.google.com/store/apps/details?id=com.zarvo.game";
    std::string ZarvoWebUrl = "https://www.zarvo.example/";
    std::string ZarvoFBUrl = "https://www.facebook.com/zarvo.example";
    std::string WebGLEnd = "https://www.zarvo.example/thanks";
    std::string ZarvoDataPrivacyWebsite = "https://www.zarvo.example/privacy";
    std::string WebGLFiles = "";
    bool TestAccount = false;
    bool AllowSendDevMsg = true;
    // The minimum of 4 lies below the maximum of 4.5 in SmallButtMaxScrInches, so a size such as
    // 4.2 satisfies both bounds. Code that tests the two has to settle which test comes first.
    float BigButtMinScrInches = 4;
    float SmallButtMaxScrInches = 4.5f;
    // Starts at 7, while the three similarly named dialog limits in CSIDisplay start at 9999.
    float HintsDialogPortraitMaxSizeInches = 7;
    bool FSSaveObjToGS = true;
    bool FSSaveValToGS = true;
    // This and the three leaderboard switches after it are independent flags, and also separate
    // from ShowLeaderBoard in CSIDisplay; setting one does not set another.
    bool DisableAccount = false;
    bool DisableLeaderboardActivity = false;
    bool DisableLevelLeaderboardActivity = false;
    bool DisableSceneLeaderboardActivity = false;
    bool SetSceneTags = false;
    int LeaderboardEntryCount = 100;
    bool SaveTotalLogonTimeLogs = true;
    // Easily confused with SaveIncrementUserDataTotalsAdd in CSISaveSwitches. They are different
    // keys, both on by default, so turning one off leaves the other on.
    bool SaveIncrementUserDataTotals = true;
    int VidTestPrepareTimeOutLocal = 5;
    int VidTestPrepareTimeOutYouT = 20;
    float ShortClickTime = 0.2f;
    int InitLevelButtonNum = 1;
    bool GSMSetDurable = true;
    // Not the inverse of NotForceAndroidInitStart: both start false, and settings may set both to
    // true. Code that reads the pair needs an order of precedence.
    bool ForceAndroidInitStart = false;
    bool NotForceAndroidInitStart = false;
    bool PinchZoomUseAltCamera = true;
    std::string HollowbrookWebURL = "https://www.hollowbrook.example/";
    std::string Zarvo = "Zarvo";
    // First of the six access codes that ToJsonWithoutSecrets() blanks and ContainsSecret() looks
    // for. Those functions name the fields one by one, so a code added here alone would be written
    // out in plain text and not be detected.
    std::string ShowLoginDiscountCode = "";
    std::string HideLoginDiscountCode = "";
    std::string ShowDevDiscountCode = "";
    std::string HideDevDiscountCode = "";
    std::string IsTestDevDiscountCode = "";
    std::string NotTestDevDiscountCode = "";
};
// The largest group, with 41 names: eleven more fit within the limit of 52, after which a further
// setting needs another group.
BOOST_DESCRIBE_STRUCT(
    CSIOther, (),
    (MZStartLevelCode, MoszelMinFrameLoop, MZMainMenuAddVidButt, MZVideoSite,
     ZarvoGoogleAppStoreURL, ZarvoWebUrl, ZarvoFBUrl, WebGLEnd, ZarvoDataPrivacyWebsite, WebGLFiles,
     TestAccount, AllowSendDevMsg, BigButtMinScrInches, SmallButtMaxScrInches,
     HintsDialogPortraitMaxSizeInches, FSSaveObjToGS, FSSaveValToGS, DisableAccount,
     DisableLeaderboardActivity, DisableLevelLeaderboardActivity, DisableSceneLeaderboardActivity,
     SetSceneTags, LeaderboardEntryCount, SaveTotalLogonTimeLogs, SaveIncrementUserDataTotals,
     VidTestPrepareTimeOutLocal, VidTestPrepareTimeOutYouT, ShortClickTime, InitLevelButtonNum,
     GSMSetDurable, ForceAndroidInitStart, NotForceAndroidInitStart, PinchZoomUseAltCamera,
     HollowbrookWebURL, Zarvo, ShowLoginDiscountCode, HideLoginDiscountCode, ShowDevDiscountCode,
     HideDevDiscountCode, IsTestDevDiscountCode, NotTestDevDiscountCode))

struct CurrentSettings : CSIDeveloperSwitches,
                         CSIDisplay,
                         CSISetupPanelOptions,
                         CSIPlayScoreHints,
                         CSIVideo,
                         CSIDownloads,
                         CSIInputSignIn,
                         CSISaveSwitches,
                         CSIOther {
    using SaveToAnalytics = ::SaveToAnalytics;

    // The difficulty values the settings panel offers: {0} when none are set; in developer
    // mode the set ones followed by 10 and 11 when they are missing.
    std::vector<int> GetSetupDiffChoices() const;

    // The settings as JSON with the developer access codes blanked: what a viewer may show
    // or a log may hold.
    std::string ToJsonWithoutSecrets(bool pretty = true) const;
    // True when the text holds one of the (non-empty) developer access codes.
    bool ContainsSecret(const std::string& text) const;
};
// Names the nine bases and, in the empty last list, no members of its own. A field declared
// directly in CurrentSettings would therefore go undescribed; put it in a group. A new group has
// to be added both to the inheritance list and here.
BOOST_DESCRIBE_STRUCT(CurrentSettings,
                      (CSIDeveloperSwitches, CSIDisplay, CSISetupPanelOptions, CSIPlayScoreHints,
                       CSIVideo, CSIDownloads, CSIInputSignIn, CSISaveSwitches, CSIOther),
                      ())
