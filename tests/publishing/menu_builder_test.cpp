// The menu-system builder on a small tree of source lists (tests/fixtures/publishing/
// menu-sources): the built file as the game reads it, the sort-order files, the folded
// sub-menus, and the repeated-code and missing-start cases. And the built-in content
// store: the builder, run on the store generator's sources, makes the menus the game plays.
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "tests/publishing/admin_test_env.h"

#include <nlohmann/json.hpp>

namespace publishing_test {
namespace {

// Used as the input folder. The output fields set in SetUp point into h.dataDir() instead, so the
// built files do not land among the fixtures.
const fs::path kSources = fs::path(ZARVO_FIXTURES_DIR) / "publishing" / "menu-sources";

// An absent MenuListItems counts as an empty list, so a list without entries gives an empty vector
// instead of a throw. The names keep the order of the list, which is what the tests compare. The
// entries must be non-null, since each pointer is dereferenced.
std::vector<std::string> Names(const MenuList& list) {
    std::vector<std::string> names;
    for (const auto& item :
         list.MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{}))
        names.push_back(item->name);
    return names;
}

// Fills the screen's fields with one working setup. A test changes a field after SetUp where it
// needs another case, starts the builder, and then reads the result back through Built().
class MenuBuilderTest : public AdminSceneTest {
  protected:
    // The base SetUp has to run first: the fields are set on the screen it prepares.
    void SetUp() override {
        AdminSceneTest::SetUp();
        Set("MenuJSONDir", kSources);
        Set("OutPutSortOrderDirIF", Dir("sort orders"));
        Set("OutPutMenuSysFilenameIF", h.dataDir() / "built.json");
        Set("StartMenuCodeIF", std::string("MAIN"));
    }

    // Parses the built file with the same reader that the content store's menu goes through in the
    // last test. A parse failure is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value; the caller therefore gets null and has to assert before
    // dereferencing.
    std::shared_ptr<MenuSystem> Built() {
        std::string error;
        auto ms = MenuSystem::ReadJson(ReadText(h.dataDir() / "built.json"), &error);
        EXPECT_TRUE(ms) << error;
        return ms;
    }
};

TEST_F(MenuBuilderTest, ListsReachedFromTheStartAreWrittenSortedByPoints) {
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string())) << StatusText();
    auto ms = Built();
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->StartMenuCode, "MAIN");
    EXPECT_EQ(ms->tag, "DEV");
    ASSERT_TRUE(ms->MenuList);
    std::vector<std::string> codes;
    for (const auto& list : *ms->MenuList)
        codes.push_back(list->code);
    // ONE is folded wherever it is opened, ORPHAN is reached by nothing, BROKEN unreadable.
    EXPECT_EQ(codes, (std::vector<std::string>{"MAIN", "MULTI"}));
    // The first entry shows its name after folding. Its sort-order file still calls it EASY-B, so
    // the order is recorded under the names of the source lists, while the built file carries the
    // name taken from the folded sub-menu. In MULTI the same happens to "sub one", which appears
    // here as EASY-ONE.
    EXPECT_EQ(Names(*ms->RetMenuList("MAIN")),
              (std::vector<std::string>{"EASY-ONE", "X", "MED-C", "HARD-A", "PAN-D"}));
    EXPECT_EQ(Names(*ms->RetMenuList("MULTI")),
              (std::vector<std::string>{"EASY mul", "EASY-ONE", "HARD mul"}));
    EXPECT_FALSE(ms->OverrideDirLocations);
    EXPECT_FALSE(ms->OverrideMenuSortOrders);
}

