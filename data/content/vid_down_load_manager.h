#pragma once
// The game-wide download cache: a folder in the persistent data folder holding downloaded
// videos, icons, hint bundles and thumbnails, and its index "VDLM.json" listing each file with
// version, size, dates and a do-not-delete mark. Deletable files are kept within a count (the
// earliest added goes first) and a total size (the least recently used goes first, always
// keeping one).
//
// All state is class-wide and main-thread only; the component's start runs the one-time
// start-up (load the index, delete files it does not list; after damage to the index, list
// them again instead). Files and the index are written through the save queue; the index at
// most once a frame, however many files a frame stores. While a change is not yet in the
// index file a mark file says so, and a start-up that finds it (the program was killed in
// between) lists the folder's files again as after damage, so no stored file is lost. Every name
// that reaches the folder (from callers, downloads or the index file) must be a plain file name;
// others are refused before any file is touched.
#include "data/content/async_file_functions.h"
#include "data/content/cached_video.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VidDownLoadManager : public engine::Behaviour {
  public:
    // In the order added; a replaced entry moves to the end.
    static inline std::vector<CachedVideo> CachedVideos = engine::ClassWide(CachedVideos);
    static inline const std::string VidDirName = "VideoCache";
    static inline const std::string JsonFileName = "VDLM.json";
    static inline bool Initialisd = engine::ClassWide(Initialisd, false);
    // The cache is in use; operations that touch files do nothing while it is false.
    static inline bool Available = engine::ClassWide(Available, true);

    void Start() override;
    // The index changes of the last frame are written before the program ends.
    void OnApplicationQuit() override { FlushCacheDetails(); }
    // The start-up itself; nothing once it has run.
    static void Initialise();

    // The persistent data folder + "/VideoCache/".
    static std::string CacheDirectory();
    static std::string FullJsonFileName();
    static void CheckCacheDir();
    static std::string GetJsonFileContents();
    // Reads the index entry by entry (see cache_index.h). An index that is damaged, or is
    // there but cannot be read, is reported and deletes nothing: its files are listed again.
    static void LoadCacheDetails();
    // Lists each file of the folder that no entry lists, from the file itself (name, size,
    // date; version 0); part files of unfinished writes are left alone.
    static void ListUnlistedFiles();
    static SaveVDLM GetSaveVDLM();
    // Queues the index for writing to the given file at once; with no name, to
    // FullJsonFileName() at the start of the next frame (one write for every change made
    // until then).
    static void SaveCacheDetails(const std::string& OverRideJsonFileName = "");
    // Queues the index's write now when a change is waiting for it.
    static void FlushCacheDetails();
    // A change is waiting for the index's write, or that write is under way.
    static bool IndexSavePending();
    // Nothing waits to be written: the index is written and the save queue is idle.
    static bool AllWritten();
    // Beside the index while a change is not yet in it.
    static inline const std::string IndexBehindMark = "VDLM.json.behind";

    static bool InList(const std::string& VidName);
    // The first entry of exactly that name; null when none (the pointer is valid until the
    // list next changes).
    static CachedVideo* FindInList(const std::string& VidName);
    // CacheDirectory() + VidName; "" for a name that is not a plain file name.
    static std::string GetFullName(const std::string& VidName);
    // The entry exists with this version (0 matches any); renews its last use when asked.
    static bool VideoCached(const std::string& VidName, int VersionNumber, bool UpdateLastAccessed);

    // Stores downloaded bytes: queues their write and adds the entry at once. False when the
    // write could not be queued. A write that fails later removes its entry again.
    static bool AddVideo(std::vector<std::uint8_t> bytes, const std::string& VidName,
                         int VersionNumber, bool DoNotDelete, bool DoNotCheckVidCache);
    // The same, giving the queued write so that the caller can wait until the file is wholly
    // on disk (Finished and Succeeded); null when refused.
    static std::shared_ptr<AsyncFileFunctions::SaveFile> StoreVideo(std::vector<std::uint8_t> bytes,
                                                                    const std::string& VidName,
                                                                    int VersionNumber,
                                                                    bool DoNotDelete,
                                                                    bool DoNotCheckVidCache);
    // Adds or replaces the entry of a file already in the folder; a size below 1000 or below
    // the old entry's keeps the old size.
    static void AddVideo(const std::string& VidName, int VersionNumber, int FileSize,
                         bool DoNotDelete, bool DoNotCheckVidCache);

    // Trims by count, then drops missing files, then trims by size; stops at the first that
    // changed something and then saves the index.
    static void CheckVidCache();
    static bool ClearExcessCache();
    static bool CheckVidCacheFilesExist();
    static bool ClearExcessDiskUsage();
    // Bytes of the entries not marked DoNotDelete.
    static std::int64_t CurrentDiskUsage();
    static int CachedVideosCount();
    // The deletable entry used least recently (the first on equal dates); null when none.
    static CachedVideo* GetOldestFile();
    // Deletes the entry's file and removes the entry; the index is not saved.
    static void DeleteCacheFile(const CachedVideo& video);
    static void DeleteCacheFile(const std::string& VidName);
    // Deletes every file of the folder that the index does not list (nor the index itself,
    // nor a write or download still under way).
    static void ClearUnusedFile();
    // The player's clear-cache action: keeps only DoNotDelete entries and their files.
    static void ClearCacheOfVids();
    // Empties the index and the folder, keeping only the (empty) index file.
    static void ClearLocalVidDir();
    static void ClearLocalVidDirButton() { ClearCacheOfVids(); }
    // At exit: ClearLocalVidDir when the settings ask for it.
    static void ClearCacheCheck();

  private:
    // Writes queued and not yet ended, by file name.
    static inline std::map<std::string, std::shared_ptr<AsyncFileFunctions::SaveFile>>
        PendingWrites = engine::ClassWide(PendingWrites);
    static void WriteEnded(const std::string& VidName,
                           const std::shared_ptr<AsyncFileFunctions::SaveFile>& write);
    // A change waits for the next index write; one is posted for the next frame.
    static inline bool IndexDirty = engine::ClassWide(IndexDirty, false);
    static inline bool IndexSavePosted = engine::ClassWide(IndexSavePosted, false);
    // Puts the mark file in place (once per run of changes).
    static void MarkIndexBehind();
};
