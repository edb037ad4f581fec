// The cache index builder: an index of its own in the folder it is given, copies as the
// toggles say, and the running game's cache left alone.
#include "data/content/vid_down_load_manager.h"
#include "publishing/admin_vdlm_json.h"
#include "tests/publishing/admin_test_env.h"

#include <nlohmann/json.hpp>

namespace publishing_test {
namespace {

// The development tree holds one scene with an icon of 1500 bytes and one level in five qualities.
// A video's size is 2000 plus its quality code, so 2005 bytes can only be quality 5, and a wrong
// size in the index points to the file it came from.
class CacheIndexBuilderTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        builder = engine::FindFirst<AdminVDLMjson>();
        ASSERT_NE(builder, nullptr);
        dev = Dir("dev");
        // Named but not created, unlike the folders made with Dir, so a first run starts without
        // an output folder.
        out = h.dataDir() / "ready cache";
        Set("CheckLocalDir", dev);
        Set("OutputVDLMDir", out);
        Set("MenuJSONDir", Dir("menus"));
        Set("CheckMenuJSONFileName", h.dataDir() / "menus" / "check.json");
        Set("HQLevelsFile", h.dataDir() / "hq.json");
        WriteText(h.dataDir() / "menus" / "check.json", R"({"MenuList": [{"code": "M",
            "SceneCode": "SCN", "MenuListItems": [{"name": "l", "LevelCode": "SCN-1",
            "VersionNo": 2}]}]})");
        // Lists quality 3 of the level as one with a high-quality variant; the file of that
        // variant carries code 13.
        WriteText(h.dataDir() / "hq.json", R"({"Levels": [{"ID": "SCN-1-3"}]})");
        WriteText(dev / "SCN" / "SCN.jpg", std::string(1500, 'i'));
        for (const char* q : {"1", "3", "13", "5", "7"})
            WriteText(dev / "SCN" / "SCN-1" / ("SCN-1-" + std::string(q) + "-2.mp4"),
                      std::string(2000 + std::stoi(q), 'v'));
        // The list is static and shared by the tests of this process, so entries left by an
        // earlier test would break the check that the game's cache stays empty.
        VidDownLoadManager::CachedVideos.clear();
        Switch("VDLMOverrideCacheDir", true);
    }

    // A whole run.
    bool Build() {
        // False here is a refusal before any work starts. An accepted run goes on over later
        // frames until Running drops, and LastRunOk then tells a finished run from one that gave
        // up.
        if (!builder->CreateVDLMJson())
            return false;
        return h.RunUntil([&] { return !builder->Running; }, 60) && builder->LastRunOk;
    }

    // A missing index reads as empty text, which the parser rejects with an exception, so the test
    // fails instead of seeing an empty index.
    nlohmann::json Index() const { return nlohmann::json::parse(ReadText(out / "VDLM.json")); }

    AdminVDLMjson* builder = nullptr;
    fs::path dev, out;
};

TEST_F(CacheIndexBuilderTest, EveryFileIsEnteredAndOnlyTheChosenQualitiesCopied) {
    Switch("VDLMCopyVids", true);
    Switch("VDLMCopyMQ5", true);
    ASSERT_TRUE(Build()) << StatusText();
    const auto index = Index().at("CachedVideos");
    std::vector<std::string> names;
    for (const auto& e : index)
        names.push_back(e.at("VidName"));
    // The icon comes first, then the videos by quality, with the high-quality 13 straight after
    // the 3 it belongs to. The index checks below rely on this order.
    EXPECT_EQ(names,
              (std::vector<std::string>{"SCN.jpg", "SCN-1-1-2.mp4", "SCN-1-3-2.mp4",
                                        "SCN-1-13-2.mp4", "SCN-1-5-2.mp4", "SCN-1-7-2.mp4"}));
    // The icon is marked as not to be deleted and has version 1, while the videos take version 2
    // from the menu.
    EXPECT_EQ(index[0].at("DoNotDelete"), true);
    EXPECT_EQ(index[0].at("VersionNumber"), 1);
    EXPECT_EQ(index[4].at("FileSize"), 2005);
    EXPECT_EQ(index[4].at("VersionNumber"), 2);
    EXPECT_TRUE(fs::exists(out / "SCN.jpg")) << "icons always";
    EXPECT_TRUE(fs::exists(out / "SCN-1-5-2.mp4"));
    EXPECT_FALSE(fs::exists(out / "SCN-1-1-2.mp4"));
    EXPECT_FALSE(fs::exists(out / "SCN-1-13-2.mp4")) << "high quality needs its own toggle";
    // The total covers what was copied, not what was entered: the icon's 1500 and quality 5's 2005
    // make 3505 bytes, though the index has six entries.
    EXPECT_EQ(builder->totsize, 1500 + 2005);
    // The game's own cache saw nothing.
    EXPECT_TRUE(VidDownLoadManager::CachedVideos.empty());
    EXPECT_FALSE(fs::exists(VidDownLoadManager::FullJsonFileName()));
}

