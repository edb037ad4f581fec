// "GetGameSettings31": the PS token check and the seven sections, from stored documents,
// the content folder's files and the configuration.
#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// The sections that arrive as JSON text. "MenuError" is not among them, because it is plain text
// and is absent when the menu could be served.
const char* const kSections[] = {"Menu",         "CSI",           "UserData",     "LevelStates",
                                 "UserSettings", "LoginResponse", "FileLocations"};

// A signed-in player and a content folder with a menu file and a settings file. The test parameter
// is the transport, in process or HTTP, and some expected values depend on it.
class GameSettingsTest : public GameCloudTest {
  protected:
    // SetUpBackend calls this virtual method, so a derived fixture takes its base's result and
    // changes only what its tests need.
    server::ServerConfig Config() override {
        server::ServerConfig config = GameCloudTest::Config();
        config.LoginResponse = {
            {"UseMultiThread", true}, {"LoginAction", 3}, {"Message", "Update!"}};
        config.FileLocations["FileLocList"] =
            json::array({{{"Code", "ABC"}, {"Directory", "Set1"}}});
        return config;
    }
    // The base comes first: it creates the content folder, without which WriteContent could not
    // open its files, and the cloud that Player needs.
    void SetUp() override {
        GameCloudTest::SetUp();
        WriteContent("Menu Exp Live.json", R"({"StartMenuCode":"MAIN","VersionNo":7})");
        WriteContent("CSI.json", R"({"MaxLoginErrorCount":4,"FastFade":true})");
        player = Player("one@example.test", &uid);
    }
    // The answer, each section parsed.
    json Sections(Client& c) {
        // "DET" is JSON text inside the JSON payload, not a nested object.
        json reply =
            CallOk(c, "GetGameSettings31",
                   {{"DET", R"({"Dev":{"deviceModel":"x"},"Language":"English"})"}, {"PS", kPS}});
        json parsed = json::object();
        for (const char* key : kSections) {
            // A section missing from the reply fails here as well, since operator[] adds a null
            // for it. A player without data gets the text "null", which parses to the null value
            // the tests look for.
            EXPECT_TRUE(reply[key].is_string()) << key << " is JSON text";
            parsed[key] = json::parse(reply.value(key, "not json"));
        }
        return parsed;
    }
    std::unique_ptr<Client> player;
    std::string uid;
};

TEST_P(GameSettingsTest, AWrongOrMissingPSTokenIsRefused) {
    // The third value differs from the right token only in case, so the comparison must be exact.
    for (json ps : {json("TestTokenB"), json(""), json("testtokena"), json(nullptr)}) {
        EXPECT_EQ(CallCode(*player, "GetGameSettings31", {{"DET", "{}"}, {"PS", ps}}),
                  "PermissionDenied")
            << ps.dump();
    }
    // The right token does not stand in for an account: this client has not signed in.
    EXPECT_EQ(CallCode(*cloud->NewClient(), "GetGameSettings31", {{"PS", kPS}}), "Unauthenticated");
}

TEST_P(GameSettingsTest, ANewPlayerGetsTheContentAndTheConfiguration) {
    json s = Sections(*player);
    EXPECT_EQ(s["Menu"], json::parse(R"({"StartMenuCode":"MAIN","VersionNo":7})"));
    EXPECT_EQ(s["CSI"], json::parse(R"({"MaxLoginErrorCount":4,"FastFade":true})"));
    EXPECT_TRUE(s["UserData"].is_null());
    EXPECT_TRUE(s["LevelStates"].is_null());
    EXPECT_TRUE(s["UserSettings"].is_null());
    EXPECT_EQ(s["LoginResponse"],
              json::parse(R"({"UseMultiThread":true,"LoginAction":3,"Message":"Update!"})"));
    // This machine's folder only for the game in the same process; a remote caller never
    // learns it.
    EXPECT_EQ(s["FileLocations"]["RootDir"],
              GetParam() == engine::cloud::testing::TransportKind::InProcess
                  ? engine::Paths::ContentDir().generic_string()
                  : "");
    // Searches the whole answer, not just RootDir. The generic form of the path has forward
    // slashes, which dump leaves unescaped, so the search also works where paths use backslashes.
    EXPECT_EQ(s.dump().find(engine::Paths::ContentDir().generic_string()) == std::string::npos,
              GetParam() == engine::cloud::testing::TransportKind::Http);
    EXPECT_EQ(s["FileLocations"]["FileLocList"][0]["Directory"], "Set1");

    // The content filled the shared documents, which now serve (and the files no longer).
    auto admin = Admin();
    json menus = Bodies(Docs(*admin, "MenusBase31"));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]["tag"], "LIVE");
    // The file now says 99, but the answer keeps the 4 stored by the first request. The menu
    // behaves differently and follows its file, as ContentMenuTest shows.
    WriteContent("CSI.json", R"({"MaxLoginErrorCount":99})");
    EXPECT_EQ(Sections(*player)["CSI"]["MaxLoginErrorCount"], 4);
}

