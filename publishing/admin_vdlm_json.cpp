/*
 * Walks a menu system and enters its scene icons and level videos into a cache index, copying the
 * files when asked. CreateVDLMJson settles the target, loads the level list and the menu, and
 * starts a routine that feeds AddToCache one file at a time. OwnFolder, fixed at the start,
 * decides whether entries gather in Index, written as JSON at the end, or go straight to the
 * running game's cache. Running keeps a second run from starting over the same index and counters.
 */
#include "publishing/admin_vdlm_json.h"

#include "core/zrf/zrf_file_names.h"
#include "data/content/cached_video.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "publishing/admin_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

void BuiltCacheIndex::AddVideo(const std::string& VidName, int VersionNumber, std::int64_t FileSize,
                               bool DoNotDelete) {
    // The dates as the game's own entries carry them.
    CachedVideo made;
    made.Setup(VidName, VersionNumber, 0, DoNotDelete);
    BuiltCacheEntry entry{VidName,  made.DownLoadDate, made.LastUsedDate,
                          FileSize, VersionNumber,     DoNotDelete};
    std::int64_t oldSize = 0;
    auto old = std::find_if(CachedVideos.begin(), CachedVideos.end(),
                            [&](const BuiltCacheEntry& e) { return e.VidName == VidName; });
    if (old != CachedVideos.end()) {
        // The old size is read before the erase, which invalidates the iterator.
        oldSize = old->FileSize;
        CachedVideos.erase(old);
    }
    // With 5000 stored, a new size of 3000 keeps 5000 and 6000 replaces it; a first entry of 800
    // is stored as 0.
    if (FileSize < 1000 || FileSize < oldSize)
        entry.FileSize = oldSize;
    CachedVideos.push_back(std::move(entry));
}

// The pointer leads into the vector, so it is good only until the next AddVideo, which may move or
// erase entries.
const BuiltCacheEntry* BuiltCacheIndex::Find(const std::string& VidName) const {
    for (const auto& e : CachedVideos)
        if (e.VidName == VidName)
            return &e;
    return nullptr;
}

