/*
 * Opens zip bundles from a file or from bytes in memory and checks what they hand out: raw
 * entries, textures, and clips extracted to real files that a video player can open. Each test
 * gets its own cache folder, set as the engine's cache directory before any bundle is opened, and
 * extracted clips land there. The later tests cover the error texts and the lifetime rules:
 * unloading or destroying a bundle deletes its own extracted files and leaves those of other
 * bundles alone.
 */
#include "engine/bundles/asset_bundle.h"

#include "engine/core/paths.h"
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = ZARVO_GENERATED_FIXTURES_DIR;

// The stream iterators copy each byte unchanged in binary mode; a file that cannot be opened gives
// an empty vector.
std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AssetBundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cache =
            fs::temp_directory_path() /
            ("bundle-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's name is part of the path, so tests of this class that run at the same time do
        // not delete each other's folder in TearDown.
        fs::create_directories(cache);
        engine::Paths::SetCacheDir(cache);
    }
    void TearDown() override {
        engine::Paths::SetCacheDir({});
        fs::remove_all(cache);
    }
    fs::path cache;
};

TEST_F(AssetBundleTest, ListsReadsAndHandsOutAPictureAndAPlayableVideo) {
    std::string error;
    auto bundle = engine::AssetBundle::OpenFile(kFixtures / "level_bundle.zip", &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->name(), "level_bundle.zip");
    EXPECT_TRUE(bundle->Contains("BOXES-1-1-1.mp4"));
    EXPECT_TRUE(bundle->Contains("Hint-1.png"));
    EXPECT_EQ(bundle->EntryNames().size(), 2u);

    auto png = bundle->ReadEntry("Hint-1.png", &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(*png, ReadAll(kFixtures / "hint_test.png"));
    auto texture = bundle->LoadTexture("Hint-1.png", &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 64);
    // The second load must return the very same texture object, not an equal copy.
    EXPECT_EQ(bundle->LoadTexture("Hint-1.png"), texture);

    auto clip = bundle->ExtractToFile("BOXES-1-1-1.mp4", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->string().starts_with(cache.string()));
    engine::VideoPlayer player;
    // Only the clip's length is of interest here, so no pictures are decoded.
    player.SetDecodeFrames(false);
    player.SetUrl(clip->string());
    player.Prepare();
    player.Tick(0.04);
    ASSERT_TRUE(player.IsPrepared()) << player.ErrorText();
    // The bundled clip is the six-second fixture at 25 frames a second: 6 * 25 = 150.
    EXPECT_EQ(player.FrameCount(), 150);
}

TEST_F(AssetBundleTest, OpensFromDownloadedBytes) {
    std::string error;
    auto bundle = engine::AssetBundle::OpenBytes(ReadAll(kFixtures / "level_bundle.zip"), &error);
    ASSERT_NE(bundle, nullptr) << error;
    // Bytes carry no file name, so the bundle's name stays empty.
    EXPECT_EQ(bundle->name(), "");
    auto clip = bundle->ExtractToFile("BOXES-1-1-1.mp4", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(ReadAll(*clip), ReadAll(kFixtures / "level_1920x540_25fps_6s.mp4"));
}

TEST_F(AssetBundleTest, BadBundlesAndMissingEntriesAreClearErrors) {
    struct Case {
        const char* what;
        fs::path file;
    };
    for (const Case& c : {Case{"missing", kFixtures / "no_such_bundle.zip"},
                          Case{"not a zip", kFixtures / "not_a_bundle.zip"},
                          Case{"a video", kFixtures / "level_1920x540_25fps_6s.mp4"}}) {
        std::string error;
        EXPECT_EQ(engine::AssetBundle::OpenFile(c.file, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.file.filename().string()), std::string::npos) << c.what << error;
        // Cleared so that the check after OpenBytes cannot pass on the text left by OpenFile.
        error.clear();
        EXPECT_EQ(engine::AssetBundle::OpenBytes(ReadAll(c.file), &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    auto bundle = engine::AssetBundle::OpenFile(kFixtures / "level_bundle.zip");
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(bundle->ExtractToFile("Clip.mp4", &error));
    EXPECT_NE(error.find("Clip.mp4"), std::string::npos);
    // This entry exists, so the refusal is about its kind and not about a missing name.
    EXPECT_EQ(bundle->LoadTexture("BOXES-1-1-1.mp4", &error), nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos);
}

TEST_F(AssetBundleTest, UnloadingOneBundleLeavesAnotherWhole) {
    auto video = engine::AssetBundle::OpenFile(kFixtures / "level_bundle.zip");
    auto hints = engine::AssetBundle::OpenFile(kFixtures / "level_bundle.zip");
    ASSERT_TRUE(video && hints);
    auto clip = video->ExtractToFile("BOXES-1-1-1.mp4");
    auto otherClip = hints->ExtractToFile("BOXES-1-1-1.mp4");
    auto picture = hints->LoadTexture("Hint-1.png");
    ASSERT_TRUE(clip && otherClip && picture);
    // Both bundles come from the same zip and extract the same entry, yet the paths must differ,
    // or unloading one would delete the other's clip.
    EXPECT_NE(*clip, *otherClip);

    hints->Unload();
    EXPECT_FALSE(hints->IsLoaded());
    EXPECT_FALSE(fs::exists(*otherClip));
    EXPECT_FALSE(hints->ReadEntry("Hint-1.png"));
    EXPECT_EQ(picture->width(), 64);  // a texture handed out stays with its holder
    EXPECT_TRUE(fs::exists(*clip));
    EXPECT_TRUE(video->ReadEntry("Hint-1.png"));

    // Destroying a bundle cleans up its extracted files just as Unload does.
    video.reset();
    EXPECT_FALSE(fs::exists(*clip));
}

}  // namespace
