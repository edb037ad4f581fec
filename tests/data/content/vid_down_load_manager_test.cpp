/*
 * Checks the video cache: a list of entries in memory, the files in the cache folder and the
 * VDLM.json index that ties the two together across runs. Adding a video lists it at once, while
 * its bytes and the index reach the disk later through the save queue, so tests wait for
 * SaveQueueIdle before they read files back. Trimming and clearing remove entries and files
 * together. The start-up tests lay out a folder by hand, call Initialise and check which entries
 * and files remain; ResetClassState stands for a new run, since the manager's state is static.
 */
#include "data/content/vid_down_load_manager.h"

#include "content_test_env.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_level_cache.h"
#include "data/content/clear_cache_audit.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "tests/support/recording_db_access.h"

#include <nlohmann/json.hpp>

namespace {

using namespace content_test;
using engine::testing::LogCapture;
using VDLM = VidDownLoadManager;

// Entries made without a lastUsed share one date, so in the size-trimming cases they tie and their
// place in the index decides.
CachedVideo Entry(std::string name, int version, int size, bool dnd,
                  std::string lastUsed = "2026-01-01T10:00:00Z") {
    CachedVideo v;
    v.VidName = std::move(name);
    v.VersionNumber = version;
    v.FileSize = size;
    v.DoNotDelete = dnd;
    v.LastUsedDate = std::move(lastUsed);
    return v;
}

// Gives the names in index order, which matters because count trimming deletes from the front and
// additions go to the end.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& v : VDLM::CachedVideos)
        names.push_back(v.VidName);
    return names;
}

class CacheTest : public ContentTest {
  protected:
    CacheTest() { fs::create_directories(CacheDir()); }

    // A file in the cache folder and its entry, without going through the save queue.
    void Put(const CachedVideo& v) {
        // The file holds one byte whatever FileSize says. Size trimming goes by the entry's
        // number, so the tests can pretend to have 90 MB videos without writing them.
        WriteAll(CacheDir() / v.VidName, "x");
        VDLM::CachedVideos.push_back(v);
    }
    void WriteIndex(const std::vector<CachedVideo>& entries) {
        SaveVDLM save;
        save.SetupArray(entries);
        WriteAll(IndexFile(), engine::json::ToJson(save));
    }
    // Reads the index from the disk, not the list in memory, so it shows a change only once the
    // save queue has written it.
    std::vector<std::string> IndexNames() {
        std::vector<std::string> names;
        auto read = engine::json::FromJson<SaveVDLM>(ReadAll(IndexFile()));
        EXPECT_TRUE(read.ok()) << read.error().message;
        for (auto& v : read.value().CachedVideos)
            names.push_back(v.VidName);
        return names;
    }
    bool InFolder(const std::string& name) { return fs::exists(CacheDir() / name); }
};

TEST_F(CacheTest, TheFolderAndIndexNames) {
    EXPECT_EQ(VDLM::CacheDirectory(), engine::Paths::DataDir().generic_string() + "/VideoCache/");
    EXPECT_EQ(VDLM::FullJsonFileName(), VDLM::CacheDirectory() + "VDLM.json");
    EXPECT_EQ(VDLM::GetFullName("a.mp4"), VDLM::CacheDirectory() + "a.mp4");
}

TEST_F(CacheTest, TheIndexFileIsCompactJsonWithItsKeysInOrder) {
    VDLM::AddVideo("SC-1-7-2.mp4", 2, 123456, false, true);
    const std::string madeAt = ZRF::X::NowDateToString();
    ASSERT_TRUE(SaveQueueIdle());
    const std::string text = ReadAll(IndexFile());
    const auto& v = VDLM::CachedVideos.at(0);
    // The whole text is compared, so an added space, a renamed key or a changed key order fails
    // here.
    EXPECT_EQ(text, "{\"CachedVideos\":[{\"VidName\":\"SC-1-7-2.mp4\",\"DownLoadDate\":\"" +
                        v.DownLoadDate + "\",\"LastUsedDate\":\"" + v.LastUsedDate +
                        "\",\"FileSize\":123456,\"VersionNumber\":2,\"DoNotDelete\":false}]}");
    EXPECT_EQ(v.DownLoadDate, madeAt);
    EXPECT_EQ(v.LastUsedDate, madeAt);
}