TEST_P(GameSettingsTest, StoredDocumentsMakeTheSections) {
    auto admin = Admin();
    // Stored before the first settings request, so these values win over the files from SetUp.
    // Only the text in "JSON" becomes the Menu section; "code" and "tag" do not appear in it.
    CallOk(*admin, "SaveJSONDoc",
           Save("MenusBase31", "",
                {{"JSON", R"({"StartMenuCode":"NEW"})"}, {"code", "MAIN"}, {"tag", "LIVE"}}, false,
                nullptr, false, "LIVE"));
    CallOk(*admin, "SaveJSONDoc",
           Save("GameSettingsDefaults", "", {{"MaxLoginErrorCount", 6}}, false, nullptr, false,
                "CSI"));
    CallOk(
        *admin, "SaveJSONDoc",
        Save("UserSettingsDefaults", "", {{"HintsLefts", 20}}, false, nullptr, false, "Default"));
    EXPECT_EQ(Sections(*player)["UserSettings"], (json{{"HintsLefts", 20}}))
        << "a new player's settings are the defaults";

    CallOk(*player, "SaveJSONDoc", Save("UserData", "", {{"TotalLogins", 5}}));
    // The dotted path nests the data, giving States, then ABC-1, then TimesPlayed. The section
    // below holds just what is under States, so it has no "UID" either.
    CallOk(*player, "SaveJSONDoc", Save("LevelStates", "States.ABC-1", {{"TimesPlayed", 2}}));
    CallOk(*player, "SaveJSONDoc",
           Save("UserSettings", "", {{"HintsLefts", 3}, {"UC", {{"Music", false}}}}));
    json s = Sections(*player);
    EXPECT_EQ(s["Menu"], (json{{"StartMenuCode", "NEW"}}));
    // The stored document is the whole section: FastFade from the content file is not merged in.
    EXPECT_EQ(s["CSI"], (json{{"MaxLoginErrorCount", 6}}));
    EXPECT_EQ(s["UserData"], (json{{"TotalLogins", 5}, {"UID", uid}}));
    EXPECT_EQ(s["LevelStates"], json::parse(R"({"ABC-1":{"TimesPlayed":2}})"));
    // The player's own 3 now takes the place of the default 20.
    EXPECT_EQ(s["UserSettings"],
              (json{{"HintsLefts", 3}, {"UC", {{"Music", false}}}, {"UID", uid}}));

    // Another player sees its own (empty) data with the same shared sections.
    auto other = Player("two@example.test");
    json t = Sections(*other);
    EXPECT_TRUE(t["UserData"].is_null());
    EXPECT_TRUE(t["LevelStates"].is_null());
    EXPECT_EQ(t["Menu"], s["Menu"]);
}

TEST_P(GameSettingsTest, LevelStatesWithoutStatesAreAnEmptyMap) {
    // Saved without a path, so the document exists but has no States. That gives {}, while a
    // player with no document at all gets null.
    CallOk(*player, "SaveJSONDoc", Save("LevelStates", "", {{"Other", 1}}));
    EXPECT_EQ(Sections(*player)["LevelStates"], json::object());
}

// Supplies the transports as parameters. Googletest instantiates each suite by its name, so every
// derived fixture below needs its own line.
CLOUD_OVER_BOTH_TRANSPORTS(GameSettingsTest);

// A game whose content store is a web store, with its cloud in the same process.
class WebStoreGameSettingsTest : public GameSettingsTest {
  protected:
    server::ServerConfig Config() override {
        server::ServerConfig config = GameSettingsTest::Config();
        // Takes the place of the local content folder as the root told to a game in the same
        // process. Over HTTP the root stays empty.
        config.InProcessContentRoot = "http://127.0.0.1:8000";
        return config;
    }
};

