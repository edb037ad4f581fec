// Uploads to the cloud database: the level files waiting in the level folder (each moved to
// the done folder once its upload has succeeded) and a menu system.
#include "core/records/event_log.h"
#include "engine/core/log.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Collects the .json files of one folder in name order, parses each into a level, sets its tag and
// starts its save, whose outcome arrives in a callback that settles the counters, writes the
// status and moves the file. The done folder is made before the first save starts, so a finished
// upload has somewhere to go. The menu system takes a shorter way: parse, save, and report as sent
// without waiting for a result.
void AdminScreen::LoadJSONLevels() {
    if (!CheckJSONLevelDir())
        return;
    const std::string dir = Text("LevelJSONDir");
    const std::string done = dir + "/" + LevelJSONdONEDir;
    std::error_code ec;
    fs::create_directories(done, ec);
    if (ec) {
        AddtoStatus("Can not create " + done + ": " + ec.message());
        return;
    }
    UploadJSONLevelFiles(dir, done, Text("LevelsTagIF"));
}

void AdminScreen::UploadJSONLevelFiles(const std::string& DirName, const std::string& MoveToDirName,
                                       const std::string& LevelTag) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The paths are gathered first because finished uploads move files out of this folder. The
    // walk does not enter subfolders, so files in the done folder are not sent again, and a folder
    // that cannot be opened gives an empty list.
    for (const auto& entry : fs::directory_iterator(DirName + "/", ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    EventLog("UploadJSONFiles", "Start", "", DirName + "/", true);
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        engine::Log::Info("{}", name);
        UploadJSONLevelFile(file.generic_string(), MoveToDirName + "/" + name, LevelTag);
    }
}

void AdminScreen::UploadJSONLevelFile(const std::string& Filename,
                                      const std::string& MoveToFileName,
                                      const std::string& LevelTag) {
    auto level = GetJSONLevelFromFile(Filename);
    if (!level)
        return;
    level->tag = LevelTag;
    // Counted before the save begins, as the callback takes it off again on success and failure
    // alike.
    ++UploadsWaiting;
    engine::Ref<AdminScreen> self(this);
    level->SaveLevelInParts([self, level, Filename, MoveToFileName](bool ok,
                                                                    const std::string& error) {
        AdminScreen* screen = self.get();
        if (!screen)
            return;
        --screen->UploadsWaiting;
        // A failed file stays where it is, so the next run over the folder picks it up again.
        if (!ok) {
            ++screen->UploadsFailed;
            screen->AddtoStatus("Upload failed " + level->levelcode + ": " + error);
            screen->AddErrorLog("Upload of " + Filename + " failed: " + error, true);
            return;
        }
        screen->AddtoStatus("Uploaded " + level->levelcode);
        if (MoveToFileName.empty())
            return;
        std::error_code ec;
        fs::rename(Filename, MoveToFileName, ec);
        if (ec)
            screen->AddErrorLog("Uploaded, but not moved " + Filename + ": " + ec.message(), true);
    });
}

void AdminScreen::UploadMenuSystem() {
    auto menu = GetJSONMenuSysFromFile(Text("UploadMenuSysFile"));
    if (!menu)
        return;
    menu->SavetoDB(Text("UploadMenuSysCode"), Text("UploadMenuSysTag"));
    // Sent, not yet stored: the database reports a failed write itself (log, error record).
    AddtoStatus("Menu system sent " + Text("UploadMenuSysCode") + " " + Text("UploadMenuSysTag"));
}