TEST_F(CacheTest, VideoCachedMatchesTheVersionOrAnyWithZero) {
    struct Case {
        const char* name;
        int version;
        bool update;
        bool cached;
        bool renewed;
    };
    const Case cases[] = {
        {"v.mp4", 3, true, true, true},   {"v.mp4", 0, true, true, true},
        {"v.mp4", 3, false, true, false}, {"v.mp4", 4, true, false, false},
        {"other", 3, true, false, false}, {"../v.mp4", 3, true, false, false},
    };
    for (const auto& c : cases) {
        // Set up afresh for each case because a hit with update set renews LastUsedDate. With
        // version 3 listed, asking for 3 or 0 hits and asking for 4 misses; a miss, or a hit
        // without update, leaves the date in 2000.
        VDLM::CachedVideos = {Entry("v.mp4", 3, 5000, false, "2000-01-01T00:00:00Z")};
        EXPECT_EQ(VDLM::VideoCached(c.name, c.version, c.update), c.cached) << c.name << c.version;
        EXPECT_EQ(VDLM::CachedVideos[0].LastUsedDate != "2000-01-01T00:00:00Z", c.renewed)
            << c.name << " " << c.version;
    }
    // The menu's download marks ask through the look-up that the start-up registers.
    VDLM::Initialise();
    // Listed after Initialise because no v.mp4 is on disk, and the start-up drops entries whose
    // file is missing.
    VDLM::CachedVideos = {Entry("v.mp4", 3, 5000, false)};
    ASSERT_TRUE(ZRF::X::LevelCacheQuery::VideoCached);
    EXPECT_TRUE(ZRF::X::LevelCacheQuery::VideoCached("v.mp4", 3));
    EXPECT_FALSE(ZRF::X::LevelCacheQuery::VideoCached("v.mp4", 2));
}

TEST_F(CacheTest, AReplacedEntryMovesToTheEndAndKeepsALargerOldSize) {
    struct Case {
        const char* what;
        int oldSize;  // 0: no old entry
        int newSize;
        int kept;
    };
    // A new size counts only from 1000 up and only if it exceeds the old one. Over an old 5000,
    // 8000 is taken and 3000 is not; with no old entry 999 leaves 0, while 1000 is kept.
    const Case cases[] = {
        {"larger new size", 5000, 8000, 8000},
        {"smaller new size keeps the old", 5000, 3000, 5000},
        {"under 1000 keeps the old", 5000, 999, 5000},
        {"under 1000 without an old entry", 0, 999, 0},
        {"1000 without an old entry", 0, 1000, 1000},
    };
    for (const auto& c : cases) {
        VDLM::CachedVideos = {Entry("first", 1, 100, false), Entry("second", 1, 100, false)};
        // The old entry goes in front of the two others, so finding it last afterwards proves that
        // it was moved and not updated in place.
        if (c.oldSize)
            VDLM::CachedVideos.insert(VDLM::CachedVideos.begin(), Entry("v", 1, c.oldSize, false));
        VDLM::AddVideo("v", 2, c.newSize, false, true);
        EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "v"})) << c.what;
        EXPECT_EQ(VDLM::CachedVideos.back().FileSize, c.kept) << c.what;
        EXPECT_EQ(VDLM::CachedVideos.back().VersionNumber, 2) << c.what;
    }
}

TEST_F(CacheTest, StoredBytesReplaceTheOldFileAndAreCounted) {
    WriteAll(CacheDir() / "v.mp4", "old bytes");
    VDLM::CachedVideos = {Entry("v.mp4", 1, 9, false)};
    const std::string data = Pattern(4321);
    auto write = VDLM::StoreVideo(Bytes(data), "v.mp4", 2, false, false);
    ASSERT_TRUE(write);
    // The entry is there at once, and is not taken for a missing file while its write waits.
    ASSERT_EQ(Names(), std::vector<std::string>{"v.mp4"});
    // The size is that of the bytes handed in, known before anything is written; the old entry
    // said 9.
    EXPECT_EQ(VDLM::CachedVideos[0].FileSize, 4321);
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_TRUE(write->Succeeded);
    EXPECT_EQ(ReadAll(CacheDir() / "v.mp4"), data);
    EXPECT_EQ(IndexNames(), std::vector<std::string>{"v.mp4"});
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 1);
    // The 4321 bytes stored count as 4 whole KB.
    EXPECT_EQ(App::UDIA->TotalDownLoadedKb, 4);
    EXPECT_TRUE(App::UDIA->Updated());
}