TEST_F(MenuBuilderTest, AOneEntrySubMenuFoldsIntoTheEntryThatOpensIt) {
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string()));
    auto ms = Built();
    ASSERT_TRUE(ms);
    // The references below point into the parsed system, so ms has to stay in scope for as long as
    // they are used.
    const auto& main = *ms->RetMenuList("MAIN")->MenuListItems;
    const MenuListItem& folded = *main[0];
    EXPECT_EQ(folded.LevelCode, "ONE-1");
    // With the level taken over, the entry opens it directly. A code left here would still point
    // at ONE, which is not in the built file.
    EXPECT_EQ(folded.SubMenuCode, "");
    EXPECT_EQ(folded.VersionNo, 1) << "version 0 becomes 1";
    EXPECT_EQ(folded.GameType, 2);
    EXPECT_EQ(folded.tag, "LIVE");
    EXPECT_EQ(folded.MenuTags, "T");
    EXPECT_EQ(folded.MinSuccessScore, 4);
    EXPECT_EQ(folded.number, 7);
    EXPECT_TRUE(folded.ShowIcon);
    // Its own title and difficulty stay.
    EXPECT_EQ(folded.title, "B title");
    EXPECT_EQ(folded.Difficulty, 4);

    // A sub-menu of several entries is added where first reached; the later opener is
    // left as it was.
    const MenuListItem& first = *main[1];
    const MenuListItem& later = *main[2];
    // The code stays, unlike in a folded entry, because MULTI is itself written to the built file
    // and is still opened as a list.
    EXPECT_EQ(first.SubMenuCode, "MULTI");
    EXPECT_TRUE(first.ShowIcon);
    EXPECT_EQ(later.SubMenuCode, "MULTI");
    EXPECT_FALSE(later.ShowIcon);
    // A code no list has: unchanged.
    EXPECT_EQ(main[4]->SubMenuCode, "MISSING");
    EXPECT_FALSE(main[4]->ShowIcon);
}

TEST_F(MenuBuilderTest, EachKeptListGetsASortOrderFileInItsOrder) {
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string()));
    const fs::path dir = h.dataDir() / "sort orders";
    const std::string text = ReadText(dir / "SO-MAIN.json");
    // ordered_json keeps the keys in file order. The plain json type sorts them, which would give
    // MenuItemName, MenuListCode, code and hide the order being checked.
    const auto doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "MenuListCode", "MenuItemName"}));
    EXPECT_EQ(doc.at("code"), "MAIN");
    EXPECT_EQ(doc.at("MenuItemName"),
              nlohmann::ordered_json({"EASY-B", "X", "MED-C", "HARD-A", "PAN-D"}));
    // Parsing accepts any layout, so the indentation of four blanks is looked for in the raw text.
    EXPECT_NE(text.find("\n    \"code\""), std::string::npos) << "pretty-printed";
    // Lists reached by nothing still get theirs: they were read and ordered.
    EXPECT_TRUE(fs::exists(dir / "SO-ORPHAN.json"));
    EXPECT_TRUE(fs::exists(dir / "SO-ONE.json"));
}

TEST_F(MenuBuilderTest, OfTwoListsWithOneCodeTheFirstIsKeptWithItsSortOrder) {
    engine::testing::LogCapture log;
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string()));
    EXPECT_TRUE(log.Contains("MULTI exist  MS.MenuListDict.Add(JSONMenu.code, JSONMenu);",
                             engine::LogLevel::Error));
    // Both lists would write to this one file name, so its content tells which list was kept.
    const auto order =
        nlohmann::json::parse(ReadText(h.dataDir() / "sort orders" / "SO-MULTI.json"));
    EXPECT_EQ(order.at("MenuItemName"), nlohmann::json({"EASY mul", "sub one", "HARD mul"}));
    // A second write to the same file would have left a numbered backup, as the rebuilding test
    // below shows. Zero backups means that the rejected list did not write its order over the
    // first one.
    EXPECT_EQ(BackupCount(h.dataDir() / "sort orders"), 0) << "written once";
    auto ms = Built();
    ASSERT_TRUE(ms);
    // Three entries, as in the first list: the second list's entries are not merged in.
    EXPECT_EQ(Names(*ms->RetMenuList("MULTI")).size(), 3u);
}

