// A level's JSON and video loading together through the current game: from a local folder,
// from the web store into the cache, or streamed; progress, status and typed errors.
// layers: also play (the real level model, registered the way app/ registers it)
#include "data/content/current_game.h"

#include "content_test_env.h"
#include "core/menu_system/menu_system.h"
#include "core/settings/current_settings.h"
#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/cases.h"
#include "engine/video/video_player.h"
#include "play/level_reader.h"
#include "tests/support/recording_db_access.h"

namespace {

using ::engine::testing::PrintTo;

using namespace content_test;

// The default code for the games below. It names the level's folder and is the first part of both
// file names.
constexpr const char* kCode = "BOXES-1";
// Relative to a root, and the same under the web root and the local root, so a test changes its
// source by changing the root alone.
constexpr const char* kLevelFile = "BOXES/BOXES-1/level-BOXES-1-1.json";
constexpr const char* kVideoFile = "BOXES/BOXES-1/BOXES-1-1-1.mp4";  // quality 1, version 1
// The cache and its index know a video by this bare name, without its folders.
constexpr const char* kVideoName = "BOXES-1-1-1.mp4";

// Holds the same level and clip under a web root and a local root. A test picks a root, makes a
// game with NewGame or StartGame, waits with Settled, or with SettledByTheGameClock for a hanging
// server, and then looks at the game, the cache folder and the store's request counts.
class LevelLoadingTest : public ContentTest {
  public:  // the cases' set-up functions reach in
    fs::path webRoot = h.dataDir() / "store";
    fs::path localRoot = h.dataDir() / "local content";  // a folder name with a space
    std::unique_ptr<engine::testing::LocalWebStore> store;
    RecordingDbAccess db;
    std::string levelJson = ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json");
    fs::path levelClip = fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "level_1920x540_25fps_6s.mp4";

    LevelLoadingTest() {
        db.Register();
        // The registration is process-wide, so the destructor takes it back.
        LevelLoad::RegisterLevelModel(std::make_shared<LevelModelFor<levelobj>>());
        for (const auto& root : {webRoot, localRoot}) {
            WriteAll(root / kLevelFile, levelJson);
            // copy_file makes no folders; the WriteAll before it has already created the one both
            // files share.
            fs::copy_file(levelClip, root / kVideoFile);
        }
        store = std::make_unique<engine::testing::LocalWebStore>(webRoot);
        // Downloads the plain video file (no packaged asset) unless a test says otherwise.
        App::CSI->OverrideWithDownLoadVidFile = true;
        // Loopback transfers take real time while frames take virtual time: only the tests of
        // the time-out use the real one.
        App::CSI->VidDownloadTimeOut = 100000;
        UseWeb();
        VidDownLoadManager::Initialise();
    }
    // Throttles and hangs are lifted while the store still exists: it goes after this body, before
    // the base class waits for the save queue.
    ~LevelLoadingTest() override {
        store->ResetSwitches();
        LevelLoad::RegisterLevelModel(nullptr);
    }

    // Replaces the whole menu system, and any earlier root with it. Call it before making a game,
    // because a game works out its file names when it is constructed.
    void UseRoot(const std::string& root) {
        App::MS = std::make_shared<MenuSystem>();
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        App::MS->OverrideDirLocations->RootDir = root;
    }
    void UseWeb() {
        std::string url = store->Url("");
        url.pop_back();  // no closing "/": the folders are joined with one
        UseRoot(url);
    }
    void UseLocal() { UseRoot(localRoot.string()); }