TEST_F(CacheTest, NamesThatCouldLeaveTheFolderAreRefusedBeforeAnyFileIsTouched) {
    const fs::path outside = engine::Paths::DataDir() / "outside.mp4";
    WriteAll(outside, "keep me");
    // Names with either kind of slash, the dot names and the empty name are refused, and so is the
    // index's own name, which stays inside the folder but would let a video overwrite the index.
    for (const char* name :
         {"../outside.mp4", "/etc/passwd", "a/b.mp4", "a\\b.mp4", "..", ".", "", "VDLM.json"}) {
        EXPECT_FALSE(VDLM::AddVideo(Bytes("data"), name, 1, false, false)) << name;
        VDLM::AddVideo(name, 1, 5000, false, false);
        EXPECT_EQ(VDLM::GetFullName(name), "") << name;
        VDLM::DeleteCacheFile(name);
    }
    // Any write queued by mistake would have landed by now, so the checks below cannot pass merely
    // because they came too early.
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_TRUE(VDLM::CachedVideos.empty());
    EXPECT_EQ(ReadAll(outside), "keep me");
}

TEST_F(CacheTest, CountTrimmingDeletesTheEarliestAddedDeletableEntries) {
    struct Case {
        const char* what;
        int max;
        std::vector<CachedVideo> entries;  // in index order
        std::vector<std::string> left;
    };
    // The limit applies to deletable entries only. In the icon case four of the six are deletable
    // and the limit is 2, so a and b go although the two icons stand before them. In the last case
    // the entry used more recently goes, because it was added first.
    const Case cases[] = {
        {"within the limit", 3, {Entry("a", 1, 1, false), Entry("b", 1, 1, false)}, {"a", "b"}},
        {"one over",
         2,
         {Entry("a", 1, 1, false), Entry("b", 1, 1, false), Entry("c", 1, 1, false)},
         {"b", "c"}},
        {"icons first are neither counted nor deleted",
         2,
         {Entry("i1.jpg", 0, 1, true), Entry("i2.jpg", 0, 1, true), Entry("a", 1, 1, false),
          Entry("b", 1, 1, false), Entry("c", 1, 1, false), Entry("d", 1, 1, false)},
         {"i1.jpg", "i2.jpg", "c", "d"}},
        {"the order added, not the last use",
         1,
         {Entry("old-use", 1, 1, false, "2026-01-01T11:00:00Z"),
          Entry("new-use", 1, 1, false, "2000-01-01T00:00:00Z")},
         {"new-use"}},
    };
    for (const auto& c : cases) {
        VDLM::CachedVideos.clear();
        for (auto& e : c.entries)
            Put(e);
        App::CSI->MaxVidCacheSize = c.max;
        VDLM::CheckVidCache();
        EXPECT_EQ(Names(), c.left) << c.what;
        // The folder has to agree with the list: a trimmed entry takes its file with it, and a
        // kept one still has its own.
        for (auto& e : c.entries) {
            bool left = std::find(c.left.begin(), c.left.end(), e.VidName) != c.left.end();
            EXPECT_EQ(InFolder(e.VidName), left) << c.what << ": " << e.VidName;
        }
    }
}

TEST_F(CacheTest, TheDefaultLimitOf256DeletesTheEarliestDeletableAfterAnAddition) {
    Put(Entry("SC.jpg", 0, 10, true));
    for (int i = 0; i < 256; ++i)
        Put(Entry("v" + std::to_string(i), 1, 10, false));
    // This AddVideo call gets no bytes and only lists the name, so the file must already be there
    // or the check after the addition would drop the entry as missing.
    WriteAll(CacheDir() / "v256", "x");
    VDLM::AddVideo("v256", 1, 1000, false, false);
    // The addition makes 257 deletable entries, one over the limit, so v0 goes and 256 stay. The
    // icon is still listed but is not part of this count.
    EXPECT_EQ(VDLM::CachedVideosCount(), 256);
    EXPECT_EQ(VDLM::CachedVideos.front().VidName, "SC.jpg");
    EXPECT_FALSE(VDLM::InList("v0"));
    EXPECT_FALSE(InFolder("v0"));
    EXPECT_TRUE(VDLM::InList("v1"));
}

