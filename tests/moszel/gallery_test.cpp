// layers: also tests/menu (the icons are the pictures the menu tests serve from the local store)
// The level gallery: the carousel opened from the in-scene menu with the built-in levels and
// their icons from the local web store (one missing), its fading, its sweeps to either end,
// and the centred item playing its level; then an item, the soft mask and the developers'
// list on their own.
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_file_locations.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "engine/core/input.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/builders.h"
#include "engine/ui/draw_list.h"
#include "moszel/scene_icon_manager.h"
#include "moszel/xq_gallery_item.h"
#include "moszel/xq_gallery_manager.h"
#include "moszel/xq_gallery_soft_mask.h"
#include "moszel_menu_env.h"
#include "tests/menu/menu_scene_env.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

namespace ui = engine::ui;
using moszel_test::MoszelMenuEnv;

// A new list on each call, so a test can replace or change its levels without touching another's.
std::shared_ptr<MZFileList> Levels() {
    auto levels = std::make_shared<MZFileList>();
    levels->FileList = std::vector<MZFile>{{"MZFile", "PROMVID", "Colour bars"},
                                           {"MZFile", "LIFE", "Game of life"},
                                           {"MZFile", "PATTERN", "Test pattern"}};
    // Called after the list is filled, because the lookup by code is built from its entries.
    levels->InitDict();
    return levels;
}

// Fixture that serves the menu system's files from a local web store. The store and levels are set
// before a test enters the scene, so the icons are looked for there. The helpers reading the
// carousel need gallery, which the test sets once the carousel is open.
class GalleryTest : public MoszelMenuEnv {
  protected:
    // The harness h belongs to the base class and so is ready when the store takes its folder from
    // it.
    GalleryTest() : store(h.dataDir() / "store") {
        App::MS = std::make_shared<MenuSystem>();
        App::MS->MoszelLevels = Levels();
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        // With "Live" as extension the icon of LIFE is fetched as Live/MOSZEL/LIFE.jpg, the place
        // where the loop below writes it. The icons are 40 and 41 wide, so a width tells them
        // apart.
        App::MS->OverrideDirLocations->RootDir = store.Url("");
        App::MS->OverrideDirLocations->RootDirExt = "Live";
        // PATTERN's icon is missing.
        for (auto [code, width] : {std::pair{"PROMVID", 40}, std::pair{"LIFE", 41}})
            menu_test::WriteIcon(store.Root() / "Live" / "MOSZEL" / (std::string(code) + ".jpg"),
                                 {0, 1, 0, 1}, width);
    }
    xq_GalleryItem* Item(int i) const {
        return gallery->cacheGallery.at(static_cast<std::size_t>(i)).get();
    }
    float Position() const { return gallery->ScrollList->horizontalNormalizedPosition(); }
    static int Width(const engine::Ref<ui::Image>& image) {
        // Gives 0 when there is no picture at all, which keeps that case apart from the
        // placeholder with its width of 1.
        return image && image->texture ? image->texture->width() : 0;
    }
    // What the interface draws of the element this frame, with its colour after the fades.
    static std::optional<ui::DrawCommand> Drawn(const engine::Object* o) {
        // An element missing from the draw list gives nothing, so a hidden one fails the test
        // rather than passing with a stale colour.
        for (auto& c : ui::CollectDrawList())
            if (c.object == o)
                return c;
        return std::nullopt;
    }
    bool IconsSettled() const {
        // The carousel may still be filling, and its icons are judged only when all three items
        // exist.
        if (gallery->cacheGallery.size() < 3)
            return false;
        for (const char* code : {"PROMVID", "LIFE", "PATTERN"}) {
            auto icon = SceneIconManager::FindSceneCode(code);
            // Failed counts as settled as well. PATTERN has no icon and would never become ready,
            // so waiting for Ready alone would not end.
            if (!icon || (icon->Initialised != enumLoadStatus::Ready &&
                          icon->Initialised != enumLoadStatus::Failed))
                return false;
        }
        return true;
    }

    engine::testing::LocalWebStore store;
    xq_GalleryManager* gallery = nullptr;
};