    // Builds the game and makes it the current one without starting a transfer: file names, cache
    // lookup and the choice between download and stream are settled by then. Local is passed for
    // web roots too, and the level file is still fetched over the network there, as the request
    // counts show.
    std::shared_ptr<CurrentGame> NewGame(const std::string& code = kCode, int quality = 1,
                                         int menuMaxScore = 0) {
        App::CG = std::make_shared<CurrentGame>(code, 1, enumLoadSource::Local, quality,
                                                std::nullopt, false, false, menuMaxScore, 0);
        return App::CG;
    }
    // Also starts the loads on the fixture's runner. A local level has been read by the time this
    // returns; a web level is still loading.
    std::shared_ptr<CurrentGame> StartGame(const std::string& code = kCode, int quality = 1,
                                           int menuMaxScore = 0) {
        auto cg = NewGame(code, quality, menuMaxScore);
        cg->StartDownloads(*runner);
        return cg;
    }
    // The overall status can turn Failed through one part while the other still runs, so the video
    // is checked separately. Without a VL there is no video download to wait for, and one that has
    // not started yet does not count as ended.
    static bool Ended(const CurrentGame& cg) {
        auto s = cg.GetStatus();
        bool videoDone = !cg.VF->VL || (cg.VF->VL->Status != enumLoadStatus::Loading &&
                                        cg.VF->VL->Status != enumLoadStatus::NotStarted);
        return (s == enumLoadStatus::Ready || s == enumLoadStatus::Failed) && videoDone;
    }
    // Waits for the transfers and writes themselves, however long they take in real time.
    bool Settled(const std::shared_ptr<CurrentGame>& cg) {
        // Suits transfers that do end by themselves. It lets no game time pass while the worker is
        // busy, so a time-out cannot be reached this way.
        return h.RunUntilWorkDone([&] { return Ended(*cg); });
    }
    // For a server that hangs: the game's own time-out ends the download.
    bool SettledByTheGameClock(const std::shared_ptr<CurrentGame>& cg, double seconds) {
        return h.RunUntil([&] { return Ended(*cg); }, seconds);
    }
    std::string VideoUrl() const { return store->Url(kVideoFile); }
    fs::path Cached(const std::string& name = kVideoName) const { return CacheDir() / name; }
    // Reads the index from the disk rather than from memory, so call SaveQueueIdle first. The file
    // has to exist and be readable; a test that may have none checks for it beforehand.
    std::vector<std::string> IndexNamesOnDisk() {
        std::vector<std::string> names;
        auto read = engine::json::FromJson<SaveVDLM>(ReadAll(IndexFile()));
        for (auto& v : read.value().CachedVideos)
            names.push_back(v.VidName);
        return names;
    }
};

TEST_F(LevelLoadingTest, FromALocalFolderWithNoRequest) {
    UseLocal();
    // Asks for packaged assets, which a local root does not follow: DownLoadAssetFiles comes out
    // false and the plain file is played.
    App::CSI->OverrideWithDownLoadVidFile = false;  // asset files asked for, still the plain file
    auto cg = StartGame();
    // No VL is made for a local video, so the level file is the only thing that loads.
    EXPECT_FALSE(cg->VF->VL);
    EXPECT_FALSE(cg->VF->DownLoadAssetFiles);
    EXPECT_EQ(cg->VF->PlayFileName, (localRoot / kVideoFile).string());
    // A local load ends within its first step.
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready);
    EXPECT_TRUE(cg->DataIsReady());
    EXPECT_TRUE(cg->FastFade());
    // 90 is the value for a game that is ready, not 100.
    EXPECT_EQ(cg->Progress(), 90);
    auto level = cg->LL->GetLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelcode, kCode);
    EXPECT_EQ(level->trackerList, ",1,2,") << "the level is processed";
    EXPECT_EQ(cg->LL->GetStatus(), enumLoadStatus::Ready);
    // The same pointer comes back, so a second call does not parse the file again.
    EXPECT_EQ(cg->LL->GetLevel(), level) << "read once";
    EXPECT_EQ(store->TotalRequests(), 0);
    EXPECT_EQ(cg->GetErrorMessage(), "");
}

TEST_F(LevelLoadingTest, FromTheWebIntoTheCacheAndTheSecondTimeFromTheCache) {
    auto cg = StartGame();
    ASSERT_TRUE(cg->VF->VL);
    // The web load has begun but cannot have ended, since no frame has run since StartGame.
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Loading);
    EXPECT_FALSE(cg->FastFade());
    EXPECT_EQ(cg->VF->PlayFileName, Cached().string());
    // Ready only once the whole file is on disk.
    bool completeWhenReady = false;
    // The file is compared in the very poll that first sees Ready, so a status set before the last
    // byte was written would be caught. Failed also ends the wait, and the checks below then
    // report it.
    ASSERT_TRUE(h.RunUntilWorkDone([&] {
        if (cg->VF->VL->Status != enumLoadStatus::Ready)
            return cg->VF->VL->Status == enumLoadStatus::Failed;
        completeWhenReady = fs::exists(Cached()) && ReadAll(Cached()) == ReadAll(levelClip);
        return true;
    }));
    EXPECT_EQ(cg->VF->VL->Status, enumLoadStatus::Ready) << cg->GetErrorMessage();
    EXPECT_TRUE(completeWhenReady);
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready);
    EXPECT_EQ(cg->Progress(), 90);
    EXPECT_EQ(cg->VF->VL->VidDownLoadError, GMGameError::NoError);
    EXPECT_TRUE(cg->LL->GetLevel());
    EXPECT_TRUE(VidDownLoadManager::VideoCached(kVideoName, 1, false));
    // The index reaches the disk later than the video does, so it may only be read back after
    // this.
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_EQ(IndexNamesOnDisk(), std::vector<std::string>{kVideoName});
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 2) << "the level file and the video";
    EXPECT_EQ(store->RequestCount(kVideoFile), 1);

    // The same code and quality give the same cached name, so this game finds the video and makes
    // no VL.
    auto again = StartGame();
    EXPECT_TRUE(again->VF->InCache);
    EXPECT_FALSE(again->VF->VL);
    EXPECT_TRUE(again->FastFade());
    EXPECT_EQ(again->VF->PlayFileName, Cached().string());
    EXPECT_LE(again->Progress(), 20) << "only the level file is loading";
    ASSERT_TRUE(Settled(again));
    EXPECT_EQ(again->GetStatus(), enumLoadStatus::Ready);
    EXPECT_EQ(again->Progress(), 90);
    // The count is still the one from the first game.
    EXPECT_EQ(store->RequestCount(kVideoFile), 1) << "no second request for the video";
}