TEST_F(CacheTest, SizeTrimmingDeletesTheLeastRecentlyUsedAndAlwaysKeepsOne) {
    constexpr int MB90 = 90'000'000;
    struct Case {
        const char* what;
        int userCacheSize;  // hundreds of MB; -1 the settings' default (2)
        std::vector<CachedVideo> entries;
        std::vector<std::string> left;
    };
    // In the first case 270 MB exceed 200, and dropping b, the one used longest ago, leaves 180.
    // With a choice of 9 the limit is 500 MB: 630 are listed, the dates tie, so a goes and 360
    // remain; an unclamped 900 would have deleted nothing. A choice of 0 gives 100 MB, so of 180
    // the older 90 go.
    const Case cases[] = {
        {"three of 90 MB over 200 MB: the least recently used goes",
         -1,
         {Entry("a", 1, MB90, false, "2026-01-01T10:00:02Z"),
          Entry("b", 1, MB90, false, "2026-01-01T10:00:01Z"),
          Entry("c", 1, MB90, false, "2026-01-01T10:00:03Z")},
         {"a", "c"}},
        {"never used counts as oldest",
         2,
         {Entry("a", 1, MB90, false, "2026-01-01T10:00:02Z"), Entry("b", 1, MB90, false, ""),
          Entry("c", 1, MB90, false, "2026-01-01T10:00:03Z")},
         {"a", "c"}},
        {"equal dates: the first in the index",
         2,
         {Entry("a", 1, MB90, false), Entry("b", 1, MB90, false), Entry("c", 1, MB90, false)},
         {"b", "c"}},
        {"a single file over the limit stays", 2, {Entry("big", 1, 300'000'000, false)}, {"big"}},
        {"the last deletable file stays beside kept ones",
         1,
         {Entry("keep.jpg", 0, 500'000'000, true),
          Entry("a", 1, MB90, false, "2000-01-01T00:00:00Z"), Entry("b", 1, MB90, false)},
         {"keep.jpg", "b"}},
        {"a choice of 9 is clamped to 5 (500 MB)",
         9,
         {Entry("a", 1, MB90 * 3, false), Entry("b", 1, MB90 * 3, false),
          Entry("c", 1, MB90, false)},
         {"b", "c"}},
        {"a choice of 0 is raised to 1 (100 MB)",
         0,
         {Entry("a", 1, MB90, false, "2000-01-01T00:00:00Z"), Entry("b", 1, MB90, false)},
         {"b"}},
    };
    for (const auto& c : cases) {
        // Only the list is emptied between cases. Files left by an earlier case do no harm, since
        // only the entries are compared here.
        VDLM::CachedVideos.clear();
        for (auto& e : c.entries)
            Put(e);
        App::US->UC.UserCacheSize = c.userCacheSize;
        VDLM::CheckVidCache();
        EXPECT_EQ(Names(), c.left) << c.what;
    }
}