TEST_F(GalleryTest, TheCarouselShowsTheLevelsSweepsToItsEndsAndPlaysTheCentredOne) {
    Enter();
    ASSERT_TRUE(Press("GalleryButton"));
    gallery = engine::FindFirst<xq_GalleryManager>();
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return IconsSettled(); }));
    EXPECT_EQ(gallery->object()->name(), xq_GalleryManager::XQFName);
    h.RunFor(2);  // the fades and the centre look settle

    struct Shown {
        const char* code;
        const char* title;
        int iconWidth;  // 1: the placeholder stays, the icon image disabled
        float alpha;    // at the start position
        bool centred;
    };
    // An item off the centre gets its distance from the nearer screen edge as alpha, as a share of
    // the width. LIFE stands at 1300 of 1920, so 1 - 0.677 = 0.323; PATTERN at 1640 gets 1 - 0.854
    // = 0.146.
    const Shown shown[] = {
        {"PROMVID", "Colour bars", 40, 1, true},
        {"LIFE", "Game of life", 41, 1 - 1300.0f / 1920, false},
        {"PATTERN", "Test pattern", 1, 1 - 1640.0f / 1920, false},
    };
    for (int i = 0; i < 3; ++i) {
        const Shown& s = shown[i];
        xq_GalleryItem* item = Item(i);
        EXPECT_EQ(item->Code, s.code);
        EXPECT_EQ(item->m_Text->text, s.title) << "a failed icon keeps its title";
        EXPECT_EQ(Width(item->Icon), s.iconWidth) << s.code;
        EXPECT_EQ(Width(item->Reflection), s.iconWidth) << s.code << ": the reflection";
        EXPECT_EQ(item->Icon->enabled(), s.iconWidth > 1) << s.code;
        EXPECT_NEAR(item->GroupAlpha->alpha, s.alpha, 0.01) << s.code;
        // The picture fades; the title stays readable on its opaque plate.
        const auto title = Drawn(item->m_Text->object());
        const auto plate = Drawn(item->object()->FindChild("TextBand"));
        ASSERT_TRUE(title && plate) << s.code;
        // The title fades no lower than one half: PATTERN's picture is at 0.146 while its title
        // must still reach 0.5.
        EXPECT_GE(title->color.a, std::max(s.alpha, 0.5f) - 0.01f) << s.code;
        EXPECT_EQ(plate->color.a, 1) << s.code;
        EXPECT_EQ(item->OnCenter, s.centred) << s.code;
    }

    // An item aside does nothing when tapped; while a pointer holds it down its content's
    // "select" is set.
    const std::string before = grid->MZGP.LevelCode;
    // Down and up over the same item make a tap, taken apart here so the state in between can be
    // read.
    engine::Input::PointerDown(0, ui::testing::ScreenCenter("GalleryItem 1"));
    h.RunFrames(1);
    EXPECT_TRUE(Item(1)->ContentAnim->GetBool("select"));
    engine::Input::PointerUp(0, ui::testing::ScreenCenter("GalleryItem 1"));
    h.RunFrames(1);
    EXPECT_FALSE(Item(1)->ContentAnim->GetBool("select"));
    EXPECT_EQ(grid->MZGP.LevelCode, before);
    EXPECT_TRUE(engine::Object::Find("Gallery"));

    // A sweep right, turned back half-way: it ends at the left end and stays there.
    ASSERT_TRUE(Press("GalleryRightButton"));
    // A full sweep takes about a second, so after 0.3 the list should be near 0.3; the bounds
    // leave room for how it speeds up.
    h.RunFor(0.3);
    EXPECT_GT(Position(), 0.2f);
    EXPECT_LT(Position(), 0.4f);
    ASSERT_TRUE(Press("GalleryLeftButton"));
    // Enough for the way back from there. If the first sweep were still running it would pull the
    // list off 0 again.
    h.RunFor(0.5);
    EXPECT_EQ(Position(), 0);
    // The whole sweep right takes at most a second.
    ASSERT_TRUE(Press("GalleryRightButton"));
    h.RunFor(1.1);
    EXPECT_EQ(Position(), 1);
    // Another second at rest, to show that nothing moves the list after the sweep is over.
    h.RunFor(1);
    EXPECT_EQ(Position(), 1);
    EXPECT_TRUE(Item(2)->OnCenter);
    EXPECT_FALSE(Item(0)->OnCenter);
    EXPECT_NEAR(Item(2)->GroupAlpha->alpha, 1, 0.01);

    // The centred item plays its level and the gallery closes.
    ASSERT_TRUE(Press("GalleryItem 2"));
    // The level code is the item's code behind the prefix "MOSZEL-".
    EXPECT_EQ(grid->MZGP.LevelCode, "MOSZEL-PATTERN");
    EXPECT_FALSE(engine::Object::Find("Gallery"));
    // PATTERN is counted too, so an icon that failed is not asked for again.
    for (const char* code : {"PROMVID", "LIFE", "PATTERN"})
        EXPECT_EQ(store.RequestCount(std::string("Live/MOSZEL/") + code + ".jpg"), 1)
            << code << ": each icon asked for once";
}

// Only the harness: these tests build single parts by hand and need neither the scene nor the
// store.
class GalleryPartsTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
};

