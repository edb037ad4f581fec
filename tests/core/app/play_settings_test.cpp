/*
 * Checks how PlaySettings takes its values from the defaults in App::CSI, hands out the codes of
 * the next levels and decides whether the tap penalty applies. Defaults and user choices are
 * reached through App, so its state is reset around each test.
 */
#include "core/app/play_settings.h"

#include "core/app/app.h"

#include <gtest/gtest.h>

namespace {

class PlaySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { App::ResetClassState(); }
    void TearDown() override { App::ResetClassState(); }
};

TEST_F(PlaySettingsTest, CopiesThePlayFieldsButNeverTheLevelChainFromTheDefaults) {
    // A reference, so the lines below change the very defaults that the constructor reads. The
    // TapPen values and TwoPlayer differ from the built-in ones, which makes a missed copy show.
    PlaySettings& d = App::CSI->DefaultPlaySettings;
    d.GameTypeVal = 90;
    d.GameType = 1;
    d.TwoPlayer = true;
    d.TapPen = false;
    d.TapPenCount = 9;
    d.TapPenSecs = 4.5f;
    d.TapPenWait = 7;
    d.LeaderBoardCode = "LB";
    d.NextLevelCodeList = {"ABC-2"};

    const PlaySettings copied(true);
    EXPECT_EQ(copied.GameTypeVal, 90);
    EXPECT_EQ(copied.GameType, 1);
    EXPECT_TRUE(copied.TwoPlayer);
    EXPECT_FALSE(copied.TapPen);
    EXPECT_EQ(copied.TapPenCount, 9);
    EXPECT_FLOAT_EQ(copied.TapPenSecs, 4.5f);
    EXPECT_EQ(copied.TapPenWait, 7);
    EXPECT_EQ(copied.LeaderBoardCode, "");
    EXPECT_TRUE(copied.NextLevelCodeList.empty());

    // With false the changed defaults are ignored and the built-in values apply.
    const PlaySettings plain(false);
    EXPECT_FALSE(plain.TwoPlayer);
    EXPECT_TRUE(plain.TapPen);
    EXPECT_EQ(plain.TapPenCount, 5);
    EXPECT_FLOAT_EQ(plain.TapPenSecs, 3);
    EXPECT_EQ(plain.TapPenWait, 2);
}

TEST_F(PlaySettingsTest, GetNextLevelTakesTheFirstCodeOff) {
    PlaySettings ps;
    ps.NextLevelCodeList = {"ABC-2", "ABC-3"};
    EXPECT_EQ(ps.GetNextLevel(), "ABC-2");
    EXPECT_EQ(ps.NextLevelCodeList, (std::vector<std::string>{"ABC-3"}));
    EXPECT_EQ(ps.GetNextLevel(), "ABC-3");
    // A used-up chain answers with an empty string instead of failing.
    EXPECT_EQ(ps.GetNextLevel(), "");
    EXPECT_TRUE(ps.NextLevelCodeList.empty());
}

TEST_F(PlaySettingsTest, TapPenaltyUnlessThePlayerMaySwitchItOffAndDid) {
    struct Case {
        bool tapPen, playerOff, offered, applies;
    };
    // In the third row the player has switched the penalty off, but the option is not offered, so
    // the choice is ignored and the penalty applies. With TapPen false it does not apply in either
    // row.
    const Case cases[] = {
        {true, false, true, true},   {true, true, true, false},   {true, true, false, true},
        {false, false, true, false}, {false, true, false, false},
    };
    for (const auto& c : cases) {
        PlaySettings ps;
        ps.TapPen = c.tapPen;
        App::US->UC.DisableMultiTapPen = c.playerOff;
        App::CSI->DisableMultiTapTogOptions.AllowOption = c.offered;
        EXPECT_EQ(ps.UseTapPenalty(), c.applies)
            << c.tapPen << " " << c.playerOff << " " << c.offered;
    }
}

}  // namespace