TEST_F(CacheTest, CheckVidCacheDropsEntriesWhoseFileIsGoneAndSavesTheIndex) {
    Put(Entry("a", 1, 10, false));
    // Listed without a file, between two entries that have one, so the check must remove it from
    // the middle and keep the order of the rest.
    VDLM::CachedVideos.push_back(Entry("gone", 1, 10, false));
    Put(Entry("c", 1, 10, false));
    VDLM::CheckVidCache();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(CacheTest, ClearingKeepsDoNotDeleteEntriesTheIndexAndNothingElse) {
    struct Case {
        const char* what;
        void (*clear)();
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the player's clear-cache action", &VDLM::ClearCacheOfVids, {"SC.jpg"}},
        {"the button", &VDLM::ClearLocalVidDirButton, {"SC.jpg"}},
        {"the full clear", &VDLM::ClearLocalVidDir, {}},
    };
    for (const auto& c : cases) {
        VDLM::CachedVideos.clear();
        Put(Entry("SC.jpg", 0, 10, true));
        Put(Entry("v.mp4", 1, 10, false));
        // A file that no entry lists. All three ways of clearing must remove it as well, not just
        // the files they find in the list.
        WriteAll(CacheDir() / "FailedDownload", "junk");
        c.clear();
        ASSERT_TRUE(SaveQueueIdle());
        EXPECT_EQ(Names(), c.left) << c.what;
        EXPECT_EQ(IndexNames(), c.left) << c.what;
        std::vector<std::string> files;
        for (auto& f : fs::directory_iterator(CacheDir()))
            files.push_back(f.path().filename());
        // A directory is read in no particular order, so the names are sorted before comparing.
        std::sort(files.begin(), files.end());
        std::vector<std::string> expected = c.left;
        // The index file stays even after the full clear, where it lists nothing. Adding it last
        // keeps the expected names sorted, because SC.jpg comes before VDLM.json.
        expected.push_back("VDLM.json");
        EXPECT_EQ(files, expected) << c.what;
    }
}

TEST_F(CacheTest, ClearCacheAuditRecordsTheCacheAsItWas) {
    RecordingDbAccess db;
    // Has to come before the audit objects, because constructing one is what makes the write.
    db.Register();
    Put(Entry("SC.jpg", 0, 10, true));
    Put(Entry("a", 1, 3000, false));
    Put(Entry("b", 1, 4000, false));
    App::US->UC.UserCacheSize = 3;
    ClearCacheAudit audit;
    auto writes = db.WritesTo("ClearCacheAudit");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(writes[0].InsertNewDoc);
    const auto& o = writes[0].Object;
    EXPECT_EQ(o["UserCacheSize"], 3);
    EXPECT_EQ(o["DefCacheSize"], 2);
    // 3000 + 4000: the icon's 10 bytes are left out here and in the count of 2, while the copy of
    // the index below holds all three entries.
    EXPECT_EQ(o["ActualCacheSize"], 7000);
    EXPECT_EQ(o["ActualCacheCount"], 2);
    EXPECT_EQ(o["VDLMAtTime"]["CachedVideos"].size(), 3u);

    // Turning this off leaves only the copy of the index out and the audit is still written, as
    // the second write. Turning off SaveClearCacheAudit below stops the write itself, so the count
    // stays at 2.
    App::CSI->SaveClearCacheAuditVDLM = false;
    ClearCacheAudit withoutIndex;
    EXPECT_TRUE(db.WritesTo("ClearCacheAudit").back().Object["VDLMAtTime"].is_null());
    App::CSI->SaveClearCacheAudit = false;
    ClearCacheAudit notSaved;
    EXPECT_EQ(db.WritesTo("ClearCacheAudit").size(), 2u);
}

// Adds nothing to the fixture; it only puts the start-up tests in a suite of their own.
class CacheStartUpTest : public CacheTest {};

TEST_F(CacheStartUpTest, LoadsTheIndexDropsMissingFilesAndDeletesUnlistedOnes) {
    const fs::path outside = engine::Paths::DataDir() / "outside.mp4";
    WriteAll(outside, "keep me");
    // Only a.mp4 and SC.jpg are plain names with a file behind them. The entry gone.mp4 has no
    // file, and the last three hold path separators, so they are refused even where the file
    // exists, as outside.mp4 and sub/x do.
    WriteIndex({Entry("a.mp4", 1, 10, false), Entry("gone.mp4", 1, 10, false),
                Entry("SC.jpg", 0, 10, true), Entry("../outside.mp4", 1, 10, false),
                Entry("/etc/hostname", 1, 10, false), Entry("sub/x", 1, 10, false)});
    WriteAll(CacheDir() / "a.mp4", "a");
    WriteAll(CacheDir() / "SC.jpg", "icon");
    WriteAll(CacheDir() / "stray.mp4", "stray");
    WriteAll(CacheDir() / "FailedDownload", "junk");
    WriteAll(CacheDir() / "VDLM.json.part", "half an index");
    fs::create_directories(CacheDir() / "sub");
    // No kept entry lists this file, yet it must survive: the clean-up deletes unlisted files
    // directly in the cache folder and does not go into subfolders.
    WriteAll(CacheDir() / "sub" / "x", "not directly in the folder");

    VDLM::Initialise();
    EXPECT_TRUE(VDLM::Initialisd);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp4", "SC.jpg"}));
    EXPECT_TRUE(InFolder("a.mp4"));
    EXPECT_TRUE(InFolder("SC.jpg"));
    EXPECT_FALSE(InFolder("stray.mp4"));
    EXPECT_FALSE(InFolder("FailedDownload"));
    EXPECT_FALSE(InFolder("VDLM.json.part"));
    EXPECT_TRUE(InFolder("sub/x"));
    EXPECT_TRUE(InFolder("VDLM.json"));
    EXPECT_EQ(ReadAll(outside), "keep me");

    // Only once per run.
    WriteAll(CacheDir() / "later.mp4", "x");
    // A second clean-up would delete later.mp4, which nothing lists, so its survival shows that
    // this call did not scan the folder again.
    VDLM::Initialise();
    EXPECT_TRUE(InFolder("later.mp4"));
}

TEST_F(CacheStartUpTest, SwitchesAndAMissingOrUnreadableIndex) {
    struct Case {
        const char* what;
        const char* index;  // nullptr: no index file
        bool checkUnused;
        std::vector<std::string> entries;
        bool strayLeft;
    };
    // An absent index and an unreadable one are treated differently. With none, stray.mp4 was
    // never listed and is deleted; with a damaged one it may have been listed, so it is kept and
    // gets a new entry.
    const Case cases[] = {
        {"no index: an empty cache, unlisted files deleted", nullptr, true, {}, false},
        {"clean-up switched off", R"({"CachedVideos":[]})", false, {}, true},
        {"unreadable index: nothing deleted, the file listed again",
         "{\"CachedVideos\":[{\"VidName\":",
         true,
         {"stray.mp4"},
         true},
        {"wrong shape: nothing deleted, the file listed again",
         R"({"CachedVideos":7})",
         true,
         {"stray.mp4"},
         true},
    };
    for (const auto& c : cases) {
        App::ResetClassState();  // a new run
        App::CSI->VidDownLoadManagerInitCheckUnusedFiles = c.checkUnused;
        // The index of the case before must go, because a case with nullptr writes none of its
        // own.
        fs::remove(IndexFile());
        if (c.index)
            WriteAll(IndexFile(), c.index);
        WriteAll(CacheDir() / "stray.mp4", "stray");
        VDLM::Initialise();
        EXPECT_TRUE(VDLM::Initialisd) << c.what;
        EXPECT_EQ(Names(), c.entries) << c.what;
        EXPECT_EQ(InFolder("stray.mp4"), c.strayLeft) << c.what;
    }
}

// Damage costs only what it touches: a bad entry is refused alone, a cut-short index keeps
// its complete entries, and a file that no readable entry lists is listed again from the
// file itself instead of deleted, so the next start still has it.
TEST_F(CacheStartUpTest, ADamagedIndexLosesOnlyTheDamagedEntriesAndNoFile) {
    const std::string good = R"({"VidName":"a.mp4","DownLoadDate":"2026-01-01T10:00:00Z",)"
                             R"("LastUsedDate":"2026-01-02T10:00:00Z","FileSize":1500,)"
                             R"("VersionNumber":3,"DoNotDelete":false})";
    struct Case {
        const char* what;
        std::string index;
        std::vector<std::string> entries;
    };
    // In the first three cases a.mp4 has a complete entry that must come through unchanged, while
    // b.mp4 can only be listed again from its file. In the last one nothing is readable, so both
    // are listed from their files.
    const Case cases[] = {
        {"a field of the wrong type",
         R"({"CachedVideos":[)" + good + R"(,{"VidName":"b.mp4","FileSize":"big"}]})",
         {"a.mp4", "b.mp4"}},
        {"a negative size",
         R"({"CachedVideos":[)" + good + R"(,{"VidName":"b.mp4","FileSize":-5000000}]})",
         {"a.mp4", "b.mp4"}},
        {"cut short inside the second entry",
         R"({"CachedVideos":[)" + good + R"(,{"VidName":"b.mp4","FileSi)",
         {"a.mp4", "b.mp4"}},
        {"an empty file", "", {"b.mp4", "a.mp4"}},
    };
    for (const auto& c : cases) {
        App::ResetClassState();  // a new run
        // The start-up keeps and relists files and writes a new index, so the next case needs an
        // empty folder.
        fs::remove_all(CacheDir());
        fs::create_directories(CacheDir());
        WriteAll(IndexFile(), c.index);
        WriteAll(CacheDir() / "a.mp4", "a");
        // Its 4000 bytes differ from all that the damaged entries say, so a FileSize of 4000 can
        // only have come from the file.
        WriteAll(CacheDir() / "b.mp4", std::string(4000, 'b'));
        LogCapture log;
        VDLM::Initialise();
        auto names = Names();
        // Files listed again come in whatever order the folder gives them, so both sides are
        // sorted.
        std::sort(names.begin(), names.end());
        auto want = c.entries;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << c.what;
        EXPECT_TRUE(InFolder("a.mp4") && InFolder("b.mp4")) << c.what;
        // The entry with -5000000 must not reach the total: next to the 1500 bytes of a.mp4 it
        // would push the sum below zero.
        EXPECT_GE(VDLM::CurrentDiskUsage(), 0) << c.what;
        EXPECT_TRUE(log.Contains("damaged", engine::LogLevel::Error)) << c.what;
        // Leaves out the case with the empty index, where a.mp4 is listed from its file and has
        // neither version 3 nor 1500 bytes.
        if (auto* a = VDLM::FindInList("a.mp4"); a && c.index.size() > 2) {
            EXPECT_EQ(a->VersionNumber, 3) << c.what << ": the good entry as it was";
            EXPECT_EQ(a->FileSize, 1500) << c.what;
        }
        auto* b = VDLM::FindInList("b.mp4");
        ASSERT_TRUE(b) << c.what;
        EXPECT_EQ(b->FileSize, 4000) << c.what << ": listed from the file";
        EXPECT_EQ(b->VersionNumber, 0) << c.what << ": of no known version";
        // Version 0 in an entry matches no request for a definite version; it is only a request
        // for 0 that accepts any entry.
        EXPECT_FALSE(VDLM::VideoCached("b.mp4", 2, false)) << c.what << ": so fetched again";

        // The index written now lists both, and the next start deletes neither.
        ASSERT_TRUE(SaveQueueIdle());
        App::ResetClassState();  // a new run
        VDLM::Initialise();
        EXPECT_EQ(Names().size(), 2u) << c.what;
        EXPECT_TRUE(InFolder("a.mp4") && InFolder("b.mp4")) << c.what;
    }
}

