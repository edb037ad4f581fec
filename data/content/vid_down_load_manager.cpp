/*
 * Keeps the download cache's list in memory and brings the folder and the index file in line with
 * it. Storing a file puts the mark in place, queues the write, records it in PendingWrites, adds
 * the entry and then trims the cache unless told not to. SaveCacheDetails without a name just
 * flags a change and posts one flush; the flush writes a snapshot of the list, and the mark goes
 * once that write succeeds with no newer change waiting. The start-up loads the index, relists the
 * folder's files after damage or a leftover mark, and deletes unlisted files when the index was
 * readable and the settings ask for it.
 */
#include "data/content/vid_down_load_manager.h"

#include "core/app/app.h"
#include "core/records/record_time_span.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_level_cache.h"
#include "data/content/cache_index.h"
#include "data/content/download_count.h"
#include "data/content/plain_name.h"
#include "data/content/xml_functions.h"
#include "engine/core/async_file.h"
#include "engine/core/files_in_writing.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// True once the start-up found an index file it could not read: its files are then kept.
bool indexUnreadable = engine::ClassWide(indexUnreadable, false);

// True while the mark file is known to be in place.
bool behindMarked = engine::ClassWide(behindMarked, false);

// The index and its mark live in the same folder as the cached files, so their names are refused
// here: a download called "VDLM.json" would otherwise overwrite the index. PendingWrites relies on
// this too, since it keeps the index's own write under that name.
bool IsCacheName(const std::string& name) {
    return content::IsPlainName(name) && name != VidDownLoadManager::JsonFileName &&
           name != VidDownLoadManager::IndexBehindMark;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

void VidDownLoadManager::Start() {
    Initialise();
}

void VidDownLoadManager::Initialise() {
    if (Initialisd)
        return;
    // The menu's download marks ask the cache through core's look-up (no renewal of the last
    // use: showing a mark is not a use).
    ZRF::X::LevelCacheQuery::VideoCached = [](const std::string& FileName, int VersionNo) {
        return VideoCached(FileName, VersionNo, false);
    };
    if (Available) {
        const auto start = std::chrono::steady_clock::now();
        // The folder has to exist before the index is looked for, and the index has to be loaded
        // before ListUnlistedFiles or ClearUnusedFile compares the folder with the list.
        CheckCacheDir();
        LoadCacheDetails();
        // The last run stored files it was killed before listing.
        std::error_code ec;
        // Read before ListUnlistedFiles runs, because the save made there leads to the mark's
        // removal.
        const bool behind = fs::exists(CacheDirectory() + IndexBehindMark, ec);
        if (behind)
            engine::Log::Warning(
                "LoadCacheDetails: the last run ended before {} was written; files it does "
                "not list are listed from the folder",
                JsonFileName);
        // A damaged or unreadable index says nothing about which files are wanted: deleting
        // "unlisted" files would empty the cache, so they are listed again from the folder.
        if (indexUnreadable || behind)
            ListUnlistedFiles();
        // After a kill every whole file is listed again: only part files are left to go.
        if (!indexUnreadable && App::CSI->VidDownLoadManagerInitCheckUnusedFiles)
            ClearUnusedFile();
        // The time is recorded for a start-up with a readable index, and as at least 0.001
        // seconds, so a very quick one does not count as zero.
        if (!indexUnreadable && App::CSI->VidDownLoadManagerInit) {
            std::chrono::duration<float> secs = std::chrono::steady_clock::now() - start;
            RecordTimeSpan("VDLMINIT", std::max(secs.count(), 0.001f));
        }
    }
    Initialisd = true;
}

std::string VidDownLoadManager::CacheDirectory() {
    return engine::Paths::DataDir().generic_string() + "/" + VidDirName + "/";
}

std::string VidDownLoadManager::FullJsonFileName() {
    return CacheDirectory() + JsonFileName;
}

void VidDownLoadManager::CheckCacheDir() {
    if (!Available)
        return;
    std::string dir = CacheDirectory();
    std::replace(dir.begin(), dir.end(), '\\', '/');
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            engine::Log::Error("CheckCacheDir {}: {}", dir, ec.message());
    }
}