TEST_F(LevelLoadingTest, ACachedVideoIsPlayedEvenWhenStreamingWasChosen) {
    ASSERT_TRUE(Settled(StartGame()));
    // Switched on only once the video is cached; the first game above had to download it.
    App::US->UC.StreamVideos = true;
    auto cg = NewGame();
    EXPECT_TRUE(cg->VF->InCache);
    // The cached copy outranks the player's choice, and the flag stays true although nothing has
    // to be fetched.
    EXPECT_TRUE(cg->DownLoadVidFiles);
    EXPECT_EQ(cg->VF->PlayFileName, Cached().string());
}

TEST_F(LevelLoadingTest, AnotherVersionInTheCacheIsDownloadedAgainAndReplaced) {
    WriteAll(Cached(), "an older copy");
    // The index holds version 5 under the file name the game uses for version 1, so the name
    // matches and the version does not.
    VidDownLoadManager::AddVideo(kVideoName, 5, 5000, false, true);
    auto cg = StartGame();
    ASSERT_TRUE(cg->VF->VL);
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready);
    // One entry, now with version 1: the old one was replaced, not joined by a second.
    ASSERT_EQ(VidDownLoadManager::CachedVideos.size(), 1u);
    EXPECT_EQ(VidDownLoadManager::CachedVideos[0].VersionNumber, 1);
    EXPECT_EQ(ReadAll(Cached()), ReadAll(levelClip));
}

TEST_F(LevelLoadingTest, AFailedDownloadOfANewVersionLeavesNoEntryForTheOldOne) {
    WriteAll(Cached(), "an older copy");
    // Version 5 again, while the game wants version 1 and so has to download.
    VidDownLoadManager::AddVideo(kVideoName, 5, 5000, false, true);
    store->SetStatus(404, kVideoFile);
    auto cg = StartGame();
    ASSERT_TRUE(cg->VF->VL);
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed);
    // The older copy is gone although nothing could take its place; the game does not fall back to
    // it.
    EXPECT_FALSE(fs::exists(Cached()));
    EXPECT_FALSE(VidDownLoadManager::VideoCached(kVideoName, 0, false));
    // The index is written through the save queue: let every queued write reach the disk.
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_TRUE(IndexNamesOnDisk().empty());
}

TEST_F(LevelLoadingTest, ByStreamingTheVideoIsNotFetched) {
    // The player's choice is made before the game exists, as the decision falls in its
    // constructor.
    App::US->UC.StreamVideos = true;
    App::CSI->OverrideWithDownLoadVidFile = false;
    auto cg = StartGame();
    EXPECT_FALSE(cg->DownLoadVidFiles);
    EXPECT_FALSE(cg->VF->VL);
    EXPECT_FALSE(cg->VF->DownLoadAssetFiles) << "a stream is always the plain video file";
    // The player is given the web address itself instead of a path in the cache.
    EXPECT_EQ(cg->VF->PlayFileName, VideoUrl());
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready);
    EXPECT_EQ(store->RequestCount(kVideoFile), 0);
    EXPECT_EQ(store->RequestCount(kLevelFile), 1);

    // After a failed stream the play scene falls back to a download.
    App::StreamFailed = true;
    // Decides again for the same game. StreamVideos is still true, so this shows that a failed
    // stream outranks the player's choice.
    cg->Reset();
    EXPECT_TRUE(cg->DownLoadVidFiles);
    ASSERT_TRUE(cg->VF->VL);
}

TEST_F(LevelLoadingTest, ProgressRisesToNinetyAndReady) {
    store->SetThrottle(4'000'000);  // about 0.6 s for the 2.3 MB clip: many frames see it
    auto cg = StartGame();
    // The first sample is taken before any frame has run.
    std::vector<int> seen{cg->Progress()};
    // Running frames on the virtual clock shows the values in between; a wait that holds frames
    // back while the worker is busy would miss them.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            seen.push_back(cg->Progress());
            // Checked on every frame and in both directions: no 90 before the data is ready, and
            // nothing else once it is.
            EXPECT_EQ(seen.back() == 90, cg->DataIsReady()) << "90 means ready";
            return cg->GetStatus() != enumLoadStatus::Loading;
        },
        100000));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready);
    // Equal neighbours pass, so progress may stand still but may not fall back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 10);
    EXPECT_EQ(seen.back(), 90);
    // While receiving: 10 for the level part (a fifth of its 50 until the level is read)
    // plus 0.7 of the download's percentage of the 5 MB guessed for quality 1 (at most 41 for
    // this clip); 80 once the bytes are handed to the cache; 90 when the file is on disk.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 20 && p < 50; }));
    // There are no steps between 80 and 90, as handing over the bytes and finishing the file are
    // single events.
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](int p) { return p > 80 && p < 90; }));
}