TEST_F(CacheStartUpTest, AnIndexPathThatIsAFolderDeletesNothingAndSaysSo) {
    WriteAll(CacheDir() / "a.mp4", "a");
    // Makes a folder where the index file belongs, so there is something at the path but it cannot
    // be read as an index. That counts as damage, not as a missing index, and a.mp4 is therefore
    // listed again instead of deleted.
    fs::create_directories(IndexFile());
    LogCapture log;
    VDLM::Initialise();
    EXPECT_TRUE(InFolder("a.mp4"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp4"}));
    EXPECT_TRUE(log.Contains("is unusable (it is not a file)", engine::LogLevel::Error));

    // Said once a run however often the cache starts, and kept for the closing status line.
    App::ResetClassState();
    VDLM::Initialise();
    int said = 0;
    // The capture spans both starts, so a message repeated by the second would make the count 2.
    // Each comparison adds 0 or 1.
    for (const std::string& line : log.Lines())
        said += line.find("is unusable (it is not a file)") != std::string::npos;
    EXPECT_EQ(said, 1);
    const auto problems = engine::Log::Problems();
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [&](const std::string& p) {
                                return p.find(IndexFile().string()) != std::string::npos;
                            }),
              1);
}

TEST_F(CacheStartUpTest, TheStartUpTimingIsRecordedWhenAsked) {
    RecordingDbAccess db;
    // Registered before Initialise, because the timing is written during the start-up.
    db.Register();
    App::CSI->VidDownLoadManagerInit = true;
    App::RTSMangr->SaveCodeList = std::vector<std::string>{"VDLMINIT"};
    VDLM::Initialise();
    auto writes = db.WritesTo("RecordTimeSpan");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Object["Code"], "VDLMINIT");
}

