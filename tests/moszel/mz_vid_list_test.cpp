// The player's video library: ids, order, the stored text and what happens to a stored text
// that cannot be read; the video record's derived values and random stretches.
#include "moszel/mz_vid_list.h"
#include "core/app/app.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "moszel/mz_vid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The record has no library ID until a list's AddVid gives it one.
std::shared_ptr<MZVid> Video(const std::string& name) {
    return std::make_shared<MZVid>("/videos/" + name + ".mp4", name, name, MZVidType::Normal);
}

std::vector<int> Ids(const MZVidList& list) {
    std::vector<int> ids;
    for (const auto& v : list.VidList)
        ids.push_back(v->ID);
    return ids;
}

std::vector<std::string> Names(const MZVidList& list) {
    std::vector<std::string> names;
    for (const auto& v : list.VidList)
        names.push_back(v->Name);
    return names;
}

class VideoLibrary : public ::testing::Test {
  protected:
    // Declared before list, so the engine is up before the library is built and goes down after
    // it.
    engine::testing::Harness h;
    MZVidList list;
};

TEST_F(VideoLibrary, IdsAreHandedOutOnceNewestFirst) {
    for (const char* name : {"A", "B", "C"})
        list.AddVid(Video(name));
    // LastID starts at 10000, so the first video gets 10001; each later one goes in front of it.
    EXPECT_EQ(Ids(list), (std::vector<int>{10003, 10002, 10001}));
    list.RemoveVid(*list.Find("10002"));
    // The new ID comes from LastID and not from the size or the highest ID held, so it is 10004
    // although only two videos are left.
    list.AddVid(Video("D"));
    EXPECT_EQ(Ids(list), (std::vector<int>{10004, 10003, 10001})) << "10002 is never reused";
    EXPECT_EQ(list.LastID, 10004);

    // A video that already has an id keeps it and only moves to the front.
    list.AddVid(list.Find("10001"));
    EXPECT_EQ(Ids(list), (std::vector<int>{10001, 10004, 10003}));
    EXPECT_EQ(list.LastID, 10004);
}

TEST_F(VideoLibrary, MoveToFrontAndRemoveAreStored) {
    // Added in reverse, because each goes to the front: the list then reads A, B, C.
    for (const char* name : {"C", "B", "A"})
        list.AddVid(Video(name));
    ASSERT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
    list.MoveToFront(list.VidList.back());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C", "A", "B"}));
    // The stored text is parsed directly, without a save call in between, which shows that
    // MoveToFront itself writes the library.
    auto stored = nlohmann::json::parse(engine::Prefs::GetString(MZVidList::kSettingKey));
    ASSERT_EQ(stored["VidList"].size(), 3u);
    EXPECT_EQ(stored["VidList"][0]["Name"], "C");
    EXPECT_EQ(stored["VidList"][2]["Name"], "B");

    // Removing one that is not held changes nothing, not even the stored text.
    const std::string before = engine::Prefs::GetString(MZVidList::kSettingKey);
    MZVid stranger = *Video("X");
    // IDs handed out by the library start at 10001, so 999 matches none.
    stranger.ID = 999;
    list.RemoveVid(stranger);
    EXPECT_EQ(engine::Prefs::GetString(MZVidList::kSettingKey), before);
    EXPECT_EQ(list.VidList.size(), 3u);
}

TEST_F(VideoLibrary, RemovingAVideoDeletesItsIconFromTheCache) {
    VidDownLoadManager::Initialise();
    list.AddVid(Video("A"));
    // A copy of the shared pointer, so that the record given to RemoveVid by reference outlives
    // its removal from the list.
    const auto video = list.VidList.front();
    const std::string icon = video->IconCode() + ".jpg";
    const std::filesystem::path file = VidDownLoadManager::CacheDirectory() + icon;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the cache is told of it.
    std::ofstream(file) << "jpeg";
    VidDownLoadManager::AddVideo(icon, 1, 4, false, true);
    ASSERT_TRUE(std::filesystem::exists(file));
    list.RemoveVid(*video);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(list.VidList.empty());
}