TEST_F(LevelLoadingTest, TheDownloadNeverShows100BeforeTheCacheHasTheBytes) {
    // Larger than the 5 MB guessed for quality 1: receiving stops at 99.
    WriteAll(webRoot / kVideoFile, Pattern(6'000'000));
    // 6,000,000 bytes at 30,000,000 a second take 0.2 seconds, long enough for frames to see the
    // download in progress.
    store->SetThrottle(30'000'000);
    auto cg = StartGame();
    // Has to reach exactly 99: less would mean that the cap was never tested, more that it failed.
    int highestWhileReceiving = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            auto& vl = *cg->VF->VL;
            // The index entry marks the moment the cache takes over the bytes. Until then the
            // percentage stays below 100, from then on it is 100.
            if (!VidDownLoadManager::InList(kVideoName))
                highestWhileReceiving = std::max(highestWhileReceiving, vl.Progress());
            else
                EXPECT_EQ(vl.Progress(), 100);
            return vl.Status != enumLoadStatus::Loading;
        },
        100000));
    EXPECT_EQ(cg->VF->VL->Status, enumLoadStatus::Ready);
    EXPECT_EQ(highestWhileReceiving, 99);
}

// One way for a video download to fail and what must be left afterwards.
struct DownloadFailure {
    const char* what;
    std::function<void(LevelLoadingTest&, engine::testing::LocalWebStore&)> setup;
    GMGameError code;
    // Empty where the wording is not fixed; the test then checks only how the text ends and that
    // something stands before it.
    std::string message;  // before " -- " and the address
    // Whether an entry named FailedDownload is expected in the cache folder afterwards.
    bool failedDownloadKept;
    bool serverHangs = false;  // then the game's time-out ends it, on the virtual clock
};

class DownloadFailureTest : public LevelLoadingTest,
                            public ::testing::WithParamInterface<DownloadFailure> {};

TEST_P(DownloadFailureTest, GivesItsStatusAndTextAndLeavesNothingBehind) {
    const auto& c = GetParam();
    // Has to come before StartGame, because it changes the served file, the store's switches or
    // the time-out that the download will meet.
    c.setup(*this, *store);
    auto cg = StartGame();
    // Only the hanging case runs on game time; its bound of 200 lies well above the 120-second
    // time-out.
    ASSERT_TRUE(c.serverHangs ? SettledByTheGameClock(cg, 200) : Settled(cg));
    auto& vl = *cg->VF->VL;
    EXPECT_EQ(vl.Status, enumLoadStatus::Failed);
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed);
    EXPECT_EQ(vl.VidDownLoadError, c.code);
    if (c.message.empty()) {
        // An error after enough bytes: the request's own text, then " Unknown".
        EXPECT_TRUE(vl.ErrMessage.ends_with(" Unknown -- " + VideoUrl())) << vl.ErrMessage;
        // Together with the check above this demands some text in front of " Unknown".
        EXPECT_FALSE(vl.ErrMessage.starts_with(" Unknown")) << vl.ErrMessage;
    } else {
        EXPECT_EQ(vl.ErrMessage, c.message + " -- " + VideoUrl());
    }
    // The level part loaded well and adds no text, so only the line break follows the video's
    // message.
    EXPECT_EQ(cg->GetErrorMessage(), vl.ErrMessage + "\n");
    // 90 would mean ready, which a game with a failed video must never claim.
    EXPECT_LT(cg->Progress(), 90);
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_FALSE(fs::exists(Cached())) << "no half file";
    EXPECT_FALSE(fs::exists(CacheDir() / (std::string(kVideoName) + ".part")));
    EXPECT_FALSE(VidDownLoadManager::InList(kVideoName)) << "no index entry";
    // The index may never have been written in this test, and reading it back needs a file.
    if (fs::exists(IndexFile()))
        EXPECT_TRUE(IndexNamesOnDisk().empty());
    EXPECT_EQ(fs::exists(CacheDir() / "FailedDownload"), c.failedDownloadKept);
    store->ResetSwitches();
}

