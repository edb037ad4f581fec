// The content store the build makes, read the way the game reads it: the menu-system file
// into MenuSystem, each level through the current game's level loader, each video by the
// names the video part gives it and opened by the video player, the icons and hint bundles
// by their scene folders; and in every frame of every video, each difference is drawn where
// its tracker says, on one half of the picture only. Served over HTTP, the same folder is a
// web store.
#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "core/settings/content_store_address.h"
#include "core/zrf/zrf_file_names.h"
#include "data/content/async_file_functions.h"
#include "data/content/current_game.h"
#include "data/content/level_load.h"
#include "data/content/vid_down_load_manager.h"
#include "data/content/vid_file.h"
#include "engine/core/async_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/video/video_player.h"
#include "play/hints_info.h"
#include "play/level_obj.h"
#include "play/level_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// An empty behaviour, needed only because StartDownloads takes a behaviour and the tests have no
// scene of their own to offer one.
struct Runner : engine::Behaviour {};

// Reads in binary, so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty result, not an error, so a caller that must tell the two apart checks that the
// file exists first.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The entries of a zip archive by name; empty when it cannot be opened.
std::map<std::string, Bytes> ReadZip(const fs::path& p) {
    std::map<std::string, Bytes> entries;
    int error = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        // The size from the stat sizes the buffer below, so an entry is opened only when its stat
        // succeeded. An entry that fails either step is skipped and the rest are still read.
        zip_file_t* f = zip_stat_index(z, i, 0, &st) == 0 ? zip_fopen_index(z, i, 0) : nullptr;
        if (!f)
            continue;
        Bytes data(st.size);
        // An entry is kept only when all of its bytes arrived. A short read leaves the name out of
        // the map, so a caller sees a missing entry and never a cut one.
        if (zip_fread(f, data.data(), st.size) == static_cast<zip_int64_t>(st.size))
            entries[st.name] = std::move(data);
        zip_fclose(f);
    }
    zip_close(z);
    return entries;
}

// An absent list and an empty one give the same empty set. Order and duplicates drop out too, so
// comparisons through this helper look only at which names are present.
std::set<std::string> Set(const std::optional<std::vector<std::string>>& v) {
    return v ? std::set<std::string>(v->begin(), v->end()) : std::set<std::string>{};
}

// A difference's picture in its scene's hint bundle.
std::string HintPictureName(int trackid) {
    // The number is not padded: tracker 12 gives "Hint-12.png".
    return "Hint-" + std::to_string(trackid) + ".png";
}

