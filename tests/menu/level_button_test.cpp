/*
 * Creates level buttons from their template and checks how one is set up as a level, a sub-menu or
 * a back button, and what a tap then does to the current menu, the action log and the level
 * trackers. The fixture lays out a main menu holding one sub-menu and one level, which the taps
 * move through. It also provides the resolution notifier, whose subscriber count shows whether
 * buttons sign on and off properly. The last test covers the button that sets the level list
 * scrolling.
 */
#include "menu/level_button.h"
#include "core/records/user_audit.h"
#include "core/screen/screen_resolution_chged.h"
#include "data/content/load_texture_file.h"
#include "engine/ui/builders.h"
#include "menu/level_button_builder.h"
#include "menu_test_env.h"
#include "play/bonus_diffs.h"

#include <ostream>

namespace {

using namespace menu_test;

constexpr const char* kScene = "Level Buttons";
// Three different colours, so a part painted with the wrong one fails its check.
const BaseColorRange kBand{{0.2f, 0.8f, 0.2f, 1}, {0.6f, 1, 0.6f, 1}, {0.1f, 0.4f, 0.1f, 1}};

class LevelButtonTest : public ::testing::Test {
  protected:
    LevelButtonTest() {
        ResetMenuState();
        UserActionLog::Clear();
        engine::Scenes::ClearRegistrations();
        h.Register(kScene, [](engine::Scene&) {
            engine::Object::Create("ScreenHandling")->AddComponent<ScreenResolutionChged>();
            auto* canvas = engine::ui::CreateCanvas("LevelCanvas", 1, {1920, 1080});
            engine::ui::CreateElement("Levels", canvas->object());
        });
        // Comes after the reset, which would clear it, and before the scene loads.
        UseMenu({{"MAIN", {{"SUB"}, {"A-1"}}}, {"SUB", {{"B-1"}}}});
        h.LoadScene(kScene);
        h.RunFrames(1);
        parent = engine::Object::Find("Levels");
        screen = engine::FindFirst<ScreenResolutionChged>();
    }
    ~LevelButtonTest() override {
        engine::Scenes::ClearRegistrations();
        UserActionLog::Clear();
        ResetMenuState();
    }
    // Starts under the canvas; the set-up call moves the button to the parent it is given.
    LevelButton* Button() { return CreateLevelButton(engine::Object::Find("LevelCanvas")); }
    // Finds an item by its level code or its sub-menu code, across all lists, and returns null if
    // neither matches. The item is the menu's own and not a copy, so a test that changes it
    // changes the menu.
    std::shared_ptr<MenuListItem> Item(const std::string& code) {
        for (const auto& list : *App::MS->MenuList)
            for (const auto& item : *list->MenuListItems)
                if (item->LevelCode == code || item->SubMenuCode == code)
                    return item;
        return nullptr;
    }