// The two cases that report VidFileNotFound keep FailedDownload; the dropped connection and the
// time-out do not. 29,999 bytes is one below the smallest size that is accepted.
INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadFailureTest,
    ::testing::Values(
        DownloadFailure{"not found", [](auto&, auto& s) { s.SetStatus(404, kVideoFile); },
                        GMGameError::VidFileNotFound, "HTTP 404 Not Found", true},
        DownloadFailure{"dropped connection", [](auto&, auto& s) { s.SetDropHalfway(true); },
                        GMGameError::UnknownError, "", false},
        DownloadFailure{"shorter than 30,000 bytes",
                        [](auto& t, auto&) { WriteAll(t.webRoot / kVideoFile, Pattern(29'999)); },
                        GMGameError::VidFileNotFound, "Video Size Fail", true},
        DownloadFailure{"the 120 s time-out",
                        [](auto&, auto& s) {
                            // Puts the real limit back in place of the fixture's 100000, for this
                            // case alone.
                            App::CSI->VidDownloadTimeOut = 120;
                            s.SetHang(true);
                        },
                        GMGameError::VidLoadTimedOut, "Video Down Load Timeout", false, true}),
    ::engine::testing::CaseName());

TEST_F(LevelLoadingTest, TheTimeOutEndsAfter120Seconds) {
    App::CSI->VidDownloadTimeOut = 120;
    store->SetHang(true);
    const double start = engine::Time::realtimeSinceStartup();
    auto cg = StartGame();
    // Watches the video alone, so the time measured is that of its own time-out and not of the
    // level part.
    ASSERT_TRUE(h.RunUntil([&] { return cg->VF->VL->Status == enumLoadStatus::Failed; }, 130));
    const double took = engine::Time::realtimeSinceStartup() - start;
    EXPECT_GE(took, 120.0);
    // The slack of 0.3 allows for the frames around the limit.
    EXPECT_LT(took, 120.3);
    store->SetHang(false);
}

TEST_F(LevelLoadingTest, ExactlyVidSizeFailBytesIsASuccess) {
    // The other side of the 29,999-byte case: the bound itself passes. These bytes are no video,
    // so a download is judged by its size and not by its content.
    WriteAll(webRoot / kVideoFile, Pattern(30'000));
    auto cg = StartGame();
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Ready) << cg->GetErrorMessage();
    EXPECT_EQ(fs::file_size(Cached()), 30'000u);
}

TEST_F(LevelLoadingTest, ACancelledDownloadFailsWithoutTextAndLeavesNothing) {
    // The 2.3 MB clip would take about 11 seconds at this rate, so the cancel falls well inside
    // the transfer.
    store->SetThrottle(200'000);
    auto cg = StartGame();
    // Waits for the first progress, so that a running transfer is cancelled and not one that has
    // yet to begin.
    ASSERT_TRUE(h.RunUntil([&] { return cg->VF->VL->iProgress > 0; }, 100000));
    cg->CancelDownload();
    // The cancel takes effect on a later frame, not inside the call.
    ASSERT_TRUE(h.RunUntil([&] { return cg->VF->VL->Status == enumLoadStatus::Failed; }, 5));
    // A cancel gives Failed with no text and NoError, so the status is the only sign of it; code
    // that looks at the error alone would take it for a success.
    EXPECT_EQ(cg->VF->VL->ErrMessage, "");
    EXPECT_EQ(cg->VF->VL->VidDownLoadError, GMGameError::NoError);
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed);
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_FALSE(fs::exists(Cached()));
    EXPECT_FALSE(VidDownLoadManager::InList(kVideoName));
    EXPECT_FALSE(fs::exists(CacheDir() / "FailedDownload"));
}

// The player's clear-cache button, or the whole folder cleared at exit, while a video
// downloads: the download's temporary file is spared and the video arrives whole.
TEST_F(LevelLoadingTest, ClearingTheCacheDuringADownloadSparesTheFileBeingWritten) {
    // Both ways of clearing have to respect a download in progress, so they run through the same
    // steps.
    const std::pair<const char*, void (*)()> clears[] = {
        {"the clear-cache button", &VidDownLoadManager::ClearCacheOfVids},
        {"the whole folder", &VidDownLoadManager::ClearLocalVidDir},
    };
    for (const auto& [what, clear] : clears) {
        // Without this the second case would find the first one's video in the cache and start no
        // download.
        VidDownLoadManager::ClearLocalVidDir();  // nothing cached from the last case
        ASSERT_TRUE(SaveQueueIdle());
        store->SetThrottle(4'000'000);
        auto cg = StartGame();
        ASSERT_TRUE(cg->VF->VL) << what;
        ASSERT_TRUE(h.RunUntil([&] { return cg->VF->VL->iProgress > 0; }, 100000)) << what;
        // Makes sure the clearing happens during the download; after its end the test would prove
        // nothing.
        ASSERT_EQ(cg->VF->VL->Status, enumLoadStatus::Loading) << what;
        clear();
        ASSERT_TRUE(Settled(cg)) << what;
        EXPECT_EQ(cg->VF->VL->Status, enumLoadStatus::Ready)
            << what << ": " << cg->GetErrorMessage();
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of video.
        EXPECT_TRUE(ReadAll(Cached()) == ReadAll(levelClip)) << what << ": not the whole video";
        // The entry is added when the download ends, after the clearing, and so must be present.
        EXPECT_TRUE(VidDownLoadManager::InList(kVideoName)) << what;
    }
}

// The sign-in's import and the local database replace the settings while a video may be
// downloading: the download must not read the old ones after they are freed (ASan sees it).
TEST_F(LevelLoadingTest, SettingsReplacedDuringADownloadAreNotReadAfterTheyAreGone) {
    store->SetThrottle(4'000'000);
    auto cg = StartGame();
    ASSERT_TRUE(h.RunUntil([&] { return cg->VF->VL->iProgress > 0; }, 100000));
    // The copy carries the same values, the long time-out included, so only the lifetime of the
    // old object is being tested.
    App::CSI = std::make_shared<CurrentSettings>(*App::CSI);  // the old ones go here
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->VF->VL->Status, enumLoadStatus::Ready) << cg->GetErrorMessage();
}

TEST_F(LevelLoadingTest, AFailedWriteIsAFailedDownload) {
    // A folder with something in it stands where the video file should go, and a file cannot
    // replace it.
    fs::create_directories(Cached() / "in-the-way");
    auto cg = StartGame();
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed);
    EXPECT_EQ(cg->VF->VL->VidDownLoadError, GMGameError::UnknownError);
    // The transfer itself went well; the failure to save is reported through the download's own
    // status and text.
    EXPECT_TRUE(cg->VF->VL->ErrMessage.starts_with("Video Save Failed: "))
        << cg->VF->VL->ErrMessage;
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_FALSE(VidDownLoadManager::InList(kVideoName));
}

TEST_F(LevelLoadingTest, ABrokenVideoDownloadsButFailsToPrepare) {
    fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "broken.mp4", webRoot / kVideoFile,
                  fs::copy_options::overwrite_existing);
    auto cg = StartGame();
    ASSERT_TRUE(Settled(cg));
    // A download checks that the bytes arrive and are enough of them, not that they can be played.
    ASSERT_EQ(cg->GetStatus(), enumLoadStatus::Ready) << "the bytes arrived whole";
    // The play scene's prepare is where a broken video shows.
    engine::VideoPlayer player;
    // Preparing is all that is tested, so no frames need to be decoded.
    player.SetDecodeFrames(false);
    std::string error;
    player.errorReceived.Add([&](engine::VideoPlayer&, const std::string& e) { error = e; });
    player.SetUrl(cg->VF->PlayFileName);
    player.Prepare();
    // Either outcome ends the wait, so a file that wrongly prepared would fail at once instead of
    // running to the bound of 60.
    ASSERT_TRUE(h.RunUntil([&] { return !error.empty() || player.IsPrepared(); }, 60));
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(error.empty());
}

TEST_F(LevelLoadingTest, LevelFileErrors) {
    struct Case {
        const char* what;
        std::function<void(LevelLoadingTest&)> setup;
        std::string code;
        // Empty for failures whose text appears only in FailureCause, such as the missing file.
        std::string message;  // the level part's text
        // 0 where the load is refused before anything is sent.
        int levelRequests;
        std::string cause;  // part of what the play scene's dialog names
    };
    const Case cases[] = {
        {"unreadable JSON",
         [](auto& t) { WriteAll(t.webRoot / kLevelFile, "{\"TrackObjs\": [ broken"); }, kCode,
         "Could not read level instructions.", 1, std::string(kLevelFile) + " cannot be read: "},
        {"a level file that is not there", [](auto& t) { t.store->SetStatus(404, kLevelFile); },
         kCode, "", 1, std::string(kLevelFile) + ": "},
        {"the level source DB",
         [](auto&) { App::CSI->DefaultLevelLoadSource = enumLoadSource::DB; }, kCode,
         "Could not load level instructions: the level source DB has no loader.", 0,
         "the level source DB has no loader"},
        {"a level code that leaves its folder", [](auto&) {}, "../BOXES-1",
         "Level name refused: ../BOXES-1", 0, "Level name refused"},
        {"a level file over the size bound", [](auto&) { App::CSI->MaxContentFileKB = 1; }, kCode,
         "", 1, "more than the 1 KiB allowed (MaxContentFileKB)"},
    };
    for (const auto& c : cases) {
        // New settings for each case, so the DB source or the 1 KB bound of one does not reach the
        // next. The fixture's own two settings have to be made again with them.
        App::CSI = std::make_shared<CurrentSettings>();
        App::CSI->OverrideWithDownLoadVidFile = true;
        App::CSI->VidDownloadTimeOut = 100000;
        store->ResetSwitches();
        // Puts back the level file that the unreadable JSON case overwrites.
        WriteAll(webRoot / kLevelFile, levelJson);
        // The checks use the difference from here, so requests from earlier cases do not matter.
        const int before = store->RequestCount(kLevelFile);
        // Comes after the resets above, which would otherwise undo it.
        c.setup(*this);
        UseWeb();
        App::US->UC.StreamVideos = true;  // no video download: only the level part can fail
        auto cg = StartGame(c.code);
        ASSERT_TRUE(h.RunUntilWorkDone([&] { return cg->GetStatus() != enumLoadStatus::Loading; }))
            << c.what;
        // Unreadable JSON arrives without trouble, so the status is Ready until the text is
        // parsed. GetLevel does that and turns the status to Failed.
        if (cg->GetStatus() == enumLoadStatus::Ready)
            cg->LL->GetLevel();  // as the play scene does, then it asks again
        EXPECT_EQ(cg->LL->GetLevel(), nullptr) << c.what << ": no half-read level";
        EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed) << c.what;
        EXPECT_EQ(cg->LL->ErrMessage, c.message) << c.what;
        EXPECT_EQ(store->RequestCount(kLevelFile) - before, c.levelRequests) << c.what;
        EXPECT_NE(cg->LL->FailureCause().find(c.cause), std::string::npos)
            << c.what << ": " << cg->LL->FailureCause();
        // A message of the video part stands first, with a line break between the two.
        EXPECT_EQ(cg->GetErrorMessage(),
                  cg->VF->ErrMessage.empty() ? c.message : cg->VF->ErrMessage + "\n" + c.message)
            << c.what;
    }
}