// How far apart two pixels' colours are (sum over R, G, B).
int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    // The result runs from 0 for equal colours to 765 for black against white. (200, 100, 50) and
    // (180, 130, 50) are 20 + 30 + 0 = 50 apart. The bytes are widened to int before the
    // subtraction, so a negative difference does not wrap.
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Each test starts from the store's own menu, read by the constructor into App::MS, with the
// entries that have a level code gathered in `levels`. A test then takes an entry through
// LoadLevel for the level's data, and through Video and Open for its clip. App::MS, App::CG and
// App::CSI are shared by the whole process, so what one helper sets there the others see.
class ContentStoreTest : public ::testing::Test {
  protected:
    ContentStoreTest() {
        // Trackers keep the sizes the store drew them at.
        App::CSI->MinTrackerSize = 1;
        App::CSI->MinTrackerSizeArr.clear();
        // The loader builds its levels through the registered model. The destructor takes it out
        // again, so that it does not stay registered for the tests after this one.
        LevelLoad::RegisterLevelModel(std::make_shared<LevelModelFor<levelobj>>());
        runner = engine::Object::Create("runner")->AddComponent<Runner>();
        h.RunFrames(1);

        const fs::path menuFile = root() / "Menu Exp Live.json";
        const Bytes text = ReadFile(menuFile);
        std::string error;
        App::MS = MenuSystem::ReadJson(std::string(text.begin(), text.end()), &error);
        if (!App::MS) {
            // GoogleTest's ASSERT macros return from the function and cannot be used in a
            // constructor. The failure is recorded instead and `levels` stays empty, which is why
            // the tests that walk the levels first assert that there are some.
            ADD_FAILURE() << menuFile << ": " << error;
            return;
        }
        // What the embedded cloud hands out at sign-in: the content folder as the root.
        if (!App::MS->OverrideDirLocations)
            App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        // Scene paths are built from this root. The web store test puts a URL here later, while
        // root() goes on naming the folder.
        App::MS->OverrideDirLocations->RootDir = ContentStoreAddress::ContentRoot;
        App::MS->OverrideDirLocations->RootDirExt = "";
        // Walks each list of the menu, so levels inside sub-menus are gathered as well; entries
        // without a level code are passed over. value_or makes an absent list count as empty. It
        // copies the list, but the elements are shared pointers, so `levels` holds the menu's own
        // entries.
        for (const auto& list :
             App::MS->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{}))
            for (const auto& item :
                 list->MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{}))
                if (!item->LevelCode.empty())
                    levels.push_back(item);
    }
    ~ContentStoreTest() override {
        // Writes still queued end inside this test's folder.
        h.RunUntil([] { return VidDownLoadManager::AllWritten(); }, 600);
        // The flush comes before the drain because finishing file work may still post to the main
        // thread. Both come before the members are destroyed, so the harness is still there while
        // they run.
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        LevelLoad::RegisterLevelModel(nullptr);
    }

    // Read afresh at each call, and independent of the root directory set in App::MS.
    static fs::path root() { return fs::path(ContentStoreAddress::ContentRoot); }

    // The level as the play scene gets it: loaded and processed by the current game.
    std::shared_ptr<levelobj> LoadLevel(MenuListItem& item, int quality = 7) {
        // This replaces the game for the whole process, so App::CG describes the latest level
        // loaded. A level returned earlier stays valid, as the caller shares its ownership.
        App::CG = std::make_shared<CurrentGame>(
            item.LevelCode, item.VersionNo, enumLoadSource::Local, quality, std::nullopt, false,
            false, item.MaxScore(App::MS.get(), false), item.HintsVersionNo);
        App::CG->StartDownloads(*runner);
        // Downloads take real time and frames virtual time: a generous bound in frames.
        const bool settled = h.RunUntil(
            [] {
                // Two things must settle: the game's own status and its video. A null VL counts as
                // settled, since a video played from a folder has no download to wait for. A
                // failure also ends the wait, so a broken level does not use up all the frames.
                auto s = App::CG->GetStatus();
                const auto& vl = App::CG->VF->VL;
                const bool video = !vl || (vl->Status != enumLoadStatus::Loading &&
                                           vl->Status != enumLoadStatus::NotStarted);
                return video && (s == enumLoadStatus::Ready || s == enumLoadStatus::Failed);
            },
            100000);
        // Reached on a timeout as well as on a failure. ASSERT macros need a function returning
        // void, so the failure is recorded here and null is returned; callers must check the
        // result before using it.
        if (!settled || App::CG->GetStatus() != enumLoadStatus::Ready) {
            ADD_FAILURE() << item.LevelCode << ": " << App::CG->GetErrorMessage();
            return nullptr;
        }
        auto level = App::CG->LL->GetLevel();
        EXPECT_EQ(App::CG->LL->GetStatus(), enumLoadStatus::Ready) << App::CG->GetErrorMessage();
        return level;
    }

    // The movie quality codes the game may ask for this entry: the four base codes and the
    // high-quality variants its menu entry lists.
    static std::vector<int> Qualities(const MenuListItem& item) {
        // The order matters: the video test expects each code's picture to be wider than the one
        // before it, so the high-quality variants, added last, must be wider than code 7 and grow
        // in turn. An entry with one variant "9" would give 1, 3, 5, 7, 9. A variant that does not
        // start with a number makes stoi throw and fails the test.
        std::vector<int> codes = {1, 3, 5, 7};
        for (int q : {1, 3, 5, 7})
            if (std::string hq = item.getHQ(q); !hq.empty())
                codes.push_back(std::stoi(hq));
        return codes;
    }

    // The video part's file for a quality: the plain video in the level's local folder.
    static VidFile Video(const MenuListItem& item, int quality) {
        return VidFile(item.LevelCode, true, true, item.VersionNo, quality, false);
    }

    // Returns a player that has been asked to prepare and then ticked once with no time passing,
    // so that it stands at the start of the clip. Preparation can fail, so callers check
    // IsPrepared before anything else. `decode` is false where only the counts, rate and size are
    // read, and true where pixels are.
    static std::unique_ptr<engine::VideoPlayer> Open(const std::string& file, bool decode) {
        auto p = std::make_unique<engine::VideoPlayer>();
        p->SetDecodeFrames(decode);
        p->SetUrl(file);
        p->Prepare();
        p->Tick(0);
        return p;
    }

    // Declared first, so it exists before the constructor's body uses the engine and is destroyed
    // after the other members.
    engine::testing::Harness h;
    // Not owned here: the component belongs to the engine object it was added to.
    Runner* runner = nullptr;
    std::vector<std::shared_ptr<MenuListItem>> levels;
};