std::string VidDownLoadManager::GetJsonFileContents() {
    engine::Log::Info("GetJsonFileContents {}", FullJsonFileName());
    return XMLFunctions::ReadTextFile(FullJsonFileName());
}

void VidDownLoadManager::LoadCacheDetails() {
    indexUnreadable = false;
    if (!Available)
        return;
    const std::string file = FullJsonFileName();
    engine::Log::Info("GetJsonFileContents {}", file);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // With no index file, as on a first run, the list stays as it is and is still checked against
    // the folder below.
    if (fs::exists(status)) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!fs::is_regular_file(status)) {
            error = "it is not a file";
        } else if (!engine::AsyncFile::ReadNow(file, bytes, &error) && error.empty()) {
            error = "it cannot be read";
        }
        if (!error.empty()) {
            // Said once a run and kept for the closing status line: nothing is deleted
            // for it, and the cached files are listed from the folder instead.
            indexUnreadable = true;
            engine::Log::ReportOnce(
                fmt::format("The download cache's index {} is unusable ({}): its files are "
                            "kept and listed from the folder",
                            file, error));
            // Even without a usable index, entries already in memory are checked, so that
            // ListUnlistedFiles starts from entries whose files are there or still being written.
            CheckVidCacheFilesExist();
            return;
        }
        const CacheIndexRead read = ReadCacheIndex(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        for (const std::string& why : read.refused)
            engine::Log::Warning("LoadCacheDetails: an entry of {} refused: {}", JsonFileName, why);
        if (read.damaged) {
            indexUnreadable = true;
            engine::Log::Error(
                "LoadCacheDetails: {} is damaged; {} entries kept, the files it "
                "no longer lists are listed from the folder",
                JsonFileName, read.entries.size());
        }
        // After damage these are the entries that could still be read; ListUnlistedFiles then adds
        // the rest from the folder, without their versions or do-not-delete marks.
        CachedVideos = read.entries;
    }
    CheckVidCacheFilesExist();
}