// Without a folder for the level (no menu system) nothing is read from the file-system root.
TEST_F(LevelLoadingTest, NoLevelFolderFailsInsteadOfReadingTheRoot) {
    // The root folder comes from the menu system, so without it neither part has a place to load
    // from.
    App::MS.reset();
    auto cg = StartGame();
    ASSERT_TRUE(Settled(cg));
    EXPECT_EQ(cg->GetStatus(), enumLoadStatus::Failed);
    // Each part refuses by itself and names the code it was asked for.
    EXPECT_EQ(cg->LL->ErrMessage, "Level folder refused or unknown for " + std::string(kCode));
    EXPECT_EQ(cg->VF->ErrMessage, "Video folder refused or unknown for " + std::string(kCode));
    EXPECT_FALSE(cg->VF->VL);
}

TEST_F(LevelLoadingTest, TheMenuMaximumScoreRaisesTheLevelsMinSuccessScore) {
    UseLocal();
    // The menu's score is taken over only if the setting is on and the score fits the fixture's
    // three tracks: 2 and 3 are kept, 4 is too high and gives 0, 0 stays 0, and with the setting
    // off 2 gives 0 as well.
    struct Case {
        int menuMaxScore;
        bool useMenuMinSuccessScore;
        int minSuccessScore;
    };
    // The fixture level lists numtracks 3.
    const Case cases[] = {{2, true, 2}, {3, true, 3}, {4, true, 0}, {0, true, 0}, {2, false, 0}};
    for (const auto& c : cases) {
        App::CSI->UseMenuMinSuccessScore = c.useMenuMinSuccessScore;
        // A new game for each case, as the score goes in through the constructor.
        auto cg = StartGame(kCode, 1, c.menuMaxScore);
        auto level = cg->LL->GetLevel();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->MinSuccessScore, c.minSuccessScore) << c.menuMaxScore;
    }
}

