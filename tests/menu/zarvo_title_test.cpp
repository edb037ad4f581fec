/*
 * Exercises the ZarvoTitle banner: the text in its letter slots, the timed swap between title and
 * score, its size and position by orientation, and its idle animation. The fixture creates one
 * banner and reads the text back from the slots' letters and shadows. Timed behaviour is checked
 * by running the harness for spans chosen to fall between the banner's steps, so changing a
 * duration in the banner means revisiting them. The banner keeps class-wide state such as
 * ShowingZarvo and instance, hence the reset around each test.
 */
#include "menu/zarvo_title.h"

#include "core/player/level_states.h"
#include "core/transitions/zarvo_title_prefab.h"
#include "menu/zarvo_title_builder.h"
#include "menu_test_env.h"

namespace {

using namespace menu_test;

class TitleTest : public ::testing::Test {
  protected:
    TitleTest() {
        ResetMenuState();
        title = CreateTitleBanner();
        h.RunFrames(1);
    }
    ~TitleTest() override { ResetMenuState(); }

    std::string Letters() const {
        std::string s;
        for (auto& slot : title->TitleMan->Letters)
            s += slot->Letter->text;
        return s;
    }
    std::string Shadows() const {
        std::string s;
        for (auto& slot : title->TitleMan->Letters)
            s += slot->Shadow->text;
        return s;
    }
    // Whether some letter slot is away from its size in the next second and a half.
    bool SlotsMove() {
        // Game time passes while this looks: up to 90 frames when nothing moves, fewer when a slot
        // leaves scale 1 early. Callers have to allow for that in their own timing.
        for (int frame = 0; frame < 90; ++frame) {
            h.RunFrames(1);
            for (auto& slot : title->TitleMan->Letters)
                if (slot->object()->transform.localScale.x != 1.0f)
                    return true;
        }
        return false;
    }
    void SetScore(int trackers) {
        App::UserLevelScores = std::make_shared<LevelStates>();
        LevelState scene("A", "Scene");
        // Each tracker is worth one point, so the number of trackers is the score: SetScore(123)
        // makes 123 ones, shown as "00123".
        scene.TrackerPoints = std::vector<int>(static_cast<std::size_t>(trackers), 1);
        App::UserLevelScores->Add("A", scene);
    }

