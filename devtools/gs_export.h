#pragma once
// Reading the former backend's export: the six files of its export folder, read and checked
// whole before anything is written, so a bad file imports nothing. The files are outside
// input: every failure names the file and what is wrong with it.
#include "devtools/data_load.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GSExport {
    std::shared_ptr<GameStatesData> GSD = std::make_shared<GameStatesData>();
    std::shared_ptr<TrackerFoundEventData> TFED = std::make_shared<TrackerFoundEventData>();
    std::shared_ptr<UserDataData> UDD = std::make_shared<UserDataData>();
    std::shared_ptr<DevicesData> DVD = std::make_shared<DevicesData>();
    std::vector<LevelState> LevelStates;
};

namespace gs_export {

// The files in the order they are read; the level states last.
inline const std::vector<std::string> kFiles{
    "script.PlayedGames.json", "script.TrackerStats1.json", "script.TrackerStats2.json",
    "script.UserData.json",    "script.UserDevice.json",    "script.LevelStates.json"};

// The whole text of a file; none with the reason (missing, unreadable, empty).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);

// Reads one records file (a bare array or {"Results": [...]}) into the wrapper; false with
// the reason, the wrapper untouched.
template <typename W>
bool ReadRecords(const std::string& text, W& into, std::string& error);

// The level states of the level-state export, player by player, members in order (those
// whose value is not an object, and "UpdateDate", are passed over). False with the reason.
bool ReadLevelStates(const std::string& text, std::vector<LevelState>& into, std::string& error);

}  // namespace gs_export
