/*
 * Builds file names and takes codes, paths and web addresses apart through the helpers in ZRF::X,
 * and compares the text they return. The helpers read process-wide state, the settings in App::CSI
 * and the platform in engine::Device, so the fixture resets both before and after each test and a
 * test sets only what it depends on. Most tests run one table through two or three related
 * helpers; where the input is printed with a failure, it tells which row broke.
 */
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_paths.h"

#include "core/app/app.h"
#include "engine/core/device.h"

#include <gtest/gtest.h>

namespace {

class ZrfNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App::ResetClassState();
        engine::Device::Reset();
    }
    void TearDown() override {
        App::ResetClassState();
        engine::Device::Reset();
    }
    // Writes straight into the device record, where the value stands until the next call or
    // Device::Reset.
    static void SetPlatform(engine::RuntimePlatform p) {
        engine::Device::mutableInfo().platform = p;
    }
};

TEST_F(ZrfNamesTest, LevelAndVideoFileNames) {
    EXPECT_EQ(ZRF::X::LevelJsonFilename("ABC-1", 4, false), "level-ABC-1-4.json");
    EXPECT_EQ(ZRF::X::LevelJsonFilename("ABC-1", 4, true), "level-ABC-1-4 beaut.json");
    EXPECT_EQ(ZRF::X::BaseVideoFileName("ABC-1", 15, 2), "ABC-1-15-2");
    EXPECT_EQ(ZRF::X::VideoFileName("ABC-1", 5, 2), "ABC-1-5-2.mp4");
    App::CSI->MovieExtension = "webm";
    EXPECT_EQ(ZRF::X::VideoFileName("ABC-1", 5, 2), "ABC-1-5-2.webm");
    // MovieExtension is still "webm" here, so the ".mp4" shows that VidFilename does not follow
    // that setting. With a prefix, as on the next line, the extension is left off: "A" +
    // "ABC-1-7-3".
    EXPECT_EQ(ZRF::X::VidFilename("ABC-1", "7", 3), "ABC-1-7-3.mp4");
    EXPECT_EQ(ZRF::X::VidFilename("ABC-1", "7", 3, "A"), "AABC-1-7-3");
}

TEST_F(ZrfNamesTest, AssetNamesFollowThePlatform) {
    using P = engine::RuntimePlatform;
    // Both OSX values share "O", while WindowsEditor does not follow WindowsPlayer: it gets "A",
    // like Android, Linux and WebGL.
    const std::pair<P, const char*> cases[] = {
        {P::OSXEditor, "O"},    {P::OSXPlayer, "O"},   {P::WindowsPlayer, "W"},
        {P::IPhonePlayer, "I"}, {P::Android, "A"},     {P::WindowsEditor, "A"},
        {P::LinuxPlayer, "A"},  {P::WebGLPlayer, "A"},
    };
    for (const auto& [platform, prefix] : cases) {
        SetPlatform(platform);
        EXPECT_EQ(ZRF::X::AssetPrefix(), prefix);
        EXPECT_EQ(ZRF::X::AssetFileName("ABC-1", 3, 2), std::string(prefix) + "ABC-1-3-2");
        EXPECT_EQ(ZRF::X::HintsFileName("ABC", 6), std::string(prefix) + "ABC-6");
    }
}

TEST_F(ZrfNamesTest, SourceFileIsTheAssetUnlessOverridden) {
    SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(ZRF::X::SourceFileName("ABC-1", 3, 2), "AABC-1-3-2");
    // The override swaps the asset name for the video's name, which has no platform letter but
    // does have an extension.
    App::CSI->OverrideWithDownLoadVidFile = true;
    EXPECT_EQ(ZRF::X::SourceFileName("ABC-1", 3, 2), "ABC-1-3-2.mp4");
}