// The frame size in track units: both halves.
struct Picture {
    float width, height;
    float x2, y2;  // where the second half starts
    // The level's track size covers one half. For 960 by 540, type "V" stacks the halves into 960
    // by 1080 with the second at (0, 540); other types put them side by side in 1920 by 540 with
    // the second at (960, 0).
    explicit Picture(const levelobj& l)
        : width(l.leveltype == "V" ? l.trackscrwidth : 2 * l.trackscrwidth),
          height(l.leveltype == "V" ? 2 * l.trackscrheight : l.trackscrheight),
          x2(l.leveltype == "V" ? 0 : l.trackscrwidth),
          y2(l.leveltype == "V" ? l.trackscrheight : 0) {}
    // Turns track units into pixels, so the same coordinates serve each quality. With a picture
    // 1920 units wide and a texture of 640 pixels, x = 960 reads column 320. The clamp keeps
    // points on or past an edge inside the texture: x = 1920 would give column 640 and reads 639.
    const std::uint8_t* At(const engine::Texture& t, float x, float y) const {
        int px = std::clamp(static_cast<int>(x * t.width() / width), 0, t.width() - 1);
        int py = std::clamp(static_cast<int>(y * t.height() / height), 0, t.height() - 1);
        return t.Pixel(px, py);
    }
};

TEST_F(ContentStoreTest, TheMenuOffersScenesLevelsChainsASubMenuAndSortOrders) {
    ASSERT_TRUE(App::MS);
    std::set<std::string> scenes, layouts;
    std::set<int> gameTypes;
    int chained = 0;
    for (const auto& item : levels) {
        SCOPED_TRACE(item->LevelCode);
        scenes.insert(item->SceneCode());
        layouts.insert(item->leveltype);
        gameTypes.insert(item->GameType);
        // This compares pointers, not contents. If two entries had the same code, the lookup would
        // return one of them and the check would fail for the other.
        EXPECT_EQ(App::MS->FindLevel(item->LevelCode), item) << "level codes are unique";
        for (const std::string& next : item->NextLevelCodes.value_or(std::vector<std::string>{})) {
            ++chained;
            auto found = App::MS->FindLevel(next);
            ASSERT_TRUE(found) << next;
            EXPECT_EQ(found->SceneCode(), item->SceneCode()) << "a chain stays in its scene";
        }
        EXPECT_GT(item->HintsVersionNo, 0);
    }
    EXPECT_GE(scenes.size(), 2u);
    EXPECT_GE(levels.size(), 8u);
    // Exact sets: both layouts must occur and no other may. The same holds for the game types
    // below.
    EXPECT_EQ(layouts, (std::set<std::string>{"H", "V"}));
    EXPECT_EQ(gameTypes, (std::set<int>{0, 1, 2}));
    EXPECT_GE(chained, 2);

    // A sub-menu entry of the start menu opens another list.
    auto start = App::MS->CurrentMenuList();
    ASSERT_TRUE(start);
    // When the list has several sub-menu entries, the last one's code is kept; one is enough for
    // the check.
    std::string sub;
    for (const auto& item :
         start->MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{}))
        if (item->IsSubDirectory())
            sub = item->SubMenuCode;
    ASSERT_FALSE(sub.empty());
    App::MS->ChangeMenu(sub);
    EXPECT_EQ(App::MS->currentMenuListCode(), sub);

    // Each sort order names entries its list has (level codes, or scene codes).
    for (const std::string code : {"MAIN", sub.c_str()}) {
        SCOPED_TRACE(code);
        auto order = App::MS->GetMenuSortOrder(code);
        ASSERT_TRUE(order);
        auto list = App::MS->RetMenuList(code);
        ASSERT_TRUE(list);
        for (const std::string& name : order->MenuItemName.value_or(std::vector<std::string>{})) {
            // A name with a hyphen is compared with level codes and one without with scene codes,
            // so "BOXES-1" needs that very level while "BOXES" is met by any level of the scene.
            bool found = false;
            for (const auto& item :
                 list->MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{}))
                found |= name.find('-') != std::string::npos ? item->LevelCode == name
                                                             : item->SceneCode() == name;
            EXPECT_TRUE(found) << name;
        }
    }
}

