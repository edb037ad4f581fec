/*
 * Checks that a menu system survives the way from JSON text to a MenuSystem and back. The fixture
 * class parses its file afresh before each test that uses it, so a test may navigate its copy
 * without touching the next one. The write test compares parsed JSON rather than raw text, because
 * the writer adds defaults, and then reads its own output again to show that the text has settled.
 * Broken input is tested without the fixture, on short literals.
 */
#include "core/menu_system/menu_system.h"

#include "engine/json/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to test for
// empty text, as SetUp does.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(ZARVO_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key of `given` is in `written` with the same value (written also has the defaults).
void ExpectHolds(const nlohmann::json& written, const nlohmann::json& given,
                 const std::string& path) {
    // Extra keys in `written` pass at every depth, but arrays must have the same length. A failed
    // ASSERT leaves just this call; the callers go on with the remaining keys, so one run can
    // report several differences.
    if (given.is_object()) {
        ASSERT_TRUE(written.is_object()) << path;
        for (const auto& [key, value] : given.items()) {
            // Indexing a const json object with a missing key is undefined, so the key is tested
            // before `written[key]` is used.
            ASSERT_TRUE(written.contains(key)) << path << "." << key;
            ExpectHolds(written[key], value, path + "." + key);
        }
    } else if (given.is_array()) {
        ASSERT_TRUE(written.is_array()) << path;
        ASSERT_EQ(written.size(), given.size()) << path;
        for (std::size_t i = 0; i < given.size(); ++i)
            ExpectHolds(written[i], given[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(written, given) << path;
    }
}

class MenuJson : public ::testing::Test {
  protected:
    void SetUp() override {
        text = ReadFixture("menu_system_small.json");
        // A fatal failure in SetUp keeps the test body from running, which is why the tests can
        // use `ms` without testing it again.
        ASSERT_FALSE(text.empty());
        ms = MenuSystem::ReadJson(text);
        ASSERT_TRUE(ms);
    }
    std::string text;
    std::shared_ptr<MenuSystem> ms;
};

TEST_F(MenuJson, ReadsTheHandWrittenFileAndBuildsTheIndexes) {
    EXPECT_EQ(ms->VersionNo, 7);
    EXPECT_EQ(ms->tag, "LIVE");
    ASSERT_EQ(ms->MenuListDict.size(), 2u);
    EXPECT_EQ(ms->CurrentMenuList()->title, "Choose a scene");

    const auto harbour = ms->FindLevel("HARB-1", 3);
    ASSERT_TRUE(harbour);
    EXPECT_EQ(harbour->orientation, "P");
    EXPECT_EQ(harbour->getHQ(5), "25");
    EXPECT_EQ(harbour->MaxPoints(), 1);
    EXPECT_EQ(harbour->Difficulty, 0);  // not in the text: the default

    const auto hard = ms->FindLevel("PARK-2", 0);
    ASSERT_TRUE(hard);
    EXPECT_TRUE(hard->IsSpecial);
    EXPECT_EQ(hard->MaxPoints(), 5);
    // The dereference needs the optional to hold a list, even one without entries; this is a
    // different state from the absent list below.
    EXPECT_FALSE(ms->FindLevel("PARK-1", 0)->Bonustracksarr->size());
    EXPECT_FALSE(harbour->NextLevelCodes);  // absent stays none

    // The two scores are asked of the current list, so the menu has to move first. The path
    // lookups take a code and do not depend on it.
    ms->ChangeMenu("PARK");
    EXPECT_EQ(ms->CurrentMenuList()->MaxSceneScore(false), 6);  // 1, 2, 4 + 4, 5, 6, 7: 4 once
    EXPECT_EQ(ms->CurrentMenuList()->MaxScore(), 5);            // less bonus tracker 7
    EXPECT_EQ(ms->ReturnWebScenePath("PARK"),
              "https://content.example.test/zarvo/Live/Outdoor/PARK/");
    // The scene HARB is the part of the code before the "-". A level path has no closing slash,
    // while a scene path has one.
    EXPECT_EQ(ms->ReturnWebLevelPath("HARB-1"),
              "https://content.example.test/zarvo/Live/HARB/HARB-1");

    ASSERT_TRUE(ms->OverrideMenuSortOrders);
    ASSERT_EQ(ms->OverrideMenuSortOrders->MenuSODict.count("PARK"), 1u);
    ASSERT_TRUE(ms->MoszelLevels);
    EXPECT_EQ(ms->MoszelLevels->FileListDict.at("CAT").Description, "A cat on a wall");
}

TEST_F(MenuJson, WritesBackEveryValueItRead) {
    ms->ChangeMenu("PARK");  // navigation state is not part of the file
    const std::string written = engine::json::ToJson(*ms);
    const auto writtenJson = nlohmann::json::parse(written);
    // The order of the arguments matters: with the two swapped, each default that the writer adds
    // would count as a missing key.
    ExpectHolds(writtenJson, nlohmann::json::parse(text), "");

    // The run-time indexes stay out; absent lists are written as null.
    EXPECT_FALSE(writtenJson.contains("MenuListDict"));
    EXPECT_FALSE(writtenJson["OverrideDirLocations"].contains("FileLocListDict"));
    EXPECT_FALSE(writtenJson["OverrideMenuSortOrders"].contains("MenuSODict"));
    EXPECT_FALSE(writtenJson["MoszelLevels"].contains("FileListDict"));
    EXPECT_TRUE(writtenJson["MenuList"][0]["MenuListItems"][1]["NextLevelCodes"].is_null());
    EXPECT_FALSE(writtenJson["MenuList"][0]["MenuListItems"][1].contains("pMaxScore"));

    // Keys in the documented order, and a second round gives the same text.
    std::vector<std::string> keys;
    // Plain nlohmann::json sorts its keys by name, so the written order can be seen only through
    // ordered_json.
    const auto ordered = nlohmann::ordered_json::parse(written);
    for (const auto& [key, value] : ordered.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "StartMenuCode", "MenuList", "code", "tag", "ForceLevelFile", "VersionNo",
                  "DevLevels", "OverrideDirLocations", "OverrideMenuSortOrders", "MoszelLevels"}));
    const auto again = MenuSystem::ReadJson(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(engine::json::ToJson(*again), written);
}

TEST(MenuJsonErrors, BadTextGivesNoMenuSystemAndAReason) {
    std::string error;
    EXPECT_FALSE(MenuSystem::ReadJson("{\"MenuList\": [", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(
        MenuSystem::ReadJson(R"({"MenuList": [{"MenuListItems": [{"VersionNo": "x"}]}]})", &error));
    // The reason must name the key at fault, here a text where a number belongs, two lists deep.
    EXPECT_NE(error.find("VersionNo"), std::string::npos) << error;
    EXPECT_FALSE(MenuSystem::ReadJson("", &error));

    // Null entries in the lists are skipped, not followed.
    const auto ms = MenuSystem::ReadJson(R"({"MenuList": [null, {"code": "MAIN",
        "MenuListItems": [null, {"LevelCode": "A-1"}]}]})");
    ASSERT_TRUE(ms);
    EXPECT_TRUE(ms->FindLevel("A-1", 0));
    // A-1 has no tracker list and its neighbour is null; the count has to pass over both and end
    // at 0.
    EXPECT_EQ(ms->CurrentMenuList()->MaxSceneScore(false), 0);
}

}  // namespace
