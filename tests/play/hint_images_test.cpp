// layers: also data (the hint bundles come through the real download queues)
// The hint pictures of a scene: the hint bundle from the web store and then from the
// download cache, what is cached and what is not, bad bundles, failures and retries, another
// scene's bundle, refused scene codes and the independence from the video bundle.
#include "play/hint_image_manager.h"

#include "core/zrf/zrf_file_names.h"
#include "data/content/fileloader_queue.h"
#include "data/content/simple_file_downloader.h"
#include "engine/bundles/asset_bundle.h"
#include "play/level_hints.h"
#include "tests/play/hint_bundle_fixture.h"
#include "tests/play/play_scene_test_env.h"
#include "tests/play/play_test_level.h"

#include <algorithm>

namespace {

using namespace playscene;
using hintfixture::Entries;

// A level of the scene with trackers 1..n after the scene-motion tracker.
levelobj SceneLevel(const std::string& scene, int n) {
    std::vector<trackerobj> ts;
    for (int i = 1; i <= n; ++i)
        ts.push_back(playtest::Still(i, 100, 100, 50));
    levelobj level = playtest::HLevel(50, ts);
    level.scenecode = scene;
    level.levelcode = scene + "-1";
    // Counts only the trackers that can be found, not the scene-motion tracker at index 0.
    level.numtracks = n;
    // Set by hand, because ProcessJSONLevel is not called on these levels.
    level.trackers = level.TrackObjs;
    return level;
}

// Runs a HintImageManager against a web store and the download cache. A test publishes a zip under
// the web root, calls Setup with a level and a bundle version, runs frames until the load settles,
// and then looks at the pictures, the hint order, the number of store requests and the cache.
// Setup's third argument asks for a fresh load and its fourth allows the bundle to be stored in
// the cache.
class HintImagesTest : public PlaySceneTest {
  protected:
    HintImagesTest() {
        h.LoadScene(kMenuScene);  // any scene: the queues live on objects of the current one
        him = engine::Object::Create("Hints")->AddComponent<HintImageManager>();
    }
    // The two queues are class-wide, so they are dropped here, before the base class and the scene
    // harness they live in are destroyed; the next test then starts with new ones.
    ~HintImagesTest() override {
        SimpleFileDownloader::_Instance.reset();
        FileloaderQueue::_Instance.reset();
    }

    // Every byte of the picture has the given grey value, so a test can tell pictures apart by one
    // pixel. The value must fit in a byte.
    std::string Png(int grey = 100) {
        return hintfixture::Png(h.dataDir() / "scratch" / (std::to_string(grey) + ".png"), 4, 3,
                                static_cast<std::uint8_t>(grey));
    }
    // The order is pasted in as it stands, so a test can also name trackers that do not exist,
    // such as "77,-4,2".
    static std::string Order(const std::string& scene, const std::string& order) {
        return "{\"SceneCode\":\"" + scene + "\",\"HintOrder\":[" + order + "]}";
    }
    // A good bundle of the scene: pictures 1..n and the order 1..n.
    Entries Good(const std::string& scene, int n) {
        Entries e;
        std::string order;
        for (int i = 1; i <= n; ++i) {
            // Picture i gets grey 10 * i, which stays within a byte up to 25 pictures.
            e.push_back({HintImageManager::HintImage(i), Png(10 * i)});
            order += (i > 1 ? "," : "") + std::to_string(i);
        }
        e.push_back({HintsInfo::FileName(scene), Order(scene, order)});
        return e;
    }
    // The version is part of the name, so each version of a bundle is a separate file in the store
    // and a separate entry in the cache.
    static std::string FileName(const std::string& scene, int version) {
        return ZRF::X::HintsFileName(scene, version);
    }
    fs::path WebFile(const std::string& scene, int version) {
        return webRoot / scene / FileName(scene, version);
    }
    // Replaces a bundle already published under the same scene and version.
    void Publish(const std::string& scene, int version, const Entries& entries) {
        hintfixture::WriteZip(WebFile(scene, version), entries);
    }
    // The same place as WebFile, but relative to the web root, which is how the store counts its
    // requests.
    std::string WebPath(const std::string& scene, int version) {
        return scene + "/" + FileName(scene, version);
    }
    // Runs until the load ends either way.
    bool Settled(HintImageManager* m = nullptr) {
        // Without an argument this waits for the fixture's own manager.
        m = m ? m : him;
        // True says only that the load has ended; the caller still has to check whether it
        // succeeded or failed.
        return h.RunUntilWorkDone([m] { return m->ImagesReady() || m->LoadFailed(); });
    }
    // Needs both the cache's entry and the file on disk, as the entry can be there before the
    // file.
    bool Cached(const std::string& scene, int version) {
        return VidDownLoadManager::VideoCached(FileName(scene, version), 0, false) &&
               fs::exists(VidDownLoadManager::GetFullName(FileName(scene, version)));
    }
    // The cache writes are queued; the entry is listed at once and the file follows.
    bool CacheFileWritten(const std::string& scene, int version) {
        return h.RunUntilWorkDone(
            [&] { return fs::exists(VidDownLoadManager::GetFullName(FileName(scene, version))); });
    }