    engine::testing::Harness h;
    ZarvoTitle* title = nullptr;
};

// Short scores are padded with zeros and long ones lose their leading digits: 1234567 shows as
// "34567".
TEST(TitleScoreText, FiveDigitsFromTheRight) {
    const std::pair<int, const char*> cases[] = {
        {0, "00000"}, {7, "00007"}, {123, "00123"}, {99999, "99999"}, {1234567, "34567"}};
    for (auto [score, text] : cases)
        EXPECT_EQ(ZarvoTitle::ScoreText(score), text) << score;
}

TEST_F(TitleTest, TheTitleFollowsTheRunningGame) {
    const std::pair<KWGames, const char*> cases[] = {{KWGames::Zarvo, "ZARVO"},
                                                     {KWGames::Moszel, "MOSZL"},
                                                     {KWGames::VARuredi, "KWBUD"},
                                                     {KWGames::Unknown, "Ooops"}};
    for (auto [game, text] : cases) {
        // ShowTitle reads the running game when it is called and fills the slots at once, so no
        // frames need to pass before the check.
        KWSetup::CurrentKWGame = game;
        title->ShowTitle();
        EXPECT_EQ(Letters(), text);
    }
}

TEST_F(TitleTest, TheScoreShowsFiveSecondsLetterByLetterThenTheTitleReturns) {
    SetScore(123);
    title->ShowTitle();
    ASSERT_EQ(Letters(), "ZARVO");
    title->SwitchTitle();
    // The flag turns over as soon as the swap starts, well before the letters change.
    EXPECT_FALSE(ZarvoTitle::ShowingZarvo);
    EXPECT_EQ(title->Score, 123);
    // The letters hide one after another (0.15 s each), then 0.25 s, then the new text.
    h.RunFor(0.2);
    EXPECT_TRUE(title->Letter[0]->isHidden() || title->Letter[0]->isHiding());
    // The fifth letter starts hiding after four steps of 0.15 s, at 0.6 s, so at 0.2 s it is still
    // untouched.
    EXPECT_FALSE(title->Letter[4]->isHiding() || title->Letter[4]->isHidden());
    EXPECT_EQ(Letters(), "ZARVO");
    // Now 1.1 s in: five letters at 0.15 s plus the 0.25 s pause make 1.0 s, so the new text has
    // just arrived.
    h.RunFor(0.9);
    EXPECT_EQ(Letters(), "00123");
    // At 5.1 s the score has been up for about four of its five seconds.
    h.RunFor(4.0);
    EXPECT_EQ(Letters(), "00123") << "the score stays for five seconds";
    EXPECT_FALSE(ZarvoTitle::ShowingZarvo);
    // At 8.1 s the five seconds and the swap back, about 1 s more, are both over.
    h.RunFor(3.0);
    EXPECT_TRUE(ZarvoTitle::ShowingZarvo);
    EXPECT_EQ(Letters(), "ZARVO");
}

TEST_F(TitleTest, GrowingWhileTheScoreShowsSwapsBackFirst) {
    SetScore(5);
    title->ShowTitle();
    title->SwitchTitle();
    h.RunFor(2);
    ASSERT_EQ(Letters(), "00005");
    title->SetToLarge();
    // Growing starts the swap back at once, without waiting for the score's five seconds; the
    // letters follow with their usual delay.
    EXPECT_TRUE(ZarvoTitle::ShowingZarvo);
    h.RunFor(2);
    EXPECT_EQ(Letters(), "ZARVO");
    EXPECT_EQ(title->TitlePanelGO->object()->transform.localScale.x, 1.0f);
}

TEST_F(TitleTest, SizesAndPositionsByOrientation) {
    // Landscape: growing does not move the banner; shrinking moves it to the small position.
    title->PortSmallTopPos = -20;
    title->SetToLarge();
    h.RunFor(1);
    EXPECT_EQ(title->TitlePanelGO->anchoredPosition().y, 0);
    title->SetToSmall();
    h.RunFor(1);
    EXPECT_EQ(title->TitlePanelGO->object()->transform.localScale.x, 0.5f);
    // PortSmallTopPos sets the small banner's position in landscape too, despite its name.
    EXPECT_EQ(title->TitlePanelGO->anchoredPosition().y, -20);
    // Portrait: the large banner is 1.5 times and moves to its own top.
    KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Portrait;
    title->SetToLarge();
    h.RunFor(1);
    EXPECT_EQ(title->TitlePanelGO->object()->transform.localScale.x, 1.5f);
    EXPECT_EQ(title->TitlePanelGO->anchoredPosition().y, -100);
}

TEST_F(TitleTest, EveryLetterHasItsShadowAndBothSwapTogether) {
    SetScore(42);
    title->ShowTitle();
    EXPECT_EQ(Shadows(), "ZARVO");
    title->SwitchTitle();
    h.RunFor(1.5);
    EXPECT_EQ(Letters(), "00042");
    EXPECT_EQ(Shadows(), "00042");
    // The shadow sits behind its letter, inside the letter's animated element.
    auto& slot = *title->TitleMan->Letters[0];
    EXPECT_EQ(slot.Shadow->object()->parent(), slot.LetterUIE->object());
    // Siblings are drawn in index order, so the lower index puts the shadow underneath.
    EXPECT_LT(slot.Shadow->object()->SiblingIndex(), slot.Letter->object()->SiblingIndex());
}

TEST_F(TitleTest, TheIdleAnimationRestsWhileAPanelIsOpen) {
    ASSERT_TRUE(title->TitleAnim);
    title->ShowTitle();
    EXPECT_TRUE(SlotsMove()) << "it plays from the start";
    title->HideLetters(true, false);
    EXPECT_FALSE(title->TitleAnim->playing());
    for (auto& slot : title->TitleMan->Letters)
        EXPECT_EQ(slot->object()->transform.localScale.x, 1.0f) << "back to size at once";
    // The search itself runs for a second and a half, which also shows that the animation does not
    // restart on its own.
    EXPECT_FALSE(SlotsMove());
    title->ShowLetters(true, false);
    h.RunFor(0.9);
    EXPECT_FALSE(title->TitleAnim->playing()) << "a second passes first";
    h.RunFor(0.2);
    EXPECT_TRUE(title->TitleAnim->playing());
    // Closing and at once opening another panel: the pending restart is dropped.
    title->HideLetters(true, false);
    title->ShowLetters(true, false);
    // Half a second lies inside the one-second wait, so the restart is still pending when the
    // letters are hidden again. The two seconds after that run well past the moment it was due.
    h.RunFor(0.5);
    title->HideLetters(true, false);
    h.RunFor(2);
    EXPECT_FALSE(title->TitleAnim->playing());
}

TEST_F(TitleTest, ASecondBannerRemovesItselfAndTheFirstKeepsItsState) {
    // A text that no game's title uses: had the second banner reset the first, the letters would
    // no longer read "HELLO".
    title->SwitchToOther("HELLO");
    h.RunFor(2);
    ASSERT_EQ(Letters(), "HELLO");
    engine::Object* second = engine::Object::Create("Second");
    second->AddComponent<ZarvoTitle>();
    h.RunFrames(2);
    EXPECT_EQ(ZarvoTitle::instance.get(), title);
    // With a banner already present, CreateTitleBanner hands back that one instead of building
    // another.
    EXPECT_EQ(CreateTitleBanner(), title);
    EXPECT_EQ(Letters(), "HELLO");
}

}  // namespace
