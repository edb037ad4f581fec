// The markers of the play scene: found markers follow their differences on both halves,
// frame by frame, at the level model's positions; miss markers and their colours; the
// bonus badge and the score line's lock dots.
#include "play_scene_test_env.h"

#include "engine/ui/rect_transform.h"
#include "play/bonus_diffs.h"
#include "play/layout_sprites.h"
#include "play/miss_sprite.h"
#include "play/score_manager.h"
#include "play/success_sprite.h"

#include <nlohmann/json.hpp>

namespace {

using namespace playscene;

// One split-screen arrangement to test: leveltype "H" puts the second half to the right of the
// first, the other value used here puts it below.
struct Layout {
    const char* name;
    const char* leveltype;
    float halfWidth, halfHeight;  // the track screen of one half
};

// GoogleTest finds this overload by argument-dependent lookup and prints the layout's name in
// messages instead of the struct's raw bytes.
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

class FoundMarkers : public PlaySceneTest, public ::testing::WithParamInterface<Layout> {};

// Marks tracker 1 as found without a tap, seeks the video to two frames and checks at each that
// both of its markers sit where the level model puts the difference. Tracker 2 is left unfound as
// the counter-check.
TEST_P(FoundMarkers, FollowTheirDifferencesOnBothHalves) {
    const Layout& layout = GetParam();
    auto json = nlohmann::json::parse(
        ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json"));
    // Only the level file is changed. Both layouts run on the same clip, so the expected positions
    // come from these fields and the model, not from the picture.
    json["leveltype"] = layout.leveltype;
    json["trackscrwidth"] = layout.halfWidth;
    json["trackscrheight"] = layout.halfHeight;
    UseLocal();
    PutLevel(localRoot, 1, json.dump());
    StartGame();
    ASSERT_TRUE(Playing());
    levelobj& level = *scr::level;
    // Found as an earlier find is pre-marked: the tracker and the game log's count.
    level.MarkTrackerFound(1);
    App::GL->FoundTrackerCount += 1;
    // The offset from a point on the first half to the same point on the second, in the level's HD
    // pixels: (960, 0) for the "H" case and (0, 540) for the "V" case.
    const engine::Vec2 secondHalf = std::string(layout.leveltype) == "H"
                                        ? engine::Vec2{layout.halfWidth, 0}
                                        : engine::Vec2{0, layout.halfHeight};
    for (int seek : {20, 90}) {
        SCOPED_TRACE(seek);
        controller->GVP->SetFrame(seek);
        // The marker is compared only once the controller reports the sought frame. Earlier, the
        // marker and the model's position could belong to different frames.
        ASSERT_TRUE(h.RunUntil([&] { return controller->CurrentFrameNo == seek; }, 2));
        const int frame = controller->CurrentFrameNo;
        const engine::Vec2 hd{level.GetTrackerX(1, frame, false), level.GetTrackerY(1, frame)};
        for (int half : {0, 1}) {
            SuccessSprite* marker = SpriteManager::Found(1, half);
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->object()->activeSelf()) << half;
            // The offset is added before the conversion because it is in HD pixels; added
            // afterwards, it would miss the scaling to the screen.
            const engine::Vec2 expected =
                DrawObjects::ConvertHDtoScreen(half == 0 ? hd : hd + secondHalf);
            const engine::Vec2 at = engine::ui::RectOf(marker->object())->anchoredPosition();
            EXPECT_FLOAT_EQ(at.x, expected.x) << half;
            EXPECT_FLOAT_EQ(at.y, expected.y) << half;
            EXPECT_FLOAT_EQ(engine::ui::RectOf(marker->object())->sizeDelta.x,
                            DrawObjects::VidDistanceScreen(60))
                << "the red box is 60 wide";
        }
        // Not found: its markers stay hidden.
        EXPECT_FALSE(SpriteManager::Found(2, 0)->object()->activeSelf());
    }
}

// The lambda turns the layout's name into the test's suffix, so names must stay unique and free of
// spaces and punctuation, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Layouts, FoundMarkers,
                         ::testing::Values(Layout{"SideBySide", "H", 960, 540},
                                           Layout{"AboveEachOther", "V", 1920, 540}),
                         [](const ::testing::TestParamInfo<Layout>& i) { return i.param.name; });

// The red values fit start + (end - start) * step / (count - 1). A count of 1 or 0 would make that
// divisor zero or negative, and there the start colour is expected.
TEST(MissMarkerColour, FollowsTheBurstAndNeverDividesByZero) {
    const engine::Color start{0.9f, 0, 0, 0.7f}, end{0.1f, 0, 0, 0.7f};
    struct Case {
        int step, count;
        bool alpha;
        float red, a;
    };
    // Step 2 of 5 is halfway: 0.9 - 0.8 * 2/4 = 0.5. Step 6 of 5 runs past the end unclamped: 0.9
    // - 0.8 * 6/4 = -0.3. With alpha false the result is fully opaque, whatever the two colours
    // hold.
    for (const Case c : {Case{0, 5, true, 0.9f, 0.7f}, Case{4, 5, true, 0.1f, 0.7f},
                         Case{2, 5, false, 0.5f, 1.f}, Case{6, 5, true, -0.3f, 0.7f},
                         Case{3, 1, true, 0.9f, 0.7f}, Case{0, 0, true, 0.9f, 0.7f}}) {
        const engine::Color got = MissSprite::StepColour(start, end, c.step, c.count, c.alpha);
        EXPECT_NEAR(got.r, c.red, 1e-5) << c.step << "/" << c.count;
        EXPECT_NEAR(got.a, c.a, 1e-5) << c.step << "/" << c.count;
        EXPECT_TRUE(std::isfinite(got.r));
    }
}