TEST_F(CacheStartUpTest, TheIndexSurvivesACrashBetweenWritingAndRenaming) {
    // A cache of two files; then a third is stored, and the machine dies while the new index
    // is complete in its part file but not yet renamed. The next start must find the old
    // index, keep the two files and list the third again from the folder: it was whole on
    // disk, and the mark left beside the index says the index was behind.
    WriteIndex({Entry("a.mp4", 1, 10, false), Entry("b.mp4", 1, 10, false)});
    WriteAll(CacheDir() / "a.mp4", "a");
    WriteAll(CacheDir() / "b.mp4", "b");
    VDLM::Initialise();
    ASSERT_EQ(Names(), (std::vector<std::string>{"a.mp4", "b.mp4"}));

    // Lies beside the cache folder and not in it, so the recursive copy does not run into itself.
    const fs::path atCrash = h.dataDir() / "disk-at-crash";
    bool crashed = false;
    {
        // Runs when the part file is complete but the old index is still in place, so the copy
        // holds both, together with c.mp4 and the mark. The rename of c.mp4 itself passes by
        // because its name differs, and the flag limits the copy to the first index write.
        engine::testing::BeforeRenameHook hook([&](const fs::path&, const fs::path& target) {
            if (crashed || target.filename() != "VDLM.json")
                return;
            crashed = true;
            fs::copy(CacheDir(), atCrash, fs::copy_options::recursive);
        });
        ASSERT_TRUE(VDLM::AddVideo(Bytes(Pattern(2000)), "c.mp4", 1, false, false));
        ASSERT_TRUE(SaveQueueIdle());
    }
    ASSERT_TRUE(crashed);
    // The running program is not stopped by the copy: it finishes its rename, and its own folder
    // ends up with a full index and no mark.
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"a.mp4", "b.mp4", "c.mp4"}));
    EXPECT_FALSE(InFolder(VDLM::IndexBehindMark)) << "the index is whole again";

    // Restart on the disk as the crash left it.
    fs::remove_all(CacheDir());
    fs::rename(atCrash, CacheDir());
    ASSERT_TRUE(fs::exists(CacheDir() / "VDLM.json.part"));
    ASSERT_TRUE(fs::exists(CacheDir() / VDLM::IndexBehindMark));
    App::ResetClassState();  // a new run
    VDLM::Initialise();
    // The old index gives a.mp4 and b.mp4, and the mark makes the start-up list c.mp4 from the
    // folder instead of deleting it as a stray. It comes last because it is added after the loaded
    // entries.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp4", "b.mp4", "c.mp4"}));
    EXPECT_EQ(ReadAll(CacheDir() / "a.mp4"), "a");
    EXPECT_EQ(ReadAll(CacheDir() / "b.mp4"), "b");
    EXPECT_EQ(ReadAll(CacheDir() / "c.mp4"), Pattern(2000));
    EXPECT_EQ(VDLM::FindInList("c.mp4")->FileSize, 2000);
    EXPECT_FALSE(InFolder("VDLM.json.part")) << "the half-written index goes";
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"a.mp4", "b.mp4", "c.mp4"}));
    EXPECT_FALSE(InFolder(VDLM::IndexBehindMark));
}