    HintImageManager* him = nullptr;
};

TEST_F(HintImagesTest, DownloadedOnceThenReadFromTheCache) {
    Publish("SC", 3, Good("SC", 4));
    levelobj level = SceneLevel("SC", 4);
    him->Setup(level, 3, false, true);
    EXPECT_FALSE(him->ImagesReady());  // the bundle itself is awaited
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(him->ImagesReady()) << him->LoadError;
    for (int id = 1; id <= 4; ++id) {
        EXPECT_TRUE(him->HintImageAvailable(id)) << id;
        ASSERT_NE(him->ReturnHintImage(id), nullptr);
        // The test pictures are 4 x 3, so a width of 4 shows that the PNG was really decoded.
        EXPECT_EQ(him->ReturnHintImage(id)->width(), 4);
    }
    EXPECT_FALSE(him->HintImageAvailable(0));  // no picture for the scene-motion tracker
    ASSERT_NE(him->CurrHintsInfo(), nullptr);
    EXPECT_EQ(him->CurrHintsInfo()->HintOrder, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(store->RequestCount(WebPath("SC", 3)), 1);
    // The second manager can read the cache only once the queued write has reached the disk.
    ASSERT_TRUE(CacheFileWritten("SC", 3));
    EXPECT_TRUE(Cached("SC", 3));

    // A later play scene's manager reads the cached file; the web store is not asked again.
    auto* again = engine::Object::Create("Hints 2")->AddComponent<HintImageManager>();
    again->Setup(level, 3, false, true);
    ASSERT_TRUE(Settled(again));
    EXPECT_TRUE(again->ImagesReady()) << again->LoadError;
    EXPECT_TRUE(again->HintImageAvailable(4));
    // Still the single request made by the first manager.
    EXPECT_EQ(store->RequestCount(WebPath("SC", 3)), 1);
}

TEST_F(HintImagesTest, AFreshLoadWithoutStoringLeavesTheCacheAlone) {
    Publish("SC", 1, Good("SC", 2));
    him->Setup(SceneLevel("SC", 2), 1, true, false);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(him->ImagesReady());
    // A cache write would be queued, so a few frames pass before its absence means anything.
    h.RunFrames(5);
    EXPECT_FALSE(VidDownLoadManager::VideoCached(FileName("SC", 1), 0, false));
}

TEST_F(HintImagesTest, BadBundlesAreReportedOrSkippedAndNeverCached) {
    const std::string png = Png();
    // Publishes a good bundle and reads its bytes back, as raw material for the truncated case.
    // Version 9 lies outside the versions used by the cases, which start at 21.
    const std::string good =
        hintfixture::ReadFile((Publish("SC", 9, Good("SC", 3)), WebFile("SC", 9)));
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> publish;
        bool ready;                 // the bundle opened
        std::vector<int> pictures;  // loaded picture ids
        std::vector<int> notAvailable;
        bool order;  // a hint order was read
    };
    const std::vector<Case> cases = {
        {"truncated",
         [&](const fs::path& f) { WriteAll(f, good.substr(0, good.size() / 2)); },
         false,
         {},
         {},
         false},
        {"an error page",
         [&](const fs::path& f) { WriteAll(f, "<html>Not here</html>"); },
         false,
         {},
         {},
         false},
        {"a missing and an undecodable picture",
         [&](const fs::path& f) {
             // Picture 2 is absent and picture 3 does not decode. Both end up as not available,
             // while the bundle still counts as ready and, having its order, is cached.
             hintfixture::WriteZip(f, {{"Hint-1.png", png},
                                       {"Hint-3.png", "not a picture"},
                                       {HintsInfo::FileName("SC"), Order("SC", "3,2,1")}});
         },
         true,
         {1},
         {2, 3},
         true},
        {"an order naming trackers that do not exist",
         [&](const fs::path& f) {
             // Order entries are not checked against the level at this stage, so the load
             // succeeds; the choice of the next hint is what skips them.
             hintfixture::WriteZip(f, {{"Hint-1.png", png},
                                       {"Hint-2.png", png},
                                       {"Hint-3.png", png},
                                       {HintsInfo::FileName("SC"), Order("SC", "77,-4,2")}});
         },
         true,
         {1, 2, 3},
         {},
         true},
        {"an entry whose name leaves its folder",
         [&](const fs::path& f) {
             // The climbing name must not pass for Hint-1.png, so picture 1 is reported as not
             // available.
             hintfixture::WriteZip(f, {{"../Hint-1.png", png},
                                       {"Hint-2.png", png},
                                       {"Hint-3.png", png},
                                       {HintsInfo::FileName("SC"), Order("SC", "1,2,3")}});
         },
         true,
         {2, 3},
         {1},
         true},
        {"no hint order",
         [&](const fs::path& f) {
             // The pictures can be used without an order, but CurrHintsInfo stays null and the
             // bundle is not kept in the cache.
             hintfixture::WriteZip(f,
                                   {{"Hint-1.png", png}, {"Hint-2.png", png}, {"Hint-3.png", png}});
         },
         true,
         {1, 2, 3},
         {},
         false},
        {"an unreadable hint order",
         [&](const fs::path& f) {
             // JSON that breaks off half-way is treated just like a missing order.
             hintfixture::WriteZip(f, {{"Hint-1.png", png},
                                       {"Hint-2.png", png},
                                       {"Hint-3.png", png},
                                       {HintsInfo::FileName("SC"), "{\"HintOrder\": [1,"}});
         },
         true,
         {1, 2, 3},
         {},
         false},
    };
    int version = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new version for each case, so that none can be served from what an earlier one left in
        // the cache.
        ++version;
        c.publish(WebFile("SC", version));
        // The reset is needed because the manager and the scene stay the same, and a plain Setup
        // would keep the loaded bundle. Storing is allowed, so a bundle missing from the cache was
        // turned down by its content.
        him->Setup(SceneLevel("SC", 3), version, true, true);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(him->ImagesReady(), c.ready) << him->LoadError;
        EXPECT_EQ(him->LoadFailed(), !c.ready);
        std::vector<int> loaded;
        for (const auto& [id, t] : him->LoadedImages)
            loaded.push_back(id);
        EXPECT_EQ(loaded, c.pictures);
        auto na = him->NotAvailable;
        // Pictures are noted as not available in no promised order.
        std::sort(na.begin(), na.end());
        EXPECT_EQ(na, c.notAvailable);
        EXPECT_EQ(him->CurrHintsInfo() != nullptr, c.order);
        // Only a bundle with its hint order is kept; the cache never holds the others.
        h.RunFrames(3);
        EXPECT_EQ(VidDownLoadManager::VideoCached(FileName("SC", version), 0, false),
                  c.ready && c.order);
    }
    // Nothing was written beside the cache folder by the climbing entry name.
    EXPECT_FALSE(
        fs::exists(fs::path(VidDownLoadManager::CacheDirectory()).parent_path() / "Hint-1.png"));
}

