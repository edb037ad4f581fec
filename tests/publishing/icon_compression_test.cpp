// Icon compression: jpegoptim run without a shell into the icon folder's "compress", the
// compressed icon replaced only by a finished one, and copied on after that.
#include "engine/core/process.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

class IconCompressionTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        icons = Dir("icons");
        dev = Dir("dev");
        Set("CheckIconCompressDir", icons);
        Set("CheckLocalDir", dev);
        Set("HQLevelsFile", h.dataDir() / "hq.json");
        WriteText(h.dataDir() / "hq.json",
                  R"({"Levels": [{"ID": "SCN-1-3", "LevelCode": "SCN-1"}]})");
        // A real JPEG of fine quality, made by ffmpeg from a test pattern.
        bool made = false;
        ASSERT_TRUE(engine::StartProcess(
            {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
             "testsrc=size=96x64", "-frames:v", "1", "-q:v", "2", (icons / "SCN.jpg").string()},
            [&](const engine::ProcessResult& r) { made = r.exitCode == 0; }));
        ASSERT_TRUE(h.RunUntilWorkDone([&] { return made; }));
    }

    bool Compress() {
        screen->CheckCompressIcons();
        return h.RunUntilWorkDone([&] { return screen->IconsCompressing == 0; });
    }

    fs::path icons, dev;
};

TEST_F(IconCompressionTest, TheCompressedIconIsWrittenAndThenCopiedIntoTheDevelopmentTree) {
    ASSERT_TRUE(Compress());
    const fs::path compressed = icons / "compress" / "SCN.jpg";
    ASSERT_TRUE(fs::exists(compressed)) << StatusText();
    EXPECT_LT(fs::file_size(compressed), fs::file_size(icons / "SCN.jpg"));
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), ReadText(compressed));
}

// An icon that jpegoptim cannot make any smaller (it has been through it already) is still
// written to "compress" and copied on.
TEST_F(IconCompressionTest, AnIconAlreadyCompactIsStoredAsItIs) {
    bool done = false;
    ASSERT_TRUE(engine::StartProcess({"jpegoptim", "--quiet", "-m80", (icons / "SCN.jpg").string()},
                                     [&](const engine::ProcessResult&) { done = true; }));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return done; }));
    ASSERT_TRUE(Compress());
    const fs::path compressed = icons / "compress" / "SCN.jpg";
    ASSERT_TRUE(fs::exists(compressed)) << StatusText();
    EXPECT_EQ(StatusText().find("Icon not compressed"), std::string::npos) << StatusText();
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), ReadText(compressed));
}

TEST_F(IconCompressionTest, AFailedRunLeavesTheEarlierCompressedIconInPlace) {
    WriteText(icons / "compress" / "SCN.jpg", "the earlier compressed icon");
    // A newer source that is no JPEG: the compressor fails on it.
    WriteText(icons / "SCN.jpg", "not a picture");
    fs::last_write_time(icons / "compress" / "SCN.jpg",
                        fs::last_write_time(icons / "SCN.jpg") - std::chrono::hours(1));
    ASSERT_TRUE(Compress());
    EXPECT_EQ(ReadText(icons / "compress" / "SCN.jpg"), "the earlier compressed icon");
    EXPECT_NE(StatusText().find("Icon not compressed"), std::string::npos);
    // The development tree had none: it gets the compressed icon there is.
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), "the earlier compressed icon");
}

TEST_F(IconCompressionTest, AnUpToDateCompressedIconIsLeftAlone) {
    WriteText(icons / "compress" / "SCN.jpg", "newer than the source");
    fs::last_write_time(icons / "SCN.jpg", fs::last_write_time(icons / "compress" / "SCN.jpg") -
                                               std::chrono::hours(1));
    ASSERT_TRUE(Compress());
    EXPECT_EQ(ReadText(icons / "compress" / "SCN.jpg"), "newer than the source");
    Set("CheckIconCompressDir", h.dataDir() / "no icons");
    screen->CheckCompressIcons();
    EXPECT_NE(StatusText().find("Icon Directory not exists"), std::string::npos);
}

}  // namespace
}  // namespace publishing_test