TEST_F(CacheIndexBuilderTest, AHighQualityVariantIsCopiedOnlyWithAllThreeToggles) {
    // Code 13 counts as a form of quality 3, so it needs that quality's toggle as well as the
    // general one and the high-quality one.
    Switch("VDLMCopyVids", true);
    Switch("VDLMCopyMQ3", true);
    Switch("VDLMCopyHQVids", true);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(fs::exists(out / "SCN-1-13-2.mp4"));
    EXPECT_TRUE(fs::exists(out / "SCN-1-3-2.mp4"));
    // A second run over its own output is allowed: the folder holds only its index.
    for (const char* name : {"SCN.jpg", "SCN-1-13-2.mp4", "SCN-1-3-2.mp4"})
        fs::remove(out / name);
    // The copies are removed first because a folder with other files in it is refused; what
    // remains is VDLM.json from the first run.
    EXPECT_TRUE(Build()) << StatusText();
}

TEST_F(CacheIndexBuilderTest, FoldersItMustNotFillAreRefused) {
    struct Case {
        std::string what;
        fs::path dir;
    };
    // A file the builder did not write, which makes the folder one it must refuse; its content is
    // compared after the loop.
    WriteText(h.dataDir() / "busy" / "someone's.txt", "keep");
    const std::vector<Case> cases{{"the root", "/"},
                                  {"the data folder", h.dataDir()},
                                  {"the development tree", dev},
                                  {"a folder holding the development tree", dev.parent_path()},
                                  {"the game's cache", VidDownLoadManager::CacheDirectory()},
                                  {"a folder with other files", h.dataDir() / "busy"},
                                  {"no folder", ""}};
    // The cases share one fixture and use EXPECT, so a folder wrongly accepted does not hide the
    // results for the others. Each refusal has to return false and also say so in the status text.
    for (const Case& c : cases) {
        Set("OutputVDLMDir", c.dir);
        EXPECT_FALSE(builder->CreateVDLMJson()) << c.what;
        EXPECT_NE(StatusText().find("Cache index not built"), std::string::npos) << c.what;
    }
    EXPECT_EQ(ReadText(h.dataDir() / "busy" / "someone's.txt"), "keep");
    EXPECT_TRUE(fs::exists(dev / "SCN" / "SCN.jpg"));
}

TEST_F(CacheIndexBuilderTest, WithoutItsOwnFolderTheGamesCacheIsFilled) {
    Switch("VDLMOverrideCacheDir", false);
    Switch("VDLMCopyVids", true);
    Switch("VDLMCopyMQ5", true);
    Set("OutputVDLMDir", std::string());  // not read without the toggle
    ASSERT_TRUE(Build()) << StatusText();
    const fs::path cache = VidDownLoadManager::CacheDirectory();
    EXPECT_TRUE(fs::exists(cache / "SCN.jpg"));
    EXPECT_TRUE(fs::exists(cache / "SCN-1-5-2.mp4"));
    EXPECT_FALSE(fs::exists(cache / "SCN-1-1-2.mp4"));
    // Asserted, because the next line dereferences the result.
    ASSERT_NE(VidDownLoadManager::FindInList("SCN-1-5-2.mp4"), nullptr);
    EXPECT_EQ(VidDownLoadManager::FindInList("SCN-1-5-2.mp4")->FileSize, 2005);
    // Quality 13 has an entry although its toggles are off: as with a folder of its own, entering
    // and copying are separate decisions.
    EXPECT_NE(VidDownLoadManager::FindInList("SCN-1-13-2.mp4"), nullptr);
    EXPECT_TRUE(VidDownLoadManager::FindInList("SCN.jpg")->DoNotDelete);
    // The game saves its index in the background.
    EXPECT_TRUE(h.RunUntilWorkDone([] {
        return ReadText(VidDownLoadManager::FullJsonFileName()).find("SCN-1-7-2.mp4") !=
               std::string::npos;
    }));
    EXPECT_FALSE(fs::exists(out / "VDLM.json"));
}

// The first size is above what 32 bits can hold (4,294,967,295). Adding big.mp4 again leaves two
// entries and not three: the repeated name moves to the back and takes version 2, but keeps
// 5,000,000,000 because the new size is smaller.
TEST(BuiltCacheIndexTest, SizesAre64BitAndARepeatedNameKeepsTheLargerSize) {
    BuiltCacheIndex index;
    index.AddVideo("big.mp4", 1, 5'000'000'000LL, false);
    index.AddVideo("small.mp4", 1, 10, false);
    index.AddVideo("big.mp4", 2, 4'000'000'000LL, false);
    ASSERT_EQ(index.CachedVideos.size(), 2u);
    EXPECT_EQ(index.CachedVideos.back().VidName, "big.mp4");
    EXPECT_EQ(index.Find("big.mp4")->FileSize, 5'000'000'000LL);
    EXPECT_EQ(index.Find("big.mp4")->VersionNumber, 2);
    // A size as small as 10 bytes is recorded as 0.
    EXPECT_EQ(index.Find("small.mp4")->FileSize, 0);
}

}  // namespace
}  // namespace publishing_test