TEST_F(ContentStoreTest, EveryLevelLoadsAndAgreesWithItsMenuEntry) {
    ASSERT_FALSE(levels.empty());
    for (const auto& item : levels) {
        SCOPED_TRACE(item->LevelCode);
        auto level = LoadLevel(*item);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->levelcode, item->LevelCode);
        EXPECT_EQ(level->scenecode, item->SceneCode());
        EXPECT_EQ(level->leveltype, item->leveltype);
        EXPECT_EQ(level->includesmirror, item->IsMirror);
        EXPECT_EQ(level->VersionNo, item->VersionNo);
        const auto listed = level->GetTrackerArr();
        const auto bonus = level->GetBonusTrackerArr();
        // Compared as sets, so the level and its menu entry may list the trackers in different
        // orders.
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), Set(item->trackerlistarr));
        EXPECT_EQ(std::set<std::string>(bonus.begin(), bonus.end()), Set(item->Bonustracksarr));
        EXPECT_GE(level->MaxScore(), 1);
    }
}

TEST_F(ContentStoreTest, EveryVideoHasTheLevelsFramesInEveryQualityPlainAndPackaged) {
    ASSERT_FALSE(levels.empty());
    for (const auto& item : levels) {
        // Loaded once, at the default quality. Its frame count and rate are then the measure for
        // the clips of all the qualities.
        auto level = LoadLevel(*item);
        ASSERT_TRUE(level);
        // Starts again at 0 for each level, so widths are compared only within one level.
        int width = 0;
        for (int q : Qualities(*item)) {
            SCOPED_TRACE(item->LevelCode + " quality " + std::to_string(q));
            VidFile video = Video(*item, q);
            ASSERT_FALSE(video.IsWebSource());
            const fs::path file = video.PlayFileName;
            ASSERT_TRUE(fs::exists(file)) << file;
            // A smaller file would count as a failed download.
            EXPECT_GE(fs::file_size(file), static_cast<std::uintmax_t>(App::CSI->VidSizeFail));
            auto p = Open(file.string(), false);
            ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
            EXPECT_EQ(p->FrameCount(), level->numframes);
            EXPECT_DOUBLE_EQ(p->FrameRate(), level->framerateval);
            // A 16:9 check in whole numbers, free of rounding: 640 by 360 gives 5760 on both
            // sides.
            EXPECT_EQ(p->Width() * 9, p->Height() * 16);
            EXPECT_GT(p->Width(), width) << "higher codes are larger";
            width = p->Width();
            // The packaged form a web store serves: the same clip inside an archive.
            const auto entries = ReadZip(file.parent_path() / video.AssetFileName());
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries.begin()->first, video.VidFileName());
            // Comparing inside EXPECT_TRUE keeps the clips' bytes out of the failure message.
            EXPECT_TRUE(entries.begin()->second == ReadFile(file));
        }
    }
}