    engine::testing::Harness h;
    engine::Object* parent = nullptr;
    ScreenResolutionChged* screen = nullptr;
};

TEST(LevelButtonFill, ScoreAgainstMaximum) {
    struct Row {
        int score, max;
        float fill;
    };
    // The fill shrinks as the score grows, but not evenly: half the maximum still leaves 0.75. A
    // maximum of 0 gives 0 with no division, and 12 of 10 stays at 0 where the formula could go
    // negative.
    for (Row r : {Row{0, 10, 1}, Row{5, 10, 0.75f}, Row{10, 10, 0}, Row{0, 0, 0}, Row{3, 0, 0},
                  Row{12, 10, 0}, Row{1, 1, 0}, Row{0, 1, 1}})
        EXPECT_FLOAT_EQ(LevelButton::FillAmount(r.score, r.max), r.fill)
            << r.score << " of " << r.max;
}

TEST_F(LevelButtonTest, LevelTileShowsScoreColoursAndFill) {
    LevelButton* b = Button();
    b->SetupLevelButton(Item("A-1"), 5, 10, 0, parent, kBand, false, false);
    EXPECT_EQ(b->object()->parent(), parent);
    EXPECT_EQ(b->LevelScore->text, "5/10");
    EXPECT_EQ(b->SceneDesciption->text, "Level A-1");
    EXPECT_EQ(b->BackGroundSprite->color, kBand.Light);
    engine::Color panel = kBand.Norm;
    // The text panel takes the band's normal colour but an alpha of its own, so the icon behind
    // shows through.
    panel.a = 0.7f;
    EXPECT_EQ(b->TextPanel->color, panel);
    EXPECT_FLOAT_EQ(b->SuccessSprite->fillAmount, 0.75f);
    EXPECT_EQ(b->SuccessSprite->color, kBand.Norm);
    EXPECT_FALSE(b->SubMenuSprite->object()->activeSelf());
    // The template's icon loader and bonus badge are for the menu that places the buttons:
    // setting a tile up starts no load and shows no badge.
    h.RunFrames(1);
    ASSERT_TRUE(b->ISx && b->BonusDiffObj);
    EXPECT_EQ(b->ISx->object(), b->LevelIconSprite->object());
    EXPECT_TRUE(b->ISx->TextureFileName.empty());
    EXPECT_FALSE(b->BonusDiffObj->object()->activeSelf());
}

TEST_F(LevelButtonTest, SubMenuLabel) {
    MenuListItem item;
    item.SubMenuCode = "X";
    item.title = "Plain";
    item.Difficulty = 3;
    struct Row {
        const char* name;
        const char* label;
    };
    // With three parts the label takes the last one, with two it takes the whole name, and with no
    // dash the title is used and the score is left out.
    for (Row r : {Row{"City-Park-Night", "Medium  (night) 0/10"},
                  Row{"City-Day", "Medium  (city-day) 0/10"}, Row{"Nodash", "Plain"}}) {
        item.name = r.name;
        EXPECT_EQ(LevelButton::LevelButtonText("0/10", item), r.label) << r.name;
    }
    LevelButton* b = Button();
    auto sub = Item("SUB");
    // Changes the menu's own item; the full set-up must give the same label as the direct call
    // above.
    sub->name = "Zone-Park-Night";
    sub->Difficulty = 3;
    b->SetupLevelButton(sub, 0, 10, 0, parent, kBand, false, false);
    EXPECT_EQ(b->SceneDesciption->text, "Medium  (night) 0/10");
    EXPECT_TRUE(b->SubMenuSprite->object()->activeSelf());
}

TEST_F(LevelButtonTest, TapsOpenTheSubMenuStartTheLevelAndGoBack) {
    LevelButton* sub = Button();
    sub->SetupLevelButton(Item("SUB"), 0, 1, 0, parent, kBand, false, false);
    sub->object()->GetComponent<engine::ui::Button>()->onClick.Raise();
    // The back button below depends on this step: it can return to "MAIN" only from inside the
    // sub-menu.
    EXPECT_EQ(App::MS->CurrentMenuList()->code, "SUB");

    LevelButton* back = Button();
    back->SetupBackButton(parent, {10, 20});
    EXPECT_EQ(back->SceneDesciption->text, "BACK");
    EXPECT_TRUE(back->LevelBackSprite->object()->activeSelf());
    EXPECT_FALSE(back->LevelIconSprite->object()->activeSelf());
    EXPECT_FALSE(back->LevelScore->object()->activeSelf());
    EXPECT_EQ(engine::ui::RectOf(back->object())->anchoredPosition(), (engine::Vec2{10, 20}));
    back->object()->GetComponent<engine::ui::Button>()->onClick.Raise();
    EXPECT_EQ(App::MS->CurrentMenuList()->code, "MAIN");

    LevelButton* level = Button();
    level->SetupLevelButton(Item("A-1"), 0, 2, 0, parent, kBand, false, false);
    // Set up again: the tap is replaced, not added.
    level->SetupLevelButton(Item("A-1"), 1, 2, 0, parent, kBand, false, false);
    EXPECT_EQ(level->object()->GetComponent<engine::ui::Button>()->onClick.Count(), 1u);
    level->object()->GetComponent<engine::ui::Button>()->onClick.Raise();
    // This is the whole log, so the level was started once and the two menu taps before it wrote
    // nothing.
    EXPECT_EQ(UserActionLog::Log, "0G");
    ASSERT_NE(App::CurrLevelTrackers, nullptr);
    // These match the score and maximum of the second set-up; the first would have left "0" in
    // front.
    EXPECT_EQ(*App::CurrLevelTrackers, (std::vector<std::string>{"1", "2"}));
}

TEST_F(LevelButtonTest, DownloadedMarkHearsTheResolutionNoticeOnceUntilDestroyed) {
    LevelButton* b = Button();
    // Counted from here, since the scene may have subscribers of its own.
    const std::size_t before = screen->VideoResolutionCount();
    b->SetupLevelButton(Item("A-1"), 0, 2, 0, parent, kBand, false, false);
    b->SetupDownLoadedImage(*Item("A-1"));  // a second set-up
    // Two set-ups of one button may add only one subscription, or it would be told twice.
    EXPECT_EQ(screen->VideoResolutionCount(), before + 1);
    EXPECT_FALSE(b->DownLoadedImage->object()->activeSelf());  // not in the cache

    App::CSI->ShowLevelDownLoadedImage = false;
    LevelButton* off = Button();
    off->SetupLevelButton(Item("A-1"), 0, 2, 0, parent, kBand, false, false);
    // With the mark turned off in the settings, a button does not subscribe at all.
    EXPECT_EQ(screen->VideoResolutionCount(), before + 1);

    engine::Destroy(b->object());
    h.RunFrames(1);
    // Back at the starting count, which also shows that the second button added nothing.
    EXPECT_EQ(screen->VideoResolutionCount(), before);
    ScreenResolutionChged::CallVideoResolutionHasChgedEvent();  // reaches nobody gone
}

TEST_F(LevelButtonTest, ScrollButtonFlingsTheListUp) {
    auto* grid = engine::ui::CreateScrollGrid("LevelScrollRect", parent);
    engine::ui::RectOf(grid->object())->Stretch();
    grid->cellSize = {100, 100};
    grid->createHolder = [](engine::Object* content) {
        return engine::ui::CreateElement("Cell", content)->object();
    };
    // Enough rows for the fling to have somewhere to go.
    grid->SetItemCount(200);
    auto* scroll = engine::Object::Create("ScrollButton")->AddComponent<LevelScrollButton>();
    scroll->LevelScrollRect = grid;
    scroll->ScrollButtonPressed();
    // The speed is set in the call; the movement and the slowing down come with the frames.
    EXPECT_EQ(grid->velocity, (engine::Vec2{0, 500}));
    h.RunFor(0.5);
    EXPECT_GT(grid->scrollOffset(), 0);
    EXPECT_LT(grid->velocity.y, 500);
    h.RunFor(30);
    // The list must come to a full stop and not creep on at a tiny speed.
    EXPECT_EQ(grid->velocity.y, 0);
}

}  // namespace
