// The menu's grid masks and the background band that follows the section of a sectioned
// level list in view.
#include "engine/ui/builders.h"
#include "engine/ui/rect_mask.h"
#include "menu_scene_env.h"

#include <optional>

namespace {

using namespace menu_test;

// Fixture for tests that build a level list by hand. LeftRT and LeftDiff are parallel, matched by
// index, and the tests call CalcCellTopLeft after MakeSections because the scroll code works from
// the depths it derives.
class MenuColourBands : public MenuSceneTest {
  protected:
    // A list's content with a section rectangle at each depth (none for a missing one).
    void MakeSections(const std::vector<std::optional<float>>& depths,
                      std::vector<int> difficulties) {
        auto* content = engine::ui::CreateElement("LevelList", nullptr);
        sd->LevelConnectRect = content;
        sd->LeftRT.clear();
        for (const auto& d : depths) {
            if (!d) {
                // An empty entry keeps the later sections at their own index, so they still line
                // up with their difficulties.
                sd->LeftRT.emplace_back();
                continue;
            }
            auto* section = engine::ui::CreateElement("Section", content->object());
            section->object()->transform.localPosition.y = *d;
            sd->LeftRT.emplace_back(section);
        }
        sd->LeftDiff = std::move(difficulties);
    }
    // Moves the content and calls the scroll handler directly, then runs one second so that the
    // colour has settled before a test reads it.
    void ScrollTo(float contentY) {
        sd->LevelConnectRect->object()->transform.localPosition.y = contentY;
        sd->LevelScrollChanged();
        h.RunFor(1);
    }
    engine::Color Background() const { return sd->Cam->color; }
};

TEST_F(MenuColourBands, TheGridClipsToItsRectangleOnly) {
    UseLevels({"A", "B"});
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(sd->GridRectMask2D);
    EXPECT_EQ(sd->GridRectMask2D->object(), grid->object()) << "the grid's own mask";
    EXPECT_TRUE(sd->GridRectMask2D->enabled());
    // A scene with an image-shaped mask too: the next entry switches it and its picture off.
    auto* other = engine::Object::Create("GridImageMask");
    sd->GridMask = other->AddComponent<engine::ui::RectMask>();
    sd->MaskImage = engine::ui::CreateImage("MaskImage", other);
    // Switched off by hand, so that finding it on again below proves the set-up did it.
    sd->GridRectMask2D->SetEnabled(false);
    sd->SetupSceneButtons(nullptr, true);
    h.RunFrames(2);
    EXPECT_TRUE(sd->GridRectMask2D->enabled());
    EXPECT_FALSE(sd->GridMask->enabled());
    EXPECT_FALSE(sd->MaskImage->enabled());
}

TEST_F(MenuColourBands, GridPresetsAreOnePerColumnCount) {
    UseLevels({"A"});
    ASSERT_TRUE(LoadMenu());
    for (int i = 0; i < kGridLayPropCount; ++i) {
        const GridLayProp& p = sd->GLGProp[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.constraintCount, i + 1);
        // The cells share an 800 by 450 area: with two columns each is 400 by 225.
        EXPECT_FLOAT_EQ(p.cellSize.x * static_cast<float>(i + 1), 800);
        EXPECT_FLOAT_EQ(p.cellSize.y * static_cast<float>(i + 1), 450);
    }
}

TEST_F(MenuColourBands, SectionDepthsMarkMissingSections) {
    UseLevels({"A"});
    ASSERT_TRUE(LoadMenu());
    MakeSections({0.0f, -500.0f, std::nullopt, -1000.0f}, {1, 3, 3, 5});
    sd->CalcCellTopLeft();
    // The missing third section gets -999999, a depth far below any real one, and keeps its place
    // in the list.
    EXPECT_EQ(sd->LeftTopLeft, (std::vector<float>{0, -500, -999999, -1000}));
}

TEST_F(MenuColourBands, TheBackgroundFollowsTheSectionInView) {
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    const DifficultyBands& b = sd->Bands;
    MakeSections({0.0f, -500.0f, std::nullopt, -1000.0f}, {1, 3, 3, 5});
    sd->CalcCellTopLeft();
    // Difficulties 1, 3 and 5 stand for green, yellow and red. The limit is strict: at 500 the
    // section at -500 has not yet taken over, at 501 it has. The last step scrolls back up, so the
    // band must be worked out afresh and not only move forward.
    struct Step {
        float contentY;
        const BaseColorRange* band;
    };
    // A missing section is never reached; the last section passed decides.
    const Step steps[] = {{-10, &b.Green}, {500, &b.Green},   {501, &b.Yellow}, {999, &b.Yellow},
                          {1200, &b.Red},  {1000000, &b.Red}, {250, &b.Green}};
    for (const Step& s : steps) {
        ScrollTo(s.contentY);
        EXPECT_EQ(Background(), s.band->Light) << "content at " << s.contentY;
        EXPECT_EQ(sd->CurrentSchemaColor.Light, s.band->Light) << "content at " << s.contentY;
    }
}

TEST_F(MenuColourBands, ABandNeedsTheGridAndADifficulty) {
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    const DifficultyBands& b = sd->Bands;
    // Two sections but one difficulty, so index 1 has no entry in LeftDiff. Section 0 would give
    // red, which makes green a sign that the colour was left alone.
    MakeSections({0.0f, -500.0f}, {5});
    sd->CalcCellTopLeft();
    ScrollTo(600);
    EXPECT_EQ(Background(), b.Green.Light) << "the second section has no difficulty";
    sd->SceneStarted = false;
    ScrollTo(-10);
    // Both sections are red now, so only the cleared SceneStarted can keep the background green.
    sd->LeftDiff = {5, 5};
    ScrollTo(600);
    EXPECT_EQ(Background(), b.Green.Light) << "not while the grid is being built";
    sd->SceneStarted = true;
    ScrollTo(601);
    EXPECT_EQ(Background(), b.Red.Light);
}

}  // namespace