TEST_F(ContentStoreTest, EveryDifferenceIsOnTheSecondHalfWhereItsTrackerIs) {
    ASSERT_FALSE(levels.empty());
    for (const auto& item : levels) {
        auto level = LoadLevel(*item);
        ASSERT_TRUE(level);
        const Picture pic(*level);
        const auto listed = level->GetTrackerArr();
        for (int q : Qualities(*item)) {
            SCOPED_TRACE(item->LevelCode + " quality " + std::to_string(q));
            auto p = Open(Video(*item, q).PlayFileName, true);
            ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
            // This reference is taken once and read in each frame below, which relies on the
            // player drawing new frames into the same texture.
            const engine::Texture& tex = *p->CurrentTexture();
            p->Play();
            int checked = 0;
            double alikeSum = 0;
            int alikeCount = 0;
            for (int f = 0; f < level->numframes; ++f) {
                // Open already shows frame 0, so time moves only from frame 1 on, by exactly one
                // frame's length: 0.04 s at 25 frames a second.
                if (f > 0)
                    p->Tick(1.0 / p->FrameRate());
                // Tracker positions are looked up by `f`, so a player out of step would make all
                // the later comparisons meaningless; hence the test stops here.
                ASSERT_EQ(p->Frame(), f);
                // Inside each shown difference's box (its centre and towards its corners),
                // the second half differs from the first at the same place of the scene;
                // except where another difference's box lies over it (or close enough for
                // the colours to run into each other).
                auto shown = [&](int t) {
                    // A coordinate of -1000 or less counts as not shown in this frame.
                    return level->GetActualTrackerX(t, f) > -1000 &&
                           level->GetActualTrackerY(t, f) > -1000;
                };
                // The point is given in the first half's coordinates. The reach is 0.6 of the
                // other box's size from its centre, where its edge lies at 0.5: a box 100 wide
                // covers 50 to each side and is avoided up to 60.
                auto underAnother = [&](int t, float x, float y) {
                    for (const std::string& other : listed) {
                        const int o = std::stoi(other);
                        const trackerobj& tr = level->Trackers()[o];
                        if (o != t && shown(o) &&
                            std::abs(level->GetTrackerX(o, f, false) - x) < 0.6f * tr.Width &&
                            std::abs(level->GetTrackerY(o, f) - y) < 0.6f * tr.Height)
                            return true;
                    }
                    return false;
                };
                for (const std::string& id : listed) {
                    const int t = std::stoi(id);
                    const trackerobj& tr = level->Trackers()[t];
                    if (!shown(t))
                        continue;
                    const float x = level->GetTrackerX(t, f, false);
                    const float y = level->GetTrackerY(t, f);
                    const float x2 = level->GetTrackerX(t, f, level->includesmirror) + pic.x2;
                    const float y2 = y + pic.y2;
                    // In a mirrored second half, right and left change places: a point 10 units
                    // right of the centre in the first half lies 10 units left of it in the
                    // second. Only the horizontal offset turns round.
                    const float mirror = level->includesmirror ? -1.0f : 1.0f;
                    // The centre and four points halfway from it to the corners. A box of 40 by 20
                    // is sampled 10 units across and 5 units up or down from its centre.
                    for (auto [dx, dy] : {std::pair{0.0f, 0.0f},
                                          {-0.25f, -0.25f},
                                          {0.25f, -0.25f},
                                          {-0.25f, 0.25f},
                                          {0.25f, 0.25f}}) {
                        const float ox = dx * tr.Width, oy = dy * tr.Height;
                        if (underAnother(t, x + ox, y + oy))
                            continue;
                        EXPECT_GT(Distance(pic.At(tex, x2 + mirror * ox, y2 + oy),
                                           pic.At(tex, x + ox, y + oy)),
                                  80)
                            << "tracker " << t << " frame " << f << " at " << dx << "," << dy;
                    }
                    ++checked;
                }
                // Away from every difference the halves show the same picture.
                for (float gx = 0.05f; gx < 1; gx += 0.1f) {
                    // The steps run from 0.05 to 0.95 in both directions, which gives 100 points
                    // in each frame.
                    for (float gy = 0.05f; gy < 1; gy += 0.1f) {
                        const float x = gx * level->trackscrwidth, y = gy * level->trackscrheight;
                        bool near = false;
                        // All trackers in use count here, not only the listed ones, since a bonus
                        // difference would make the halves differ too. The reach is a full width
                        // and height from the centre, twice that of the box itself, so blurred
                        // edges stay out of the sum.
                        for (const auto& tr : level->Trackers()) {
                            const int t = tr.trackid;
                            if (t == 0 || !tr.use || level->GetActualTrackerX(t, f) <= -1000)
                                continue;
                            near |= std::abs(level->GetTrackerX(t, f, false) - x) < tr.Width &&
                                    std::abs(level->GetTrackerY(t, f) - y) < tr.Height;
                        }
                        if (near)
                            continue;
                        // The same place of the scene in the second half: in a mirrored level 960
                        // units wide, x = 100 is found at 860.
                        const float x2 = (level->includesmirror ? level->trackscrwidth - x : x);
                        // Summed for an average over the clip, so that a few points on sharp
                        // edges, where compression changes colours, do not decide the result.
                        alikeSum +=
                            Distance(pic.At(tex, x2 + pic.x2, y + pic.y2), pic.At(tex, x, y));
                        ++alikeCount;
                    }
                }
            }
            // Each shown tracker adds one per frame, so a clip of 100 frames needs at least 101:
            // more than one difference a frame on average.
            EXPECT_GT(checked, level->numframes) << "differences were shown";
            ASSERT_GT(alikeCount, 0);
            EXPECT_LT(alikeSum / alikeCount, 20) << "the halves show the same scene";
        }
    }
}