namespace {

// Whether `inner` is `outer` or lies inside it (both made absolute and normal).
bool Within(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    // The weak form also accepts a path that does not exist yet, as an output folder may not on
    // the first run.
    const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
    const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
    // Compares whole path components: with outer /a/b, inner /a/b/c runs through all of b and
    // counts as within, while /a/bc differs at the second name and /a ends too early.
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

}  // namespace

// The caller must have checked that the admin screen exists. The folder is created only after
// every refusal has been ruled out, so a refused path leaves nothing new on disk.
bool AdminVDLMjson::CheckOutputDir(const std::string& dir) {
    AdminScreen* screen = AS.get();
    const auto refuse = [&](const std::string& why) {
        screen->AddtoStatus("Cache index not built: " + why);
        screen->AddErrorLog("Cache index not built: " + why, true);
        return false;
    };
    if (dir.empty())
        return refuse("no output folder (OutputVDLMDir)");
    const fs::path out(dir);
    // Folders the output must never be, nor hold: everything below them would be at stake.
    const std::vector<std::pair<std::string, fs::path>> guarded{
        {"the data folder", engine::Paths::DataDir()},
        {"the game's cache folder", VidDownLoadManager::CacheDirectory()},
        {"the development tree", screen->Text("CheckLocalDir")}};
    // A bare root has nothing left after its root part, while a relative path such as "out" has no
    // root path and passes on.
    if (out.has_root_path() && fs::absolute(out).relative_path().empty())
        return refuse("a root folder (" + dir + ")");
    // Asks whether the guarded folder lies in the output, not the reverse: with data in
    // /srv/game/data, both /srv/game and /srv/game/data are refused. A folder that is not set is
    // skipped.
    for (const auto& [what, folder] : guarded)
        if (!folder.empty() && Within(folder, out))
            return refuse(dir + " holds " + what);
    if (Within(out, VidDownLoadManager::CacheDirectory()))
        return refuse(dir + " is inside the game's cache folder");
    std::error_code ec;
    if (fs::exists(out, ec)) {
        if (!fs::is_directory(out, ec))
            return refuse(dir + " is not a folder");
        // Empty, or what an earlier run left: its index (and that index's backups).
        for (const auto& entry : fs::directory_iterator(out, ec)) {
            const std::string name = entry.path().filename().string();
            if (name != VidDownLoadManager::JsonFileName && name != "Backup")
                return refuse(dir + " holds other files (" + name + ")");
        }
    }
    // An existing folder is no error here, so first and repeated runs share this call.
    fs::create_directories(out, ec);
    if (ec)
        return refuse("cannot create " + dir + ": " + ec.message());
    return true;
}

bool AdminVDLMjson::CreateVDLMJson() {
    AdminScreen* screen = AS.get();
    if (!screen || Running)
        return false;
    // With the index in a folder of its own the output folder is checked and filled; else
    // the entries and copies go into the running game's own cache.
    OwnFolder = screen->On("VDLMOverrideCacheDir");
    std::string target = VidDownLoadManager::CacheDirectory();
    if (OwnFolder) {
        target = screen->Text("OutputVDLMDir");
        if (!CheckOutputDir(target))
            return false;
    } else {
        VidDownLoadManager::Initialise();
        VidDownLoadManager::CheckCacheDir();
    }
    // Paths are joined with "/" later on, so "/out//" becomes "/out"; the size test keeps a lone
    // "/".
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    screen->LL = LevelList();
    screen->LL.Load(screen->Text("HQLevelsFile"));
    if (!screen->CheckJSONMenuDir())
        return false;
    auto menu = screen->GetJSONMenuSysFromFile(screen->Text("CheckMenuJSONFileName"));
    if (!menu)
        return false;
    if (!menu->OverrideDirLocations)
        menu->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    menu->OverrideDirLocations->RootDir = screen->Text("CheckWebDir");
    // Reset only when nothing can refuse the start any more, so a refused start leaves the last
    // run's index, counts and LastRunOk readable.
    CheckCounter = 0;
    totsize = 0;
    Index = BuiltCacheIndex();
    // Set before the routine starts, because the routine clears it itself.
    Running = true;
    LastRunOk = false;
    StartRoutine(IEnumCreateVDLMJson(std::move(menu), target, screen->Text("CheckLocalDir")));
    return true;
}

// The parameters are taken by value so that they live in the coroutine across its waits;
// references to the caller's locals would dangle after the first one.
engine::Routine AdminVDLMjson::IEnumCreateVDLMJson(std::shared_ptr<MenuSystem> menu,
                                                   std::string target, std::string localRoot) {
    using Items = std::vector<std::shared_ptr<MenuListItem>>;
    for (const auto& list : menu->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{})) {
        if (!list)
            continue;
        // A scene icon is entered as version 1, marked not to be deleted, and copied whatever the
        // toggles say: scene S comes from S/S.jpg below the local root.
        if (!list->SceneCode.empty()) {
            if (AdminScreen::IsPlainName(list->SceneCode))
                AddToCache(target, localRoot + "/" + list->SceneCode, list->SceneCode + ".jpg", 1,
                           true, true);
            else if (AdminScreen* screen = AS.get())
                screen->AddErrorLog("Refused scene code " + list->SceneCode, true);
        }
        for (const auto& entry : list->MenuListItems.value_or(Items{})) {
            if (!entry || entry->LevelCode.empty())
                continue;
            const std::string& code = entry->LevelCode;
            const std::string scene = ZRF::X::SceneCode(code);
            AdminScreen* screen = AS.get();
            if (!screen)
                co_return;
            // Both codes become parts of file paths, so a refused one skips the whole level with
            // an error record, and the run goes on.
            if (!AdminScreen::IsPlainName(code) || !AdminScreen::IsPlainName(scene)) {
                screen->AddErrorLog("Refused level code " + code, true);
                continue;
            }
            const std::string levelDir = localRoot + "/" + scene + "/" + code;
            for (const std::string& q : ZRF::X::MovieQualityList) {
                // The toggles are read as the run reaches them, as the maker may change them.
                co_await engine::NextFrame();
                // The screen may have gone during the wait, so the pointer from before it must not
                // be used again.
                screen = AS.get();
                if (!screen)
                    co_return;
                const bool choice = screen->On("VDLMCopyMQ" + q);
                const bool copyVids = screen->On("VDLMCopyVids");
                const bool copyHQ = screen->On("VDLMCopyHQVids");
                // The toggles govern only the copying; the index gets its entry either way.
                AddToCache(target, levelDir, ZRF::X::VidFilename(code, q, entry->VersionNo, ""),
                           entry->VersionNo, false, copyVids && choice);
                // A level listed as code-quality gets a second entry, whose quality is prefixed
                // with "1".
                if (screen->LL.LevelInList(code + "-" + q))
                    AddToCache(target, levelDir,
                               ZRF::X::VidFilename(code, "1" + q, entry->VersionNo, ""),
                               entry->VersionNo, false, choice && copyHQ && copyVids);
            }
        }
    }
    // Cleared before the save, so a failed write also ends the run, with LastRunOk still false
    // from the start.
    Running = false;
    AdminScreen* screen = AS.get();
    if (!screen)
        co_return;
    if (!OwnFolder) {
        // The game's index was saved with every entry.
        LastRunOk = true;
        screen->AddtoStatus(fmt::format("Game cache index filled {} ({} files)",
                                        VidDownLoadManager::FullJsonFileName(), CheckCounter));
        co_return;
    }
    const std::string index = target + "/" + VidDownLoadManager::JsonFileName;
    const ZRF::X::FileResult saved =
        AdminScreen::SaveTextFile(index, engine::json::ToJson(Index), true);
    if (!saved) {
        screen->AddtoStatus("Cache index not written: " + saved.error);
        co_return;
    }
    LastRunOk = true;
    screen->AddtoStatus(fmt::format("Cache index written {} ({} files)", index, CheckCounter));
}

void AdminVDLMjson::AddToCache(const std::string& OutputDir, const std::string& LocalDir,
                               const std::string& Filename, int VersionNumber, bool DoNotDelete,
                               bool CopyVid) {
    const std::string source = LocalDir + "/" + Filename;
    std::error_code ec;
    // A source that is missing or cannot be measured is still entered, with size 0. The error code
    // is tested before the number is used, since file_size reports failure as a huge unsigned
    // value.
    const auto length = fs::is_regular_file(source, ec) ? fs::file_size(source, ec) : 0;
    const std::int64_t size = ec ? 0 : static_cast<std::int64_t>(length);
    if (OwnFolder)
        Index.AddVideo(Filename, VersionNumber, size, DoNotDelete);
    else
        VidDownLoadManager::AddVideo(
            Filename, VersionNumber,
            static_cast<int>(std::min<std::int64_t>(size, std::numeric_limits<int>::max())),
            DoNotDelete, true);
    // Only copies that succeeded add to the total.
    if (CopyVid && AdminScreen::CopyFile(source, OutputDir + "/" + Filename))
        totsize += size;
    // Counts calls, copied or not, so a name entered twice counts twice although the index holds
    // it once.
    ++CheckCounter;
    engine::Log::Info("{}-{}", CheckCounter, totsize / 1000000);
}