// Many files stored in one frame (a grid of icons) write the index once, with all of them;
// it is not rewritten once a file.
TEST_F(CacheTest, TheIndexIsWrittenOnceForTheFilesOfAFrame) {
    int indexWrites = 0;
    engine::testing::BeforeRenameHook hook([&](const fs::path&, const fs::path& target) {
        if (target.filename() == "VDLM.json")
            ++indexWrites;
    });
    std::vector<std::string> names;
    // No frame is run inside this loop, so all forty additions fall into the same one.
    for (int i = 0; i < 40; ++i) {
        names.push_back("icon" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(VDLM::AddVideo(Bytes(Pattern(100)), names.back(), 0, true, true));
    }
    EXPECT_TRUE(InFolder(VDLM::IndexBehindMark)) << "marked before any file is whole";
    ASSERT_TRUE(SaveQueueIdle());
    // The forty files are renamed to names of their own, so only the index is counted: one write,
    // which must already hold every entry, as the next check shows.
    EXPECT_EQ(indexWrites, 1);
    EXPECT_EQ(IndexNames(), names);
    EXPECT_FALSE(InFolder(VDLM::IndexBehindMark));
    for (const auto& name : names)
        EXPECT_EQ(ReadAll(CacheDir() / name), Pattern(100)) << name;
}

// Killed after its files were stored and before the index listed them: without the mark the
// unlisted files are strays and go (as always); with it they are listed again.
TEST_F(CacheStartUpTest, FilesStoredBeforeAKillAreListedAgainOnlyWhenMarked) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        App::ResetClassState();  // a new run
        fs::remove_all(CacheDir());
        WriteIndex({Entry("a.mp4", 1, 10, false)});
        WriteAll(CacheDir() / "a.mp4", "a");
        WriteAll(CacheDir() / "late.jpg", "stored just before the kill");
        // A part file is never listed again, with or without the mark, because its content may be
        // cut short.
        WriteAll(CacheDir() / "late.jpg.part", "half a file");
        // An empty file is enough, since the start-up goes by the mark being there.
        if (marked)
            WriteAll(CacheDir() / VDLM::IndexBehindMark, "");
        VDLM::Initialise();
        EXPECT_EQ(Names(), marked ? (std::vector<std::string>{"a.mp4", "late.jpg"})
                                  : (std::vector<std::string>{"a.mp4"}));
        EXPECT_EQ(InFolder("late.jpg"), marked);
        EXPECT_FALSE(InFolder("late.jpg.part"));
        ASSERT_TRUE(SaveQueueIdle());
        EXPECT_FALSE(InFolder(VDLM::IndexBehindMark));
    }
}

TEST_F(CacheTest, AFailedWriteRemovesItsEntryAgain) {
    // A folder where the file should go makes the write fail.
    fs::create_directories(CacheDir() / "v.mp4" / "in-the-way");
    Put(Entry("a.mp4", 1, 10, false));
    auto write = VDLM::StoreVideo(Bytes(Pattern(5000)), "v.mp4", 1, false, false);
    ASSERT_TRUE(write);
    // The entry is listed before its write has run, and the failure is known only later. It then
    // has to be taken out of the list and of the saved index, or the cache would claim a video
    // that it does not have.
    EXPECT_TRUE(VDLM::InList("v.mp4"));
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_FALSE(write->Succeeded);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mp4"});
    EXPECT_EQ(IndexNames(), std::vector<std::string>{"a.mp4"});
}

TEST_F(CacheTest, ClearCacheCheckEmptiesTheFolderOnlyWhenTheSettingsAsk) {
    Put(Entry("a.mp4", 1, 10, false));
    // With the settings as they start out this call does nothing. Only after ExitClearVidCache is
    // set does the same call remove the file and its entry.
    VDLM::ClearCacheCheck();
    EXPECT_TRUE(InFolder("a.mp4"));
    App::CSI->ExitClearVidCache = true;
    VDLM::ClearCacheCheck();
    EXPECT_FALSE(InFolder("a.mp4"));
    EXPECT_TRUE(VDLM::CachedVideos.empty());
}

}  // namespace