TEST_F(ContentStoreTest, TheVideoGridLevelsHaveAClipInEveryQualityAndAnIcon) {
    ASSERT_TRUE(App::MS->MoszelLevels);
    ASSERT_TRUE(App::MS->MoszelLevels->FileList);
    const auto& files = *App::MS->MoszelLevels->FileList;
    ASSERT_GE(files.size(), 3u);
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const MZFile& f) {
        return f.Code == "PROMVID";
    })) << "the default video of the game";
    for (const MZFile& file : files) {
        SCOPED_TRACE(file.Code);
        EXPECT_FALSE(file.Description.empty());
        for (int q : {1, 3, 5, 7}) {
            // Built only for the file name it works out; no download is started. The source is the
            // web, yet the path must exist on disk, because the root is a folder here. The level
            // code is made from the file's code, as in "MOSZEL-PROMVID".
            CurrentGame game("MOSZEL-" + file.Code, 1, enumLoadSource::Web, q, std::nullopt, true,
                             false, 0, 0);
            ASSERT_TRUE(game.VF);
            const fs::path clip = game.VF->PlayFileName;
            ASSERT_TRUE(fs::exists(clip)) << clip;
            EXPECT_GE(fs::file_size(clip), static_cast<std::uintmax_t>(App::CSI->VidSizeFail));
            auto p = Open(clip.string(), false);
            ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
            EXPECT_EQ(p->FrameCount(), 100);
        }
        std::string error;
        // Decoding the icon shows that it is a readable picture, not merely that a file of that
        // name is there.
        EXPECT_TRUE(engine::DecodeImageFile(
            App::MS->ReturnWebScenePath("MOSZEL") + file.Code + ".jpg", &error))
            << error;
    }
}