// SetNumber keeps the count as given, but the picture stops at "bonus-6": 7 and 40 both show it
// while NumBonusDiffs stays 7 and 40. Zero and negative counts hide the badge.
TEST_F(PlaySceneTest, BonusBadgeShowsUpToSixBalls) {
    StartGame();
    auto* badge = engine::FindFirst<BonusDiffs>();
    ASSERT_NE(badge, nullptr);
    struct Case {
        int count;
        bool shown;
        const char* sprite;
    };
    for (const Case c :
         {Case{1, true, "bonus-1"}, Case{6, true, "bonus-6"}, Case{7, true, "bonus-6"},
          Case{40, true, "bonus-6"}, Case{0, false, nullptr}, Case{-1, false, nullptr}}) {
        badge->SetNumber(c.count);
        EXPECT_EQ(badge->NumBonusDiffs, c.count);
        EXPECT_EQ(badge->Badge->object()->activeSelf(), c.shown) << c.count;
        if (c.sprite)
            EXPECT_EQ(badge->BonusImage->sprite, c.sprite) << c.count;
    }
}

// Locks player 1 by writing the game log directly, then checks the dots by calling the function
// with chosen times and the visible text by running frames.
TEST_F(PlaySceneTest, TheScoreLineCountsDownTheLockInDots) {
    UseLocal();
    PutLevel(localRoot, 1);
    StartGame();
    ASSERT_TRUE(Playing());
    auto* scores = engine::FindFirst<ScoreManager>();
    auto& gl = *App::GL;
    const double t = gl.CurrentGameSeconds();
    gl.PlayerTapPenalise[0] = true;
    // The end is a point on the game clock, not a duration, so it must be built from the current
    // game time.
    gl.PlayerTapPenaliseEndTime[0] = static_cast<float>(t + 2);
    // With 2 s left there are five dots, with 0.4 s left one, and past the end an empty string,
    // not a negative count.
    EXPECT_EQ(scores->PlayerPenalitySecs(t, 0), ".....");
    EXPECT_EQ(scores->PlayerPenalitySecs(t + 1.6, 0), ".");
    EXPECT_EQ(scores->PlayerPenalitySecs(t + 2.5, 0), "");
    EXPECT_EQ(scores->PlayerPenalitySecs(t, 1), "") << "player 2 is not locked";
    h.RunFrames(1);
    // Only the first dot is checked, since the frame just run has already used up a little of the
    // lock.
    EXPECT_TRUE(scores->MainScoretext->text.starts_with("XX/XX.")) << scores->MainScoretext->text;
    // The lock ends on the game clock and the score comes back.
    h.RunFor(2.2);
    EXPECT_FALSE(gl.PlayerTapPenalise[0]);
    EXPECT_EQ(scores->MainScoretext->text, "0/1");
}

}  // namespace

namespace {

// Needs no play scene: a bare harness and hand-made objects are enough, with the Im field set by
// the test.
TEST(LayoutSprites, PictureAndTurnByLayoutCode) {
    engine::testing::Harness h;
    auto* o = engine::Object::Create("pos");
    auto* im = o->AddComponent<engine::ui::Image>();
    auto* pos = o->AddComponent<PosSprite>();
    pos->Im = im;
    struct Case {
        const char* code;
        bool shown;
        const char* sprite;
        float turn;
    };
    for (const Case c :
         {Case{"LAND-MID", true, "pos-centre", -90},
          Case{"LAND-TOP-PAN", true, "pos-pan", 90},  // the later match wins
          Case{"LAND-BOT", true, "pos-left", 90}, Case{"RSTAT", true, "pos-left", 180},
          Case{"MIDDLE", true, "pos-centre", 0}, Case{"NOWHERE", false, nullptr, 0},
          Case{"", false, nullptr, 0}}) {
        // The object is shown again before each case. Otherwise the empty code would pass merely
        // because "NOWHERE" had already hidden it.
        o->SetActive(true);
        pos->SetSprite(c.code);
        EXPECT_EQ(o->activeSelf(), c.shown) << c.code;
        if (!c.sprite)
            continue;
        EXPECT_EQ(im->sprite, c.sprite) << c.code;
        EXPECT_FLOAT_EQ(o->transform.localEulerAngles.z, c.turn) << c.code;
    }
    auto* frame = engine::Object::Create("frame")->AddComponent<FrameSprite>();
    frame->Im = frame->object()->AddComponent<engine::ui::Image>();
    // The part after the dash picks the frame: "ML" the mirrored one, "LAND" the vertical one, and
    // "1" the plain horizontal one.
    for (auto [code, sprite] :
         {std::pair{"CITY-ML", "frame-horz-mirror"}, std::pair{"CITY-LAND", "frame-vert"},
          std::pair{"CITY-1", "frame-horz"}}) {
        frame->SetSprite(code);
        EXPECT_EQ(frame->Im->sprite, sprite) << code;
    }
    frame->SetSprite("CITY");
    EXPECT_FALSE(frame->object()->activeSelf()) << "a code without \"-\"";
}

}  // namespace