TEST_F(VideoLibrary, ScannedFilesAreAddedAtTheEndOnce) {
    list.AddVid(Video("first"));
    struct Case {
        const char* path;
        const char* name;  // the name given, or "" when nothing is added
    };
    // The full path decides whether a file is already held; the name is the last part of the path
    // and is only made unique. A third cat.mp4 from another folder becomes "cat.mp4 (3)", while
    // the first path given again adds nothing.
    const Case cases[] = {
        {"/sd/movies/cat.mp4", "cat.mp4"},    {"/sd/movies/cat.mp4", ""},  // the same file again
        {"/sd/other/cat.mp4", "cat.mp4 (2)"},  // another file of the same name
        {"/sd/third/cat.mp4", "cat.mp4 (3)"}, {"dog.mp4", "dog.mp4"},
    };
    for (const Case& c : cases) {
        const std::size_t before = list.VidList.size();
        // The explicit string picks the overload for paths, which appends at the end; the one for
        // records puts its video at the front.
        list.AddVid(std::string(c.path));
        if (*c.name == '\0') {
            EXPECT_EQ(list.VidList.size(), before) << c.path;
            continue;
        }
        ASSERT_EQ(list.VidList.size(), before + 1) << c.path;
        const MZVid& added = *list.VidList.back();
        EXPECT_EQ(added.Name, c.name);
        EXPECT_EQ(added.Description, c.name);
        EXPECT_EQ(added.FullFilePath, c.path);
        // IDs are handed out in the same way here, so in a library with scanned files the newest
        // ID can stand last.
        EXPECT_EQ(added.ID, list.LastID);
    }
    EXPECT_EQ(list.VidList.front()->Name, "first");
}

TEST_F(VideoLibrary, StoredTextReadsBackWithItsTwelveKeysInOrder) {
    auto site = std::make_shared<MZVid>(VideoSiteHosts::WatchLinkPrefix() + "abc123", "Site",
                                        "pasted", MZVidType::YouTubeVideo);
    site->StartFrame = 12;
    site->EndFrame = 80;
    site->FrameCount = 240;
    site->FrameRate = 29.97f;
    site->HasIcon = true;
    site->IconSnapTime = -1;
    list.AddVid(Video("file"));
    // Added second and therefore stored first: its keys are the ones read from entry 0 below.
    list.AddVid(site);

    const std::string text = engine::Prefs::GetString(MZVidList::kSettingKey);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
    // ordered_json keeps the keys as they stand in the text; plain json would sort them and hide a
    // change of order.
    auto stored = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [key, value] : stored.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"VidList", "LastID"}));
    keys.clear();
    for (auto& [key, value] : stored["VidList"][0].items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ID", "FullFilePath", "Name", "Description", "StartFrame",
                                        "EndFrame", "FrameCount", "FrameRate", "VidType", "HasIcon",
                                        "IconSnapTime", "prvYoutubeID"}));

    // Builds a separate library from the stored text, so the values below have been through
    // writing and reading.
    auto back = MZVidList::GetLastVidFileListSettings();
    ASSERT_EQ(Ids(*back), Ids(list));
    const MZVid& read = *back->Find(std::to_string(site->ID));
    EXPECT_EQ(read.StartFrame, 12);
    EXPECT_EQ(read.EndFrame, 80);
    EXPECT_EQ(read.FrameCount, 240);
    EXPECT_FLOAT_EQ(read.FrameRate, 29.97f);
    EXPECT_EQ(read.enumVidType(), MZVidType::YouTubeVideo);
    EXPECT_TRUE(read.HasIcon);
    EXPECT_EQ(read.prvYoutubeID, "abc123");
    // Two videos were added, so 10000 + 2. The counter is stored with the list, and IDs stay
    // unique after a restart.
    EXPECT_EQ(back->LastID, 10002);
}

TEST_F(VideoLibrary, NoStoredTextOrAnUnreadableOneGivesAnEmptyLibrary) {
    auto none = MZVidList::GetLastVidFileListSettings();
    EXPECT_TRUE(none->VidList.empty());
    EXPECT_EQ(none->LastID, 10000);

    // One text is cut off, one is no JSON, and one is valid JSON whose VidList has the wrong type,
    // so both parsing and conversion failures are covered.
    for (const char* bad : {"{\"VidList\": [", "not json", "{\"VidList\": 7}"}) {
        // Made anew for each text, so a message logged for an earlier one cannot satisfy the
        // check.
        engine::testing::LogCapture log;
        engine::Prefs::SetString(MZVidList::kSettingKey, bad);
        auto read = MZVidList::GetLastVidFileListSettings();
        ASSERT_TRUE(read) << bad;
        EXPECT_TRUE(read->VidList.empty()) << bad;
        EXPECT_EQ(read->LastID, 10000);
        // The next change to the library writes over kSettingKey, so the unreadable text has to be
        // held under a key of its own.
        EXPECT_EQ(engine::Prefs::GetString(MZVidList::kUnreadableKey), bad) << "kept aside";
        EXPECT_TRUE(log.Contains("VidFileList could not be read")) << bad;
    }
}

