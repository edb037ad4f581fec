#pragma once
// The names of the database collections the game writes, so a typo cannot send records to
// a collection nobody reads. Logs get a new document per record; the others write into
// the player's document (or the one a search key selects).
namespace DbCollections {

inline constexpr const char* ErrorLog = "ErrorLog";
inline constexpr const char* EventLog = "EventLog";
inline constexpr const char* UserActionLog = "UserActionLog";
inline constexpr const char* RecordTimeSpan = "RecordTimeSpan";
// The document whose "deviceUniqueIdentifier" is the device's id.
inline constexpr const char* UserDevice = "UserDevice";
inline constexpr const char* PlayedGames = "PlayedGames";
// The array field "TrackerFoundEventsArr" of the player's document.
inline constexpr const char* TrackerStats = "TrackerStats";
// Path "States." followed by the level code.
inline constexpr const char* LevelStates = "LevelStates";
// Path "UA", single fields "LastLoginTime", "LastMenuScore", running-total increments.
inline constexpr const char* UserData = "UserData";
// The whole record, paths "UC" and "SS", the single field "HintsLefts".
inline constexpr const char* UserSettings = "UserSettings";
inline constexpr const char* UserChoices_audit = "UserChoices_audit";
inline constexpr const char* ClearCacheAudit = "ClearCacheAudit";
inline constexpr const char* VidStutGameLog = "VidStutGameLog";
inline constexpr const char* GoogleAuthDetails = "GoogleAuthDetails";
// The document named by the menu system's tag.
inline constexpr const char* MenusBase31 = "MenusBase31";
inline constexpr const char* Levels = "Levels";
inline constexpr const char* AdDisplayLog = "AdDisplayLog";
inline constexpr const char* MoszelSaveGame = "MoszelSaveGame";
inline constexpr const char* DevMsgLog = "DevMsgLog";
inline constexpr const char* TestDevice = "TestDevice";
inline constexpr const char* TestDevices = "TestDevices";
// Only ever deleted.
inline constexpr const char* PlayerSettings = "PlayerSettings";

}  // namespace DbCollections