TEST_F(HintImagesTest, HintOrderEntriesOutsideTheLevelAreSkippedByTheChoice) {
    const std::string png = Png();
    Publish("SC", 2,
            {{"Hint-1.png", png},
             {"Hint-2.png", png},
             {HintsInfo::FileName("SC"), Order("SC", "77,-4,2,1")}});
    levelobj level = SceneLevel("SC", 2);
    him->Setup(level, 2, false, true);
    ASSERT_TRUE(Settled());
    // The hook is class-wide and refers to a local level, so it has to be cleared again before the
    // test returns.
    LevelHints::PlayLevel = [&level] { return &level; };
    LevelHints hints;
    hints.SetupGameHints();
    // Of the order 77, -4, 2, 1 the first two name no tracker of this two-tracker level, so 2 is
    // the first usable entry.
    EXPECT_EQ(hints.GetNextHint(him), 2);
    LevelHints::PlayLevel = nullptr;
}

TEST_F(HintImagesTest, AFailedLoadIsRetriedAtTheNextSetup) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    const std::vector<Case> cases = {
        {"404", [&] { store->SetStatus(404); }},
        {"dropped half-way", [&] { store->SetDropHalfway(true); }},
        {"the bundle not published yet", [] {}},
    };
    int version = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++version;
        // A new manager and a new version for each case keep the failures independent of each
        // other.
        him = engine::Object::Create(c.name)->AddComponent<HintImageManager>();
        levelobj level = SceneLevel("SC", 2);
        // In the last case the missing file is itself the failure, so nothing is published until
        // the retry.
        if (std::string(c.name) != "the bundle not published yet")
            Publish("SC", version, Good("SC", 2));
        // The store is broken before Setup, so that the very first request meets the fault.
        c.breakIt();
        him->Setup(level, version, false, true);
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(him->LoadFailed());
        EXPECT_FALSE(him->ImagesReady());
        h.RunFrames(3);
        // A failed download must leave no cache entry, or the retry would read that instead of
        // asking the store again.
        EXPECT_FALSE(VidDownLoadManager::VideoCached(FileName("SC", version), 0, false));

        store->ResetSwitches();
        // Only the last case really needs this; for the others it writes the same bundle again.
        Publish("SC", version, Good("SC", 2));
        him->Setup(level, version, false, true);  // no Reset: the failure is not kept for good
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(him->ImagesReady()) << him->LoadError;
    }
}