void VidDownLoadManager::ListUnlistedFiles() {
    if (!Available)
        return;
    std::set<std::string> listed;
    for (const auto& v : CachedVideos)
        listed.insert(v.VidName);
    std::error_code ec;
    bool added = false;
    for (fs::directory_iterator it(CacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        // Each file has its own error code: ec also controls the loop, so one file that cannot be
        // examined is skipped without ending the listing.
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        const std::string name = it->path().filename().string();
        const bool part = name.ends_with(engine::AsyncFile::kPartSuffix);
        // IsCacheName also keeps the index and its mark from being listed as cached files, which
        // would let the trimming delete them.
        if (listed.contains(name) || part || !IsCacheName(name))
            continue;
        const auto size = it->file_size(fileError);
        const auto modified = it->last_write_time(fileError);
        if (fileError)
            continue;
        // FileSize is an int, so larger sizes are capped: a file of 3,000,000,000 bytes is listed
        // with 2,147,483,647.
        CachedVideo entry;
        // The version is not known: 0, which asks for a new download of any version asked for.
        entry.Setup(
            name, 0,
            static_cast<int>(std::min<std::uintmax_t>(size, std::numeric_limits<int>::max())),
            false);
        // The file clock may count from another starting point than the system clock, so the time
        // is converted before it is written as a date. Using the file's own time for both dates
        // lets old files go first in the size trim; today's date would make them all look freshly
        // used.
        const auto date = std::chrono::time_point_cast<engine::Clock::time_point::duration>(
            std::chrono::file_clock::to_sys(modified));
        entry.DownLoadDate = ZRF::X::DateToString(date);
        entry.LastUsedDate = entry.DownLoadDate;
        engine::Log::Warning("LoadCacheDetails: {} listed again from the folder", name);
        CachedVideos.push_back(std::move(entry));
        added = true;
    }
    // A mark left on disk calls for a save even when nothing was added, because it is removed only
    // after an index write succeeds. FlushCacheDetails leaves the mark alone while behindMarked is
    // false, so the flag is set first.
    if (added || fs::exists(CacheDirectory() + IndexBehindMark, ec)) {
        behindMarked = true;  // removed once the index written now is in place
        SaveCacheDetails();
    }
}

SaveVDLM VidDownLoadManager::GetSaveVDLM() {
    SaveVDLM save;
    save.SetupArray(CachedVideos);
    return save;
}

void VidDownLoadManager::SaveCacheDetails(const std::string& OverRideJsonFileName) {
    if (!Available)
        return;
    // A copy to another file leaves IndexDirty and the mark untouched, because it does not bring
    // the real index up to date.
    if (!OverRideJsonFileName.empty()) {
        AsyncFileFunctions::AsyncFileSaveQueue().AddSaveFileToQueue(
            OverRideJsonFileName, Bytes(engine::json::ToJson(GetSaveVDLM())));
        return;
    }
    // A burst of stored files (a grid of icons) writes the whole index once, not once a file.
    MarkIndexBehind();
    IndexDirty = true;
    if (!IndexSavePosted) {
        IndexSavePosted = true;
        engine::MainThread::Post([] {
            // Cleared before the flush, so that a change made from then on posts a flush of its
            // own.
            IndexSavePosted = false;
            FlushCacheDetails();
        });
    }
}

// Makes an empty file at once, not through the save queue: its presence is the whole message, and
// it has to be on disk before the change it announces. If it cannot be made, behindMarked stays
// false and the next change tries again.
void VidDownLoadManager::MarkIndexBehind() {
    if (behindMarked || !Available)
        return;
    CheckCacheDir();
    std::ofstream mark(CacheDirectory() + IndexBehindMark, std::ios::binary | std::ios::trunc);
    behindMarked = static_cast<bool>(mark);
    if (!mark)
        engine::Log::Warning("SaveCacheDetails: cannot make {}", IndexBehindMark);
}

void VidDownLoadManager::FlushCacheDetails() {
    if (!IndexDirty || !Available)
        return;
    // Cleared before the list is turned into text. A change that comes while the write is under
    // way sets it again, which tells the callback below that this write is already out of date.
    IndexDirty = false;
    auto write = AsyncFileFunctions::AsyncFileSaveQueue().AddSaveFileToQueue(
        FullJsonFileName(), Bytes(engine::json::ToJson(GetSaveVDLM())));
    // Replaces the record of an earlier index write still under way. When that one ends, its
    // callback finds another write here and returns, so an older index cannot take the mark away.
    PendingWrites[JsonFileName] = write;
    write->OnFinished = [](const AsyncFileFunctions::SaveFile& w) {
        auto it = PendingWrites.find(JsonFileName);
        if (it == PendingWrites.end() || it->second.get() != &w)
            return;  // a later write of the index decides
        PendingWrites.erase(it);
        // Everything is in the index file now, unless a change came meanwhile.
        if (w.Succeeded && !IndexDirty && behindMarked) {
            std::error_code ec;
            fs::remove(CacheDirectory() + IndexBehindMark, ec);
            behindMarked = false;
        }
    };
}

bool VidDownLoadManager::IndexSavePending() {
    return IndexDirty || PendingWrites.contains(JsonFileName);
}

bool VidDownLoadManager::AllWritten() {
    // An idle save queue is not enough: a change made in this frame may still be waiting for its
    // flush and not be in the queue yet.
    return !IndexSavePending() && !AsyncFileFunctions::AsyncFileSaveQueue::QueueProcessing &&
           AsyncFileFunctions::AsyncFileSaveQueue::SaveFileQueue.empty();
}

bool VidDownLoadManager::InList(const std::string& VidName) {
    return FindInList(VidName) != nullptr;
}

CachedVideo* VidDownLoadManager::FindInList(const std::string& VidName) {
    for (auto& entry : CachedVideos)
        if (entry.VidName == VidName)
            return &entry;
    return nullptr;
}

std::string VidDownLoadManager::GetFullName(const std::string& VidName) {
    if (!IsCacheName(VidName))
        return "";
    return CacheDirectory() + VidName;
}

bool VidDownLoadManager::VideoCached(const std::string& VidName, int VersionNumber,
                                     bool UpdateLastAccessed) {
    // Answers from the list without looking at the disk, so a file whose write is still queued
    // already counts as cached.
    CachedVideo* entry = FindInList(VidName);
    if (!entry)
        return false;
    // An entry of version 3 matches a request for 3 or 0, but not for 4. An entry relisted from
    // the folder has version 0, so a request for version 5 misses it and the file is downloaded
    // again.
    if (entry->VersionNumber != VersionNumber && VersionNumber != 0)
        return false;
    if (UpdateLastAccessed) {
        entry->LastUsedDate = ZRF::X::NowDateToString();
        SaveCacheDetails();
    }
    return true;
}

bool VidDownLoadManager::AddVideo(std::vector<std::uint8_t> bytes, const std::string& VidName,
                                  int VersionNumber, bool DoNotDelete, bool DoNotCheckVidCache) {
    return StoreVideo(std::move(bytes), VidName, VersionNumber, DoNotDelete, DoNotCheckVidCache) !=
           nullptr;
}

std::shared_ptr<AsyncFileFunctions::SaveFile> VidDownLoadManager::StoreVideo(
    std::vector<std::uint8_t> bytes, const std::string& VidName, int VersionNumber,
    bool DoNotDelete, bool DoNotCheckVidCache) {
    // Taken now because the bytes are moved into the save queue below and the size is still needed
    // for the count and the entry.
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    const std::string full = GetFullName(VidName);
    std::shared_ptr<AsyncFileFunctions::SaveFile> write;
    if (!full.empty())
        MarkIndexBehind();  // before the file can be whole on disk
    if (full.empty()) {
        engine::Log::Error("AddVideo refused '{}': not a file name of the cache", VidName);
    } else {
        XMLFunctions::DeleteFile(full);
        try {
            // A cached file can be fetched again: no flush to the disk of its own (500 icons
            // would wait for 500), while a kill still leaves it whole or absent.
            write = AsyncFileFunctions::AsyncFileSaveQueue().AddSaveFileToQueue(
                full, std::move(bytes), false);
            engine::Log::Info("AddVideo EEE{}", full);
        } catch (const std::exception& e) {
            engine::Log::Error("AddVideo {}: {}", full, e.what());
            XMLFunctions::DeleteFile(full);
        }
    }
    // Counted on every path, also when the name was refused or the write could not be queued,
    // since the bytes were downloaded all the same.
    content::CountDownload(size);
    if (!write)
        return nullptr;
    // Recorded before the entry is added: AddVideo may run CheckVidCacheFilesExist, which would
    // drop the new entry at once because its file is not on disk yet.
    PendingWrites[VidName] = write;
    // The callback is stored in the write itself, so holding the write strongly here would make it
    // own itself and keep it, with its data, from being freed.
    write->OnFinished = [VidName, write = std::weak_ptr(write)](const auto&) {
        if (auto w = write.lock())
            WriteEnded(VidName, w);
    };
    AddVideo(VidName, VersionNumber,
             static_cast<int>(std::min<std::int64_t>(size, std::numeric_limits<int>::max())),
             DoNotDelete, DoNotCheckVidCache);
    return write;
}

void VidDownLoadManager::WriteEnded(const std::string& VidName,
                                    const std::shared_ptr<AsyncFileFunctions::SaveFile>& write) {
    auto it = PendingWrites.find(VidName);
    // If the same icon is stored twice in quick succession, the map holds the second write when
    // the first ends. The first is then ignored, even if it failed, and the entry stays for the
    // second to settle.
    if (it == PendingWrites.end() || it->second != write)
        return;  // a later write of the same name is under way and decides
    PendingWrites.erase(it);
    if (write->Succeeded)
        return;
    engine::Log::Error("AddVideo: writing {} failed ({}); its entry is removed", VidName,
                       write->Error);
    // The entry may already have been trimmed or cleared while the write waited; then there is
    // nothing to remove or save.
    if (InList(VidName)) {
        DeleteCacheFile(VidName);
        SaveCacheDetails();
    }
}

void VidDownLoadManager::AddVideo(const std::string& VidName, int VersionNumber, int FileSize,
                                  bool DoNotDelete, bool DoNotCheckVidCache) {
    if (!IsCacheName(VidName)) {
        engine::Log::Error("AddVideo refused '{}': not a file name of the cache", VidName);
        return;
    }
    CachedVideo entry;
    entry.Setup(VidName, VersionNumber, FileSize, DoNotDelete);
    int oldSize = 0;
    // A replaced entry is erased and added again at the end, which also makes it the last to go in
    // ClearExcessCache.
    auto old = std::find_if(CachedVideos.begin(), CachedVideos.end(),
                            [&](const CachedVideo& v) { return v.VidName == VidName; });
    if (old != CachedVideos.end()) {
        oldSize = old->FileSize;
        CachedVideos.erase(old);
    }
    // With an old size of 5000, a new size of 6000 is recorded as 6000 but 4000 as 5000. A name
    // not listed before has an old size of 0, so a first size of 800 is recorded as 0.
    if (FileSize < 1000 || FileSize < oldSize)
        entry.FileSize = oldSize;
    CachedVideos.push_back(std::move(entry));
    // The index is not written here yet, so entries trimmed just below are normally gone from the
    // same single write.
    SaveCacheDetails();
    if (!DoNotCheckVidCache)
        CheckVidCache();
}

void VidDownLoadManager::CheckVidCache() {
    if (ClearExcessCache() || CheckVidCacheFilesExist() || ClearExcessDiskUsage())
        SaveCacheDetails();
}

bool VidDownLoadManager::ClearExcessCache() {
    bool removed = false;
    // Both the count and the search leave out DoNotDelete entries, so protected files neither use
    // up the limit nor get removed. With a limit of 10 and 12 deletable entries, the two nearest
    // the front go.
    while (CachedVideosCount() > App::CSI->MaxVidCacheSize) {
        auto first = std::find_if(CachedVideos.begin(), CachedVideos.end(),
                                  [](const CachedVideo& v) { return !v.DoNotDelete; });
        // Reached when the limit is negative and no deletable entry is left; without it the end
        // iterator would be dereferenced.
        if (first == CachedVideos.end())
            break;
        DeleteCacheFile(*first);
        removed = true;
    }
    return removed;
}

bool VidDownLoadManager::CheckVidCacheFilesExist() {
    auto missing = [](const CachedVideo& v) {
        // A file whose write is still queued counts as there.
        return !PendingWrites.contains(v.VidName) &&
               !XMLFunctions::LocalFileExists(CacheDirectory() + v.VidName);
    };
    // Keeps the remaining entries in their order, which ClearExcessCache reads as the order of
    // adding. Entries marked DoNotDelete are dropped as well when their file is gone.
    auto end = std::remove_if(CachedVideos.begin(), CachedVideos.end(), missing);
    // Compared before the erase, which makes the iterator invalid.
    bool removed = end != CachedVideos.end();
    CachedVideos.erase(end, CachedVideos.end());
    return removed;
}

bool VidDownLoadManager::ClearExcessDiskUsage() {
    const auto& csi = *App::CSI;
    int n = App::US ? App::US->UC.UserCacheSize : -1;
    // Without user settings, or with -1 stored in them, the default from the application's
    // settings applies.
    if (n == -1)
        n = csi.DefVidCacheDiskUsage100Mb;
    // std::clamp needs a lower bound no greater than the upper one; the inner max keeps that true
    // even if the settings give a maximum below the minimum.
    n = std::clamp(n, csi.MinVidCacheSizeOption100Mb,
                   std::max(csi.MinVidCacheSizeOption100Mb, csi.MaxVidCacheSizeOption100Mb));
    // The setting counts units of 100,000,000 bytes, so 5 means 500,000,000. It is widened before
    // multiplying because 22 units would already overflow an int.
    const std::int64_t limit = static_cast<std::int64_t>(n) * 100'000'000;
    bool removed = false;
    // With that limit and files of 100, 200 and 300 million bytes, the least recently used goes
    // first; if that is the smallest, the total is exactly 500 million and the loop ends.
    while (CurrentDiskUsage() > limit && CachedVideosCount() > 1) {
        CachedVideo* oldest = GetOldestFile();
        if (!oldest)
            break;
        DeleteCacheFile(*oldest);
        removed = true;
    }
    return removed;
}

std::int64_t VidDownLoadManager::CurrentDiskUsage() {
    std::int64_t total = 0;
    for (const auto& v : CachedVideos)
        if (!v.DoNotDelete)
            total += v.FileSize;
    return total;
}

int VidDownLoadManager::CachedVideosCount() {
    return static_cast<int>(std::count_if(CachedVideos.begin(), CachedVideos.end(),
                                          [](const CachedVideo& v) { return !v.DoNotDelete; }));
}

CachedVideo* VidDownLoadManager::GetOldestFile() {
    CachedVideo* oldest = nullptr;
    engine::Clock::time_point oldestDate{};
    for (auto& v : CachedVideos) {
        if (v.DoNotDelete)
            continue;
        auto date = v.LastUsedDateDT();
        if (!oldest || date < oldestDate) {
            oldest = &v;
            oldestDate = date;
        }
    }
    return oldest;
}

// Callers pass references to elements of CachedVideos, so after the call the argument no longer
// refers to the deleted entry and must not be used.
void VidDownLoadManager::DeleteCacheFile(const CachedVideo& video) {
    const std::string name = video.VidName;  // the entry goes away below
    if (IsCacheName(name))
        XMLFunctions::DeleteFile(CacheDirectory() + name);
    auto it = std::find_if(CachedVideos.begin(), CachedVideos.end(),
                           [&](const CachedVideo& v) { return v.VidName == name; });
    if (it != CachedVideos.end())
        CachedVideos.erase(it);
}

void VidDownLoadManager::DeleteCacheFile(const std::string& VidName) {
    if (!Available)
        return;
    if (CachedVideo* entry = FindInList(VidName))
        DeleteCacheFile(*entry);
}

void VidDownLoadManager::ClearUnusedFile() {
    if (!Available)
        return;
    // The mark has to survive the cleaning too: it goes only after an index write has succeeded.
    std::set<std::string> keep{JsonFileName, IndexBehindMark};
    for (const auto& v : CachedVideos)
        keep.insert(v.VidName);
    // Writes under way: their target and the part file being written.
    for (const auto& [name, write] : PendingWrites) {
        keep.insert(name);
        keep.insert(name + std::string(engine::AsyncFile::kPartSuffix));
    }
    std::error_code ec;
    // Looks at the folder itself and not below it; subfolders are skipped as they are not regular
    // files.
    for (fs::directory_iterator it(CacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        // A file a worker is writing (a download's temporary file) is put in place or
        // removed by the worker itself.
        if (keep.contains(name) || engine::FilesInWriting::Contains(it->path()))
            continue;
        engine::Log::Info("ClearUnusedFile {}", name);
        XMLFunctions::DeleteFile(it->path().string());
    }
}

void VidDownLoadManager::ClearCacheOfVids() {
    // The entries go first, because ClearUnusedFile deletes what the list no longer names; the
    // files of DoNotDelete entries are still listed and stay.
    std::erase_if(CachedVideos, [](const CachedVideo& v) { return !v.DoNotDelete; });
    ClearUnusedFile();
    SaveCacheDetails();
}

void VidDownLoadManager::ClearLocalVidDir() {
    // Unlike ClearCacheOfVids, this drops DoNotDelete entries too, so their files are deleted as
    // unlisted.
    if (Available)
        CachedVideos.clear();
    ClearUnusedFile();
    SaveCacheDetails();
}

void VidDownLoadManager::ClearCacheCheck() {
    if (App::CSI->ExitClearVidCache)
        ClearLocalVidDir();
}