TEST_F(VideoLibrary, CurrentLoadsTheStoredLibraryOnFirstUse) {
    list.AddVid(Video("A"));
    // The fixture's list is a separate object and no current library is set yet, so what Current
    // returns can only come from the stored text.
    ASSERT_FALSE(App::MVL);
    MZVidList& current = MZVidList::Current();
    EXPECT_EQ(Ids(current), Ids(list));
    // A second call must give the same object: a fresh read would leave callers with libraries
    // that drift apart.
    EXPECT_EQ(&MZVidList::Current(), &current);
}

TEST(VideoRecord, VideoSiteIdThumbnailAndIcon) {
    engine::testing::Harness h;
    MZVid file = *Video("cat");
    EXPECT_EQ(file.YoutubeID(), "");
    EXPECT_EQ(file.ThumbnailURL(), "");
    EXPECT_EQ(file.prvYoutubeID, "");

    MZVid site(VideoSiteHosts::WatchLinkPrefix() + "xY_9", "t", "d", MZVidType::YouTubeVideo);
    EXPECT_EQ(site.YoutubeID(), "xY_9");
    EXPECT_EQ(site.prvYoutubeID, "xY_9");
    EXPECT_EQ(site.ThumbnailURL(), "https://img.youtube.com/vi/xY_9/0.jpg");
    // Path and query match a watch link, but the host does not, so no ID is taken.
    EXPECT_EQ(MZVid::GetIDfromUrl("https://elsewhere.example/watch?v=xY_9"), "");

    MZVid numbered;
    numbered.ID = 10007;
    EXPECT_EQ(numbered.IconCode() + ".jpg", "MZVidYT-10007.jpg");
}

TEST(VideoRecord, RandomStretches) {
    engine::testing::Harness h;
    // A fixed seed makes the 200 random stretches the same in every run.
    engine::Random::Seed(7);
    MZVid source;
    source.FrameCount = 300;
    source.FrameRate = 30;
    source.ID = 5;
    source.HasIcon = true;
    for (int i = 0; i < 200; ++i) {
        // The arguments ask for 2 seconds with a minimum of 50 frames. At 30 frames a second that
        // is 60 frames, so the latest start allowed, 238, ends at 298, still inside the 300
        // frames.
        MZVid copy(source, true, 50, 2);
        EXPECT_GE(copy.StartFrame, 57);
        EXPECT_LE(copy.StartFrame, 238);
        EXPECT_EQ(copy.EndFrame, copy.StartFrame + 60);
        EXPECT_EQ(copy.ID, 0) << "a play copy has no id";
        EXPECT_FALSE(copy.HasIcon);
    }
    source.FrameRate = 0;  // counts as 24: 48 frames, below the minimum of 50
    MZVid slow(source, true, 50, 2);
    // 2 x 24 = 48 frames is raised to the minimum, so the stretch is exactly 50.
    EXPECT_EQ(slow.EndFrame - slow.StartFrame, 50);

    struct Case {
        int frameCount, minLoop, start, end;
    };
    // A loop of 400 frames cannot fit into 300, so both ends become -1; a clip of only 5 frames
    // keeps the ends it had.
    for (const Case c : {Case{300, 400, -1, -1}, Case{5, 2, 7, 9}}) {
        MZVid v;
        v.FrameCount = c.frameCount;
        // Set to 7 and 9 beforehand, so that ends left alone can be told from ends reset to -1.
        v.StartFrame = 7;
        v.EndFrame = 9;
        v.RandomEndPoints(c.minLoop);
        EXPECT_EQ(v.StartFrame, c.start) << c.frameCount;
        EXPECT_EQ(v.EndFrame, c.end) << c.frameCount;
    }
}

}  // namespace