TEST_F(HintImagesTest, ASecondSetupKeepsTheSceneButLoadsAnotherScenesBundle) {
    Publish("SC", 1, Good("SC", 2));
    // Differs from the other scene's bundle on purpose: one picture instead of two, and grey 200
    // where that scene's picture 1 has grey 10.
    Publish("OT", 1, {{"Hint-1.png", Png(200)}, {HintsInfo::FileName("OT"), Order("OT", "1")}});
    him->Setup(SceneLevel("SC", 2), 1, false, true);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(him->HintImageAvailable(2));

    // Another level of the same scene keeps the loaded bundle.
    levelobj sameScene = SceneLevel("SC", 2);
    sameScene.levelcode = "SC-2";
    // Ready at once, without a frame being run, as the scene and the version are unchanged.
    him->Setup(sameScene, 1, false, true);
    EXPECT_TRUE(him->ImagesReady());
    EXPECT_EQ(store->RequestCount(WebPath("SC", 1)), 1);

    // A level of another scene gets that scene's pictures, not the earlier ones.
    him->Setup(SceneLevel("OT", 2), 1, false, true);
    // The earlier scene's pictures are gone as soon as Setup returns, not only when the new bundle
    // arrives.
    EXPECT_FALSE(him->ImagesReady());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(him->ImagesReady()) << him->LoadError;
    EXPECT_EQ(him->Scenecode, "OT");
    EXPECT_TRUE(him->HintImageAvailable(1));
    // The level has a tracker 2 but this bundle has no picture for it; an available one would be
    // left over from the first scene.
    EXPECT_FALSE(him->HintImageAvailable(2));
    EXPECT_EQ(him->ReturnHintImage(1)->pixels()[0], 200);
    ASSERT_NE(him->CurrHintsInfo(), nullptr);
    EXPECT_EQ(him->CurrHintsInfo()->SceneCode, "OT");
}

// The failure is set within Setup itself, with no frame run in between. The empty code is refused
// as well.
TEST_F(HintImagesTest, UnsafeSceneCodesAreRefusedBeforeAnyPath) {
    for (const std::string code : {"../SC", "a/b", "a\\b", "..", ""}) {
        SCOPED_TRACE(code);
        him->Setup(SceneLevel(code, 2), 1, true, true);
        EXPECT_TRUE(him->LoadFailed());
        EXPECT_FALSE(him->ImagesReady());
    }
    // Gives a request that had been queued after all the time to reach the store and be counted.
    h.RunFrames(5);
    EXPECT_EQ(store->TotalRequests(), 0);
}

TEST_F(HintImagesTest, LoadingHintsLeavesTheVideoBundleWhole) {
    // Opened directly and not through the manager, to stand for another bundle in use at the same
    // time.
    auto video = engine::AssetBundle::OpenFile(Generated("level_bundle.zip"));
    ASSERT_TRUE(video);
    Publish("SC", 1, Good("SC", 2));
    him->Setup(SceneLevel("SC", 2), 1, false, true);
    ASSERT_TRUE(Settled());
    him->Setup(SceneLevel("SC", 2), 1, true, true);  // a reset unloads only the hint bundle
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(video->IsLoaded());
    // Reading an entry shows that the archive still works, beyond what the loaded flag says.
    EXPECT_TRUE(video->ReadEntry(video->EntryNames().front()).has_value());
}

TEST_F(HintImagesTest, PicturesGoWithTheManager) {
    Publish("SC", 1, Good("SC", 2));
    him->Setup(SceneLevel("SC", 2), 1, false, true);
    ASSERT_TRUE(Settled());
    // A weak pointer, so that the test does not keep the picture alive itself.
    std::weak_ptr<engine::Texture> picture = him->ReturnHintImage(1);
    // Held by the test so that it can still be asked once the manager is gone. The manager
    // therefore has to unload the bundle, not merely let go of it.
    auto bundle = him->HintsAssetBundle;
    engine::Destroy(him->object());
    // The destruction takes effect while frames run, not inside the Destroy call.
    h.RunFrames(2);
    EXPECT_TRUE(picture.expired());
    EXPECT_FALSE(bundle->IsLoaded());
}

}  // namespace
