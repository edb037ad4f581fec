/*
 * Checks that settings read from JSON are laid over the built-in defaults, and how two values are
 * derived from them. GetSetupDiffChoices() extends the stored list in developer mode, and
 * ToJsonWithoutSecrets() produces a text without the access codes, which ContainsSecret() can
 * confirm.
 */
#include "core/settings/current_settings.h"

#include "engine/json/json.h"

#include <gtest/gtest.h>

namespace {

TEST(CurrentSettingsTest, PartialJsonKeepsEveryOtherDefault) {
    auto r = engine::json::FromJson<CurrentSettings>(R"({"InitHints": 7})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    // Refers into r, so r has to stay alive as long as s is used.
    const CurrentSettings& s = r.value();
    const CurrentSettings d;
    EXPECT_EQ(s.InitHints, 7);
    // A few fields of every group and of the nested records.
    EXPECT_EQ(s.SpriteType, 2);
    EXPECT_EQ(s.MovieQuality, "0");
    EXPECT_EQ(s.DailyHints, 20);
    EXPECT_FLOAT_EQ(s.MinSuccessScorePercent, 0.2f);
    EXPECT_EQ(s.ScrMinResMQ, (std::vector<int>{420, 600, 900}));
    EXPECT_EQ(s.FrameCalcOffsetArr.size(), 30u);
    EXPECT_EQ(s.VidSizeFail, 30000);
    EXPECT_EQ(s.DefAndroidStartupLogin, LoginTypeEnum::Device);
    EXPECT_TRUE(s.SaveErrorLogs);
    EXPECT_FALSE(s.UseAchievements);
    EXPECT_EQ(s.MZStartLevelCode, "GPUMMN-XZQKTYWO");
    EXPECT_EQ(s.DefaultPlaySettings.TapPenCount, 5);
    EXPECT_EQ(s.AFP.operatingSystemprefix, "Android OS 4.1.");
    EXPECT_EQ(s.VSB.MaxStutterCount, 300);
    EXPECT_EQ(s.IGS.EVR.TotalLogins, 5);
    EXPECT_TRUE(s.IGS.AB.AIDs);
    EXPECT_TRUE(s.UnityAnalytics.SaveStartupExitToAnalytics);
    EXPECT_TRUE(s.StreamTogOptions.IsOptionAvailable());
    // Covers the fields not named above: the whole JSON must equal that of default settings in
    // which only InitHints was changed to 7.
    EXPECT_EQ(engine::json::ToJson(s), [&] {
        CurrentSettings e;
        e.InitHints = 7;
        return engine::json::ToJson(e);
    }());
    EXPECT_EQ(s.WellDonetextPort, "Well\nDone!!");
    EXPECT_EQ(d.DefaultLevelLoadSource, enumLoadSource::Web);
}

TEST(CurrentSettingsTest, NestedRecordsAndArraysAreReadAsTheyCome) {
    auto r = engine::json::FromJson<CurrentSettings>(R"({
        "DefaultPlaySettings": {"TwoPlayer": true},
        "ScrMinResMQ": [100],
        "InchesScaleFactors": [],
        "IGS": {"AB": {"TestMode": true, "AIDs": null}, "MaxSessAdCount": 3},
        "DefAndroidStartupLogin": 3,
        "UnknownKeyFromANewerServer": 1
    })");
    ASSERT_TRUE(r.ok()) << r.error().message;
    const auto& s = r.value();
    EXPECT_TRUE(s.DefaultPlaySettings.TwoPlayer);
    // Naming one key of a nested record leaves its other keys at their defaults.
    EXPECT_EQ(s.DefaultPlaySettings.TapPenWait, 2);
    // Arrays are replaced, not merged: [100] takes the place of all three default widths, and an
    // empty array empties the list.
    EXPECT_EQ(s.ScrMinResMQ, std::vector<int>{100});
    EXPECT_TRUE(s.InchesScaleFactors.empty());
    EXPECT_TRUE(s.IGS.AB.TestMode);
    // Null is not the same as a missing key: AIDs is true by default but reads as false from null,
    // while UIDs, which is not mentioned, stays true.
    EXPECT_FALSE(s.IGS.AB.AIDs);
    EXPECT_TRUE(s.IGS.AB.UIDs);
    EXPECT_EQ(s.IGS.MaxSessAdCount, 3);
    EXPECT_EQ(s.IGS.MinVidAdIntervalSecs, 180);
    EXPECT_EQ(s.DefAndroidStartupLogin, LoginTypeEnum::Google);
}

TEST(CurrentSettingsTest, SetupDiffChoicesByMode) {
    struct Case {
        // An unset list is a case of its own, distinct from a stored one.
        std::optional<std::vector<int>> stored;
        bool dev;
        std::vector<int> expected;
    };
    // Developer mode appends 10 and 11 unless they are already there, keeping the stored order:
    // {0, 10, 2} gains only 11. With nothing stored the answer is {0} in both modes, without the
    // extra two.
    const Case cases[] = {
        {std::vector<int>{0, 2}, true, {0, 2, 10, 11}},
        {std::vector<int>{0, 10, 2}, true, {0, 10, 2, 11}},
        {std::vector<int>{0, 2}, false, {0, 2}},
        {std::nullopt, false, {0}},
        {std::nullopt, true, {0}},
    };
    for (const auto& c : cases) {
        CurrentSettings s;
        s.SetupDiffChoices = c.stored;
        s.DevMode = c.dev;
        EXPECT_EQ(s.GetSetupDiffChoices(), c.expected);
        // The getter must work on a copy; the added choices may not end up in the stored settings.
        EXPECT_EQ(s.SetupDiffChoices, c.stored);
    }
    // A JSON null leaves the list unset, so the fallback {0} applies.
    auto fromNull = engine::json::FromJson<CurrentSettings>(R"({"SetupDiffChoices": null})");
    ASSERT_TRUE(fromNull.ok());
    EXPECT_EQ(fromNull.value().GetSetupDiffChoices(), std::vector<int>{0});
}

TEST(CurrentSettingsTest, AccessCodesNeverLeaveInTheViewerText) {
    CurrentSettings s;
    s.ShowDevDiscountCode = "OPEN-SESAME-42";
    s.IsTestDevDiscountCode = "TESTER-99";
    const std::string shown = s.ToJsonWithoutSecrets();
    EXPECT_EQ(shown.find("OPEN-SESAME-42"), std::string::npos);
    EXPECT_EQ(shown.find("TESTER-99"), std::string::npos);
    EXPECT_FALSE(s.ContainsSecret(shown));
    // A code is found inside a longer text too, not only when it is the whole text.
    EXPECT_TRUE(s.ContainsSecret("code OPEN-SESAME-42 typed"));
    EXPECT_FALSE(CurrentSettings().ContainsSecret("anything"));  // empty codes match nothing
    // Shows that the text still carries the ordinary settings; an empty one would pass the checks
    // above.
    EXPECT_NE(shown.find("\"InitHints\""), std::string::npos);
}

}  // namespace