TEST_F(LevelLoadingTest, TheDownloadOrStreamDecision) {
    using P = engine::RuntimePlatform;
    using V = enumVidConnectType;
    // The inputs of the decision, then its results. The rows fill these fields by position, so
    // changing their order changes what the rows mean.
    struct Case {
        const char* what;
        P platform;
        V override = V::Default;
        bool streamFailed = false, streamTested = false, testStreamInit = false;
        bool userStreams = false, streamOption = true;
        bool download;
        bool testStream = false;
    };
    // The rows show which rule wins. An override beats a failed stream, and a failed stream beats
    // the player's choice. Where the option is not offered the player's choice has no effect:
    // Android downloads although the player streams, and the iPhone streams although the player
    // does not. The stream test turns a download into a stream once, on a desktop, and not on
    // Android.
    const Case cases[] = {
        {"desktop default", P::LinuxPlayer, V::Default, false, false, false, false, true, true},
        {"the player streams", P::LinuxPlayer, V::Default, false, false, false, true, true, false},
        {"Online override on Android after a failed stream", P::Android, V::Online, true, false,
         false, false, true, false},
        {"Download override on the web player", P::WebGLPlayer, V::Download, false, false, false,
         true, true, true},
        {"the web player streams", P::WebGLPlayer, V::Default, false, false, false, false, true,
         false},
        {"the Windows player streams", P::WindowsPlayer, V::Default, false, false, false, false,
         true, false},
        {"a failed stream downloads whatever the player chose", P::Android, V::Default, true, false,
         false, true, true, true},
        {"a failed stream on iPhone too", P::IPhonePlayer, V::Default, true, false, false, true,
         true, true},
        {"Android without the option: its setting", P::Android, V::Default, false, false, false,
         true, false, true},
        {"iPhone without the option: its setting", P::IPhonePlayer, V::Default, false, false, false,
         false, false, false},
        {"the one stream test", P::LinuxPlayer, V::Default, false, false, true, false, true, false,
         true},
        {"no stream test once tested", P::LinuxPlayer, V::Default, false, true, true, false, true,
         true},
        {"never a stream test on Android", P::Android, V::Default, false, false, true, false, true,
         true},
        {"no stream test when streaming anyway", P::OSXPlayer, V::Default, false, false, true, true,
         true, false},
    };
    auto& info = engine::Device::mutableInfo();
    // The device information is shared by the whole process. The loop uses only EXPECT, which does
    // not leave the test early, so the restore after it is reached.
    const P saved = info.platform;
    for (const auto& c : cases) {
        // Every input is set on each pass, so no row inherits a value from the one before.
        info.platform = c.platform;
        App::OverrideVidConnectType = c.override;
        App::StreamFailed = c.streamFailed;
        App::StreamTested = c.streamTested;
        App::CSI->TestStreamInit = c.testStreamInit;
        App::CSI->StreamTogOptions.AllowOption = c.streamOption;
        App::US->UC.StreamVideos = c.userStreams;
        // Constructing the game is enough, as the decision is made there; no transfer is started.
        auto cg = NewGame();
        EXPECT_EQ(cg->DownLoadVidFiles, c.download) << c.what;
        EXPECT_EQ(cg->TestVidStream, c.testStream) << c.what;
        // Nothing is cached in this test, so a VL exists exactly when the video is to be
        // downloaded.
        EXPECT_EQ(static_cast<bool>(cg->VF->VL), c.download) << c.what;
    }
    info.platform = saved;
    App::OverrideVidConnectType = V::Default;
}