TEST_F(ZrfNamesTest, CodePartsNeverFailWithoutADash) {
    struct Case {
        const char* code;
        const char* scene;
        const char* renderSet;
    };
    // The scene code ends at the first dash and the render set runs from there to the second, so
    // "ABC-2-x" gives "ABC" and "2" and loses "-x". Without a dash the whole text is the scene
    // code.
    const Case cases[] = {
        {"ABC-2", "ABC", "2"}, {"ABC-2-x", "ABC", "2"}, {"ABC", "ABC", ""},
        {"-2", "", "2"},       {"ABC-", "ABC", ""},     {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRF::X::SceneCode(c.code), c.scene) << c.code;
        EXPECT_EQ(ZRF::X::RenderSetCode(c.code), c.renderSet) << c.code;
    }
}

TEST_F(ZrfNamesTest, PathPiecesNeverFailWithoutASlash) {
    struct Case {
        const char* path;
        const char* file;    // RemoveFilePath
        const char* folder;  // ReturnFilePath
        const char* middle;  // RemoveMiddleFilePath
    };
    // The middle is found by cutting through the first slash, then cutting what follows the last
    // slash still left: "a/b/c/d.mp4" becomes "b/c/d.mp4", then "b/c/". In "a/b" no slash is left
    // after the first cut, so "b" stays.
    const Case cases[] = {
        {"a/b/c", "c", "a/b", "b/"}, {"a/b/c/d.mp4", "d.mp4", "a/b/c", "b/c/"},
        {"a/b", "b", "a", "b"},      {"name.json", "name.json", "", "name.json"},
        {"dir/", "", "dir", ""},     {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRF::X::RemoveFilePath(c.path), c.file) << c.path;
        EXPECT_EQ(ZRF::X::ReturnFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ZRF::X::RemoveMiddleFilePath(c.path), c.middle) << c.path;
    }
}

TEST_F(ZrfNamesTest, WebSourcesAndTheirLostSlash) {
    struct Case {
        const char* in;
        bool web;
        const char* fixed;
    };
    // The web test looks at the start of the text and ignores case; the repair adds a slash only
    // after a lower-case scheme with a single one.
    const Case cases[] = {
        {"https:/store.example/v.mp4", true, "https://store.example/v.mp4"},
        {"http:/store.example/v.mp4", true, "http://store.example/v.mp4"},
        {"https://store.example/v.mp4", true, "https://store.example/v.mp4"},
        {"HTTPS:/store.example/v.mp4", true, "HTTPS:/store.example/v.mp4"},  // lower case only
        {"Http:/x", true, "Http:/x"},
        {"https:", true, "https:"},
        {"httpx:/x", false, "httpx:/x"},
        {"/data/http:/x", false, "/data/http:/x"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRF::X::IsWebSource(c.in), c.web) << c.in;
        EXPECT_EQ(ZRF::X::FixHTTPFileName(c.in), c.fixed) << c.in;
    }
}

TEST_F(ZrfNamesTest, DebugTextsOnlyInDeveloperModeOrTheWindowsEditor) {
    SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(ZRF::X::ReturnDebugFileName("/cache/VideoCache/ABC-1-3-2"), "ABC-1-3-2");
    EXPECT_EQ(ZRF::X::ReturnDebugString("Failed", "Failed: 404 at x"), "Failed");
    App::CSI->DevMode = true;
    EXPECT_EQ(ZRF::X::ReturnDebugFileName("/cache/VideoCache/ABC-1-3-2"),
              "/cache/VideoCache/ABC-1-3-2");
    EXPECT_EQ(ZRF::X::ReturnDebugString("Failed", "Failed: 404 at x"), "Failed: 404 at x");
    // Developer mode goes off again so that the platform alone has to bring the long text.
    App::CSI->DevMode = false;
    SetPlatform(engine::RuntimePlatform::WindowsEditor);
    EXPECT_EQ(ZRF::X::ReturnDebugString("Failed", "Failed: 404 at x"), "Failed: 404 at x");
}

}  // namespace