// Replaces the fixture's MAIN before the build. The missing start code has to be noticed before
// the menu file is written, so that a failed build leaves no half-usable file behind.
TEST_F(MenuBuilderTest, NoListWithTheStartCodeIsAClearErrorAndWritesNothing) {
    Set("StartMenuCodeIF", std::string("NOPE"));
    EXPECT_FALSE(screen->CreateMenuSystemJSON(kSources.string()));
    EXPECT_NE(StatusText().find("No menu source list has the start code 'NOPE'"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(h.dataDir() / "built.json"));
}

TEST_F(MenuBuilderTest, TheLocationFileIsTakenWhenAskedForAndAMissingMenuFolderStops) {
    Switch("IncludeLocationOverride", true);
    Set("LocationOverrideFileIF", kSources / "FileLocations.json");
    // This entry point takes the folder from the MenuJSONDir field rather than as an argument, and
    // the outcome is read from the built file and the status text.
    screen->LoadJSONMenus();
    auto ms = Built();
    ASSERT_TRUE(ms && ms->OverrideDirLocations);
    EXPECT_EQ(ms->OverrideDirLocations->RootDir, "https://store.example/");
    // The scene code MUL is resolved to v1/Multi/MUL/ below the root, so the scene folders of the
    // location file have to survive the build as well as RootDir.
    EXPECT_EQ(ms->ReturnWebScenePath("MUL"), "https://store.example/v1/Multi/MUL/");

    // The file of the first build has to go, or its presence would hide whether the second press
    // wrote anything.
    fs::remove(h.dataDir() / "built.json");
    Set("MenuJSONDir", std::string("C:\\no\\such"));
    screen->LoadJSONMenus();
    // The field itself is rewritten with forward slashes, even though the folder is then not
    // found.
    EXPECT_EQ(screen->Text("MenuJSONDir"), "C:/no/such");
    EXPECT_NE(StatusText().find("MenuJSONDir not found"), std::string::npos);
    EXPECT_FALSE(fs::exists(h.dataDir() / "built.json"));
}

// The first build writes the files and the second finds them in place. Each backup goes to a
// Backup folder beside its own file, with numbers starting at 000.
TEST_F(MenuBuilderTest, RebuildingKeepsTheEarlierFilesAsNumberedBackups) {
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string()));
    ASSERT_TRUE(screen->CreateMenuSystemJSON(kSources.string()));
    EXPECT_TRUE(fs::exists(h.dataDir() / "Backup" / "built000.json"));
    EXPECT_TRUE(fs::exists(h.dataDir() / "sort orders" / "Backup" / "SO-MAIN000.json"));
}

// The content store's menus are what the builder makes of the store's own source lists.
TEST_F(MenuBuilderTest, TheBuilderOnTheStoreGeneratorsSourcesGivesTheMenusTheGamePlays) {
    // Both paths lie in the build folder, so the store's content must have been generated before
    // this test can run.
    const fs::path sources = fs::path(ZARVO_BINARY_DIR) / "content-work" / "store" / "menu-sources";
    const fs::path store = fs::path(ZARVO_BINARY_DIR) / "content" / "Menu Exp Live.json";
    ASSERT_TRUE(fs::exists(sources / "Menu-MAIN.json")) << sources;
    Set("MenuJSONDir", sources);
    Switch("IncludeLocationOverride", true);
    Set("LocationOverrideFileIF", sources / "FileLocations.json");
    screen->LoadJSONMenus();
    auto built = Built();
    // Holds the reader's message for the played file only; Built() reports its own.
    std::string error;
    auto played = MenuSystem::ReadJson(ReadText(store), &error);
    ASSERT_TRUE(built && played) << error;
    EXPECT_EQ(built->StartMenuCode, played->StartMenuCode);
    // The lists hold shared pointers, whose equality compares addresses. Turning both sides into
    // JSON compares the contents instead.
    EXPECT_EQ(engine::json::ToJsonValue(built->MenuList),
              engine::json::ToJsonValue(played->MenuList));
    EXPECT_EQ(engine::json::ToJsonValue(built->OverrideDirLocations),
              engine::json::ToJsonValue(played->OverrideDirLocations));
}

}  // namespace
}  // namespace publishing_test