TEST_P(WebStoreGameSettingsTest, TheGameInTheSameProcessGetsItsWebStoreAsTheRoot) {
    EXPECT_EQ(Sections(*player)["FileLocations"]["RootDir"],
              GetParam() == engine::cloud::testing::TransportKind::InProcess
                  ? "http://127.0.0.1:8000"
                  : "");
}

CLOUD_OVER_BOTH_TRANSPORTS(WebStoreGameSettingsTest);

// A configuration from before: its root closes with a "/", which the game adds itself.
class OlderRootGameSettingsTest : public WebStoreGameSettingsTest {
  protected:
    server::ServerConfig Config() override {
        server::ServerConfig config = WebStoreGameSettingsTest::Config();
        // The placeholder stands for the web store root set by the base fixture, so the trailing
        // slash would end up behind that address. Over HTTP the expected root is empty, not a lone
        // "/".
        config.FileLocations["RootDir"] = "{ContentDir}/";
        return config;
    }
};

TEST_P(OlderRootGameSettingsTest, LosesItsClosingSlash) {
    EXPECT_EQ(Sections(*player)["FileLocations"]["RootDir"],
              GetParam() == engine::cloud::testing::TransportKind::InProcess
                  ? "http://127.0.0.1:8000"
                  : "");
}

CLOUD_OVER_BOTH_TRANSPORTS(OlderRootGameSettingsTest);

// The menu system filled from the content follows its file: a changed file is served, and a
// file gone or unusable is not covered up by the stored copy; the answer says why instead.
// A file over the configuration's bound is refused unread.
class ContentMenuTest : public GameSettingsTest {
  protected:
    server::ServerConfig Config() override {
        server::ServerConfig config = GameSettingsTest::Config();
        // Small enough for a test to exceed, yet well above the valid menus written here, which
        // are under 50 bytes.
        config.MaxContentFileBytes = 200;
        return config;
    }
    // Returns the reply unparsed, because Sections keeps only the names in kSections and would
    // drop "MenuError".
    json Reply() {
        return CallOk(
            *player, "GetGameSettings31",
            {{"DET", R"({"Dev":{"deviceModel":"x"},"Language":"English"})"}, {"PS", kPS}});
    }
};

TEST_P(ContentMenuTest, TheStoredCopyFollowsTheFileAndSaysWhyWhenItCannot) {
    // This first request stores version 7. The next one has to notice the changed file and answer
    // with 8.
    EXPECT_EQ(json::parse(Reply()["Menu"].get<std::string>())["VersionNo"], 7);
    WriteContent("Menu Exp Live.json", R"({"StartMenuCode":"MAIN","VersionNo":8})");
    json reply = Reply();
    EXPECT_EQ(json::parse(reply["Menu"].get<std::string>())["VersionNo"], 8) << "the new file";
    EXPECT_FALSE(reply.contains("MenuError"));

    struct Case {
        const char* what;
        std::string text;  // the file's new text; "" removes it
        const char* why;
    };
    // A stored version 8 exists during all three cases, so serving it by mistake would show. The
    // second text is 302 bytes of valid JSON, spaces and then {}, so only its size can be the
    // reason for refusing it.
    for (const Case& c : {Case{"cut", R"({"StartMenuCode":"MA)", "is not JSON: "},
                          Case{"over the bound", std::string(300, ' ') + "{}",
                               "more than the 200 bytes allowed (MaxContentFileBytes)"},
                          Case{"gone", "", "is not in the content folder"}}) {
        if (c.text.empty())
            RemoveContent("Menu Exp Live.json");
        else
            WriteContent("Menu Exp Live.json", c.text);
        reply = Reply();
        // Compared as text, since the reply is unparsed here. The call itself still succeeds, as
        // CallOk in Reply requires; only the menu is withheld.
        EXPECT_EQ(reply["Menu"], "null") << c.what << ": the stored copy is not served";
        EXPECT_NE(reply.value("MenuError", "").find(c.why), std::string::npos)
            << c.what << ": " << reply.value("MenuError", "");
        EXPECT_EQ(reply.value("MenuError", "").find(engine::Paths::ContentDir().string()),
                  std::string::npos)
            << "the folder is not told";
    }
    // The failures leave nothing behind: once a usable file is back, the next request serves it.
    WriteContent("Menu Exp Live.json", R"({"StartMenuCode":"MAIN","VersionNo":9})");
    EXPECT_EQ(json::parse(Reply()["Menu"].get<std::string>())["VersionNo"], 9) << "mended";
}

CLOUD_OVER_BOTH_TRANSPORTS(ContentMenuTest);

}  // namespace
}  // namespace server_test