TEST_F(GalleryPartsTest, AnItemFadesByItsPlaceAndNeedsItsAnimator) {
    // A width of 1000 turns a position straight into pixels: 0.3 is x = 300.
    engine::Screen::Set(1000, 500, 96);
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    struct Case {
        float position;
        float alpha;
    };
    // Outside the middle the alpha is the distance to the nearer edge, so 0.3 and 0.7 both give
    // 0.3. From 0.45 to 0.55, both ends included, the item is fully shown.
    for (const Case c : {Case{0.3f, 0.3f}, Case{0.5f, 1}, Case{0.45f, 1}, Case{0.55f, 1},
                         Case{0.7f, 0.3f}, Case{0.05f, 0.05f}}) {
        auto* rect = ui::CreateElement("Item", canvas->object());
        rect->Place({0, 0.5f}, {100, 100}, {1000 * c.position, 0});
        // With the pivot in the middle the placed point is the item's centre, which is what its
        // position is measured by.
        rect->pivot = {0.5f, 0.5f};
        auto* item = rect->object()->AddComponent<xq_GalleryItem>();
        EXPECT_NEAR(item->ScreenHorizontalPosition(), c.position, 1e-4) << c.position;
        // Called directly, so the alpha is checked right after one update with no frame in
        // between.
        item->OnUpdate();
        EXPECT_NEAR(item->currentAlpha, c.alpha, 1e-4) << c.position;
        engine::Destroy(rect->object());
    }

    engine::testing::LogCapture log;
    auto* bare =
        ui::CreateElement("Bare", canvas->object())->object()->AddComponent<xq_GalleryItem>();
    // The missing animator is logged as an error, but the code and title are stored all the same.
    bare->GetInfoOrig("PROMVID", nullptr, "Colour bars", nullptr);
    EXPECT_TRUE(log.Contains("This don't have Animation component", engine::LogLevel::Error));
    EXPECT_EQ(bare->Code, "PROMVID");
    EXPECT_EQ(bare->m_InfoItem, "Colour bars");
}

TEST_F(GalleryPartsTest, TheSoftMaskMapsItsPictureOntoTheMaskArea) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    auto* area = ui::CreateElement("Area", canvas->object());
    area->Place({0, 0}, {400, 200}, {100, 50});
    auto* mask = area->object()->AddComponent<xq_GallerySoftMask>();
    mask->HardBlend = true;
    mask->CutOff = 0.25f;
    // The material is made by the component itself while frames run, so it cannot be read before
    // this.
    h.RunFrames(2);
    ASSERT_TRUE(mask->material());
    EXPECT_EQ(mask->material()->shader(), "Gallery/SoftMaskShader");
    // Scale and offset turn a canvas point into a place on the mask picture, 0 to 1 over the area.
    // Across, x = 100 gives 100/400 - 100/400 = 0 and x = 500 gives 1; upwards, y = 50 gives 0 and
    // y = 250 gives 1.
    const engine::Vec4 st = mask->material()->GetVector("_AlphaMask_ST");
    EXPECT_FLOAT_EQ(st.x, 1.0f / 400);
    EXPECT_FLOAT_EQ(st.y, 1.0f / 200);
    EXPECT_FLOAT_EQ(st.z, -100.0f / 400);
    EXPECT_FLOAT_EQ(st.w, -50.0f / 200);
    // The switches reach the shader as numbers, 1 for on and 0 for off.
    EXPECT_EQ(mask->material()->GetFloat("_HardBlend"), 1);
    EXPECT_EQ(mask->material()->GetFloat("_FlipAlphaMask"), 0);
    EXPECT_EQ(mask->material()->GetFloat("_CutOff"), 0.25f);
}

TEST_F(GalleryPartsTest, TheDevelopersListReplacesTheLevelsOnlyWhenItHoldsSome) {
    auto* gallery = engine::Object::Create("G")->AddComponent<xq_GalleryManager>();
    // Set once for all cases: the first three must leave these levels standing, and the valid list
    // comes last because it replaces them.
    gallery->MZFL = Levels();
    struct Case {
        const char* name;
        const char* text;  // null: no file
        std::size_t levels;
    };
    const Case cases[] = {
        {"no file", nullptr, 3},
        {"an empty file", "", 3},
        {"not a list", "{\"FileList\": 5}", 3},
        {"a list", R"({"FileList": [{"Code": "DEV", "Description": "Dev level"}]})", 1},
    };
    for (const Case& c : cases) {
        gallery->WebVidListFile = (h.dataDir() / (std::string(c.name) + ".json")).string();
        // The stream closes at the end of the statement, so the text is on disk before the list is
        // loaded. Without a text the path names no file.
        if (c.text)
            std::ofstream(gallery->WebVidListFile) << c.text;
        gallery->LoadWebVidList();
        ASSERT_TRUE(gallery->MZFL && gallery->MZFL->FileList) << c.name;
        EXPECT_EQ(gallery->MZFL->FileList->size(), c.levels) << c.name;
    }
    // The lookup by code has to follow the new list, not just the list itself.
    EXPECT_EQ(gallery->MZFL->FileListDict.count("DEV"), 1u);
}

}  // namespace