TEST_F(ContentStoreTest, EachSceneHasItsIconAndAHintBundleWithEveryDifferencesPicture) {
    ASSERT_FALSE(levels.empty());
    // Grouped by scene because the icon and the hint bundle belong to the scene and are shared by
    // its levels.
    std::map<std::string, std::vector<std::shared_ptr<MenuListItem>>> scenes;
    for (const auto& item : levels)
        scenes[item->SceneCode()].push_back(item);
    for (const auto& [scene, items] : scenes) {
        SCOPED_TRACE(scene);
        const std::string folder = App::MS->ReturnWebScenePath(scene);
        std::string error;
        EXPECT_TRUE(engine::DecodeImageFile(folder + scene + ".jpg", &error)) << error;

        // The first level's version names the bundle to open; each level of the scene is then held
        // to the same number.
        const int version = items.front()->HintsVersionNo;
        const auto bundle = ReadZip(folder + ZRF::X::HintsFileName(scene, version));
        ASSERT_FALSE(bundle.empty()) << folder + ZRF::X::HintsFileName(scene, version);
        // Gathers the differences of all the scene's levels, for the comparison with the hint
        // order at the end.
        std::set<int> ids;
        for (const auto& item : items) {
            SCOPED_TRACE(item->LevelCode);
            EXPECT_EQ(item->HintsVersionNo, version) << "one bundle for the scene";
            auto level = LoadLevel(*item);
            ASSERT_TRUE(level);
            auto video = Open(Video(*item, 7).PlayFileName, true);
            ASSERT_TRUE(video->IsPrepared()) << video->ErrorText();
            const Picture pic(*level);
            for (const std::string& id : level->GetTrackerArr()) {
                const int t = std::stoi(id);
                ids.insert(t);
                auto it = bundle.find(HintPictureName(t));
                ASSERT_NE(it, bundle.end()) << HintPictureName(t);
                auto hint = engine::DecodeImage(it->second, &error);
                ASSERT_TRUE(hint) << error;
                // The picture shows the difference: its middle has the colour the video
                // shows at the tracker in the tracker's first frame.
                const int first = level->Trackers()[t].TrackPositions.front().FrN;
                // One player serves all the trackers of a level, so this may jump forwards or
                // back. The tick of no length then brings the chosen frame into the texture.
                video->SetFrame(first);
                video->Tick(0);
                const std::uint8_t* shown =
                    pic.At(*video->CurrentTexture(),
                           level->GetTrackerX(t, first, level->includesmirror) + pic.x2,
                           level->GetTrackerY(t, first) + pic.y2);
                EXPECT_LT(Distance(hint->Pixel(hint->width() / 2, hint->height() / 2), shown), 60)
                    << "tracker " << t;
            }
        }
        auto info = bundle.find(HintsInfo::FileName(scene));
        ASSERT_NE(info, bundle.end());
        auto order = HintsInfo::Parse(std::string(info->second.begin(), info->second.end()));
        // Checked before value() is used, as a result that failed to parse has no order to read.
        ASSERT_TRUE(order.ok());
        EXPECT_EQ(order.value().SceneCode, scene);
        // Both ways round: a difference without a place in the order fails, and so does a place
        // for a difference that no level of the scene lists.
        EXPECT_EQ(std::set<int>(order.value().HintOrder.begin(), order.value().HintOrder.end()),
                  ids);
    }
}

}  // namespace

TEST_F(ContentStoreTest, ServedOverHttpItIsAWebStoreOfPackagedVideos) {
    ASSERT_FALSE(levels.empty());
    engine::testing::LocalWebStore store(root());
    std::string url = store.Url("");
    url.pop_back();  // the folders are joined with a "/" of their own
    // Only the game's root moves to the web. root() and Video still lead to the folder, which
    // supplies the bytes to expect.
    App::MS->OverrideDirLocations->RootDir = url;
    App::CSI->VidDownloadTimeOut = 100000;  // real transfers under virtual frames
    VidDownLoadManager::Initialise();
    MenuListItem& item = *levels.back();  // in a scene's own sub-folder

    auto level = LoadLevel(item, 1);
    ASSERT_TRUE(level);
    ASSERT_TRUE(App::CG->VF->VL) << "downloaded, not played from a folder";
    EXPECT_TRUE(App::CG->VF->DownLoadAssetFiles);
    // LoadLevel also stops waiting when a video has failed, so success has to be checked here.
    EXPECT_EQ(App::CG->VF->VL->Status, enumLoadStatus::Ready) << App::CG->GetErrorMessage();
    const VidFile local = Video(item, 1);
    const fs::path packaged = fs::path(local.PlayFileName).parent_path() / local.AssetFileName();
    // The downloaded file is the archive itself, byte for byte, not the clip taken out of it.
    EXPECT_TRUE(ReadFile(App::CG->VF->PlayFileName) == ReadFile(packaged));
    EXPECT_EQ(level->levelcode, item.LevelCode);
}