TEST_F(LevelLoadingTest, PlaySettingsDefaultToTheSettingsOnes) {
    App::CSI->DefaultPlaySettings.TapPenCount = 9;
    // NewGame passes no play settings, so the game takes those from the current settings.
    EXPECT_EQ(NewGame()->PS.TapPenCount, 9);
    PlaySettings own;
    own.TapPenCount = 2;
    // Settings passed in win over the default of 9 set above.
    CurrentGame cg(kCode, 1, enumLoadSource::Local, 1, own, false, false, 0, 0);
    EXPECT_EQ(cg.PS.TapPenCount, 2);
}

TEST_F(LevelLoadingTest, KindsWithoutPartsAreReadyAtOnce) {
    for (auto type : {CurrentGame::CGLoadType::MZCam, CurrentGame::CGLoadType::AddMZVidYT}) {
        CurrentGame cg(type);
        EXPECT_EQ(cg.Type, type);
        EXPECT_EQ(cg.GetStatus(), enumLoadStatus::Ready);
        EXPECT_TRUE(cg.DataIsReady());
        EXPECT_TRUE(cg.FastFade());
        EXPECT_EQ(cg.Progress(), 90);
        // With no parts there is nothing to cancel, and the call must leave no error text behind.
        cg.CancelDownload();
        EXPECT_EQ(cg.GetErrorMessage(), "");
    }
    // A built-in level of the video-grid game loads no level file.
    CurrentGame mz("MOSZEL-1", 1, enumLoadSource::Web, 1, std::nullopt, true, false, 0, 0);
    EXPECT_FALSE(mz.DownLoadAssetFiles);
    // No file loader is made, and the level part still counts as Ready, so the game does not wait
    // for a file.
    EXPECT_FALSE(mz.LL->FL);
    EXPECT_EQ(mz.LL->GetStatus(), enumLoadStatus::Ready);
}

TEST(VidFileNames, FixFileNameAndTheSizeGuesses) {
    // Blanks become %20, backslashes become slashes and a run of slashes shrinks to one. That
    // includes the two after http:, so a full address comes out changed.
    const std::pair<const char*, const char*> fixes[] = {
        {"a b\\c//d", "a%20b/c/d"},
        {"http://host/x y.mp4", "http:/host/x%20y.mp4"},
        {"a///b", "a/b"},
    };
    for (auto [in, out] : fixes)
        EXPECT_EQ(VidFile::FixFileName(in), out) << in;
    // Quality code and guessed megabytes. The guess is what download percentages are measured
    // against: the progress tests above work with the 5 of code 1.
    const std::pair<int, int> sizes[] = {{1, 5},   {3, 7},    {5, 11},  {7, 20},
                                         {9, 80},  {11, 10},  {13, 12}, {15, 20},
                                         {17, 40}, {19, 100}, {21, 20}, {0, 20}};
    for (auto [code, mb] : sizes)
        EXPECT_EQ(VidLoad::GuessFileSize(code), mb) << code;
}

TEST_F(LevelLoadingTest, NamesOfTheVideoAndItsAsset) {
    App::CSI->OverrideWithDownLoadVidFile = false;
    App::CSI->MovieQualIndexOffSet = 10;
    auto cg = NewGame(kCode, 7);
    // The offset is added to the quality asked for: 7 + 10 = 17, and the file names carry the 17.
    EXPECT_EQ(cg->VF->Moviequality, 17);
    EXPECT_EQ(cg->VF->VidFileName(), "BOXES-1-17-1.mp4");
    // The asset's name is the video's with an A in front and no extension. FileName returns this
    // one because packaged assets are in use here.
    EXPECT_EQ(cg->VF->AssetFileName(), "ABOXES-1-17-1");
    EXPECT_EQ(cg->VF->FileName(), "ABOXES-1-17-1");
    EXPECT_EQ(cg->VF->PlayFileName, (CacheDir() / "ABOXES-1-17-1").string());
    EXPECT_EQ(cg->VF->VL->SourceFullFileName(), store->Url("BOXES/BOXES-1/ABOXES-1-17-1"));
    // 17 - 10 = 7, which stands for 20 MB in the table above; taking 17 as it is would give 40.
    EXPECT_EQ(cg->VF->VL->GuessFileSize(""), 20) << "quality 7 once the offset is taken off";
}

}  // namespace
