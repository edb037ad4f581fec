// layers: also tests/engine (a data folder of the test's own, from the window tests' fixture)
// Every failure a player meets on the program's road ends in a dialog that names the cause,
// within the wait of its kind, with a button that leads to a scene that works; and nothing
// the player already had (stored settings, scores, the video cache, the login) is changed or
// lost. One table: each case starts from the same data folder of a player who has played a
// level, damages one thing, starts the program, presses the dialog's button, then mends the
// damage and starts again to see the player's progress still there.
#include "app/run_outcome.h"
#include "app/scenes.h"
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/error_report.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/systems.h"
#include "engine/ui/testing.h"
#include "menu/my_grid_item_views_holder.h"
#include "play/dialog_hints_manager.h"
#include "play/scr.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using road::Road;

// One start of the program on a data folder and a content folder, as main() makes it.
struct Start {
    Start(const fs::path& data, const fs::path& content)
        : road(h.engine(), [this](engine::Vec2 p) { h.Tap(p); }) {
        road::UseDataFolder(data);
        road::ResetProgram();
        engine::ui::InstallSystems(h.engine());
        road::InstallProgram(content);
    }
    ~Start() {
        road.Settle();
        road::ResetProgram();
        engine::Prefs::Close();
    }

    engine::testing::Harness h;
    Road road;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The files a failure must leave as they were: the login, the video cache.
std::map<std::string, std::string> StoredFiles(const fs::path& data) {
    std::map<std::string, std::string> files;
    if (fs::exists(data / "credentials.json"))
        files["credentials.json"] = Read(data / "credentials.json");
    if (fs::is_directory(data / "VideoCache"))
        for (const auto& e : fs::recursive_directory_iterator(data / "VideoCache"))
            if (e.is_regular_file() && e.path().extension() != ".part")
                files[fs::relative(e.path(), data).string()] = Read(e.path());
    return files;
}

// Each stored file is still there as it was. In the credential store only the device token
// may change: the cloud issues a new one at each sign-in that succeeds.
void ExpectKept(const std::map<std::string, std::string>& before, const fs::path& data,
                const std::string& what) {
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(fs::exists(data / name)) << what << ": " << name << " is lost";
        const std::string now = Read(data / name);
        if (name != "credentials.json") {
            EXPECT_EQ(now, bytes) << what << ": " << name << " changed";
            continue;
        }
        const auto was = nlohmann::json::parse(bytes, nullptr, false);
        const auto is = nlohmann::json::parse(now, nullptr, false);
        ASSERT_TRUE(was.is_object() && is.is_object()) << what << ": " << now;
        for (const auto& [key, value] : was.items()) {
            ASSERT_TRUE(is.contains(key)) << what << ": the credential " << key << " is lost";
            if (!key.ends_with("-DeviceToken"))
                EXPECT_EQ(is[key], value) << what << ": the credential " << key << " changed";
        }
    }
}

// The texts of the dialogs on the screen, one after the other ("" when none shows).
std::string ShownDialogText() {
    std::string texts;
    for (Dialog* d : engine::FindAll<Dialog>())
        if (!d->isTemplate && !d->returned() && d->object()->activeInHierarchy())
            if (auto* label = d->contentText.get(); label && !label->text.empty())
                texts += (texts.empty() ? "" : "\n--\n") + label->text;
    return texts;
}

// Every file and folder under `folder` (and itself) made the user's.
void ChownAll(const fs::path& folder, uid_t user) {
    EXPECT_EQ(::chown(folder.c_str(), user, user), 0) << folder;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(::lchown(e.path().c_str(), user, user), 0) << e.path();
}

// While a root process runs a case that needs a folder it cannot write, it acts as another
// user (root writes anywhere).
struct AsOtherUser {
    explicit AsOtherUser(bool on) : on_(on && ::geteuid() == 0) {
        if (on_)
            EXPECT_EQ(::seteuid(65534), 0);
    }
    ~AsOtherUser() {
        if (on_)
            EXPECT_EQ(::seteuid(0), 0);
    }
    bool on_;
};

struct Folders {
    fs::path data;     // the player's data folder
    fs::path content;  // a copy of the built content
};

enum class Then {
    MainMenu,  // the button leads to the main menu, which runs
    Quits,     // the program quits, with a non-zero status
};

struct Case {
    const char* name;
    std::function<void(const Folders&)> damage;
    std::function<void(const Folders&)> mend;  // for the next start; none needed when empty
    bool fromMenu = false;                     // the failure shows after a tap on a tile
    std::string cause;                         // part of the dialog's text
    std::string button;                        // the button pressed
    Then then = Then::MainMenu;
    bool errorDialog = true;    // an error (not a message the run goes on after)
    bool cloudKept = true;      // the player's cloud data is in the database after it
    bool readOnlyData = false;  // the data folder cannot be written during the start
    double waitSeconds = 30;    // the wait of the failure's kind, in game time
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const fs::path kMenuFile = "Menu Exp Live.json";
const fs::path kLevel1File = fs::path("CITY") / "CITY-1" / "level-CITY-1-1.json";

std::vector<Case> Cases() {
    return {
        {.name = "a damaged level file",
         .damage =
             [](const Folders& f) {
                 const std::string text = Read(f.content / kLevel1File);
                 Write(f.content / kLevel1File, text.substr(0, 500));
             },
         .fromMenu = true,
         .cause = "level-CITY-1-1.json cannot be read",
         .button = "Close"},
        {.name = "a damaged menu system",
         .damage =
             [](const Folders& f) {
                 Write(f.content / kMenuFile, Read(f.content / kMenuFile).substr(0, 500));
             },
         .cause = "Menu Exp Live.json is not JSON",
         .button = "Close Zarvo",
         .then = Then::Quits},
        {.name = "a missing menu system",
         .damage =
             [](const Folders& f) { fs::rename(f.content / kMenuFile, f.data / "menu.away"); },
         .mend = [](const Folders& f) { fs::rename(f.data / "menu.away", f.content / kMenuFile); },
         .cause = "Menu Exp Live.json is not in the content folder",
         .button = "Close Zarvo",
         .then = Then::Quits},
        {.name = "a missing content folder",
         .damage = [](const Folders& f) { fs::rename(f.content, f.content.string() + ".away"); },
         .mend = [](const Folders& f) { fs::rename(f.content.string() + ".away", f.content); },
         .cause = "does not exist",
         .button = "Close Zarvo",
         .then = Then::Quits},
        {.name = "a missing device-account file",
         .damage = [](const Folders& f) { fs::remove(f.content / "device-account.json"); },
         .cause = "device-account.json",
         .button = "Close Zarvo",
         .then = Then::Quits},
        {.name = "a read-only data folder",
         .damage = [](const Folders& f) { fs::permissions(f.data / "data", fs::perms(0555)); },
         .mend = [](const Folders& f) { fs::permissions(f.data / "data", fs::perms(0755)); },
         .cause = "cannot be written",
         .button = "Close Zarvo",
         .then = Then::Quits,
         .readOnlyData = true},
        {.name = "a folder at the stored settings' path",
         .damage =
             [](const Folders& f) {
                 fs::remove(f.data / "data" / "prefs.sqlite");
                 fs::create_directories(f.data / "data" / "prefs.sqlite");
             },
         .cause = "could not be opened",
         .button = "Close",
         .errorDialog = false},
        {.name = "a damaged cloud configuration",
         .damage =
             [](const Folders& f) { Write(f.data / "data" / "cloud-config.json", "{\"PSTok"); },
         .cause = "kept as cloud-config.json.bad",
         .button = "Close",
         .errorDialog = false},
        {.name = "a damaged cloud database",
         .damage =
             [](const Folders& f) {
                 const fs::path db = f.data / "data" / "cloud.sqlite";
                 fs::remove(db.string() + "-wal");
                 fs::remove(db.string() + "-shm");
                 Write(db, std::string(8192, 'x'));
             },
         .cause = "is not a database",
         .button = "Start Fresh",
         .cloudKept = false},
        {.name = "a menu system over the size bound",
         .damage =
             [](const Folders& f) {
                 auto config = nlohmann::json::parse(Read(f.data / "data" / "cloud-config.json"));
                 config["MaxContentFileBytes"] = 1000;
                 Write(f.data / "data" / "cloud-config.json", config.dump());
             },
         .mend =
             [](const Folders& f) {
                 auto config = nlohmann::json::parse(Read(f.data / "data" / "cloud-config.json"));
                 config.erase("MaxContentFileBytes");
                 Write(f.data / "data" / "cloud-config.json", config.dump());
             },
         .cause = "more than the 1000 bytes allowed",
         .button = "Close Zarvo",
         .then = Then::Quits},
    };
}

class DeadEnds : public ::testing::TestWithParam<Case> {
  protected:
    static inline std::string playedUser;
    // The data folder of a player who has played the road's level to its end: made once.
    static const fs::path& PlayedFolder() {
        static sdltest::TempDir dir;
        static bool made = [] {
            Start start(dir.path(), road::BuiltContent());
            Road& r = start.road;
            const auto diffs = road::ReadDifferences(road::LevelFile(road::BuiltContent()));
            const bool played = r.BootToMenu() && r.OpenLevel(road::kLevelTitle) &&
                                r.FindAll(diffs) &&
                                r.Until([&r] { return r.LevelFinished(); }, 10) && r.BackToMenu();
            playedUser = GoogleCloudAuthentication::UserId();
            return played;
        }();
        EXPECT_TRUE(made) << "the player's first road";
        return dir.path();
    }

    void SetUp() override {
        fs::copy(PlayedFolder(), folders.data.parent_path() / "played",
                 fs::copy_options::recursive);
        fs::rename(folders.data.parent_path() / "played", folders.data);
        fs::copy(road::BuiltContent(), folders.content,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folders.data / "data", fs::perms(0755), ec);
    }

    sdltest::TempDir temp;
    Folders folders{temp.path() / "player", temp.path() / "content"};
};

TEST_P(DeadEnds, EndsInADialogThatNamesTheCauseAndLeadsOnAndNothingStoredIsLost) {
    const Case& c = GetParam();
    const fs::path data = folders.data / "data";
    const auto storedBefore = StoredFiles(data);
    ASSERT_FALSE(storedBefore.empty()) << "the played folder holds the video cache";
    // The other user reaches the folders and owns the data, which is read-only.
    const bool otherUser = c.readOnlyData && ::geteuid() == 0;
    if (otherUser) {
        fs::permissions(temp.path(), fs::perms(0755));
        ChownAll(folders.data, 65534);
    }
    c.damage(folders);
    const std::string damagedDb = Read(data / "cloud.sqlite");

    {
        AsOtherUser other(c.readOnlyData);
        Start start(folders.data, folders.content);
        Road& r = start.road;
        engine::Scenes::Load(zarvo::FirstScene());
        if (c.fromMenu) {
            ASSERT_TRUE(r.BootToMenu()) << c.name;
            ASSERT_NE(r.Tile("Crossroads"), nullptr);
            r.Tap(Road::CentreOf(*r.Tile("Crossroads")));
        }
        const double start_time = engine::Time::time();
        ASSERT_TRUE(
            r.Until([&] { return ShownDialogText().find(c.cause) != std::string::npos; }, 60))
            << c.name << ": the dialog shows \"" << ShownDialogText() << "\"; the run ends in \""
            << zarvo::EndFailure(true) << "\"";
        EXPECT_LE(engine::Time::time() - start_time, c.waitSeconds) << c.name;
        if (c.errorDialog) {
            const std::string atEnd = ErrorReport::AtEnd();
            EXPECT_NE(atEnd.find(ErrorReport::OneLine(c.cause)), std::string::npos)
                << c.name << ": a headless run ends in it: " << atEnd;
            // The cause on a line of its own, below what failed.
            EXPECT_NE(atEnd.find(" / "), std::string::npos) << atEnd;
        }
        EXPECT_TRUE(engine::ui::testing::Press(c.button)) << c.name << ": no button " << c.button;
        if (c.then == Then::MainMenu) {
            EXPECT_TRUE(r.Until([&r] { return r.MenuRunning(); }, 60))
                << c.name << ": the button leads to the main menu";
            EXPECT_EQ(ErrorReport::AtEnd(), "") << c.name;
        } else {
            EXPECT_TRUE(r.Until([] { return engine::Application::isQuitting(); }, 30))
                << c.name << ": the button quits";
            EXPECT_NE(zarvo::EndFailure(false), "") << c.name << ": with a non-zero status";
        }
    }
    if (otherUser)
        ChownAll(folders.data, 0);
    ExpectKept(storedBefore, data, c.name);
    if (!c.cloudKept) {
        EXPECT_EQ(Read(data / "cloud.sqlite.bad"), damagedDb)
            << c.name << ": the damaged database is kept aside as it was";
    }

    // Mended, the next start finds the player's progress.
    if (c.mend)
        c.mend(folders);
    else if (!c.fromMenu && c.cloudKept) {
        fs::remove_all(folders.content);
        fs::copy(road::BuiltContent(), folders.content,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    {
        Start start(folders.data, folders.content);
        Road& r = start.road;
        engine::Scenes::Load(zarvo::FirstScene());
        ASSERT_TRUE(r.Until([&r] { return r.MenuRunning(); }, 120)) << c.name;
        ASSERT_NE(r.Tile(road::kLevelTitle), nullptr);
        if (c.cloudKept) {
            EXPECT_EQ(r.Tile(road::kLevelTitle)->LevelScore->text, "3/3")
                << c.name << ": the score is kept";
            EXPECT_EQ(GoogleCloudAuthentication::UserId(), playedUser) << c.name;
        }
    }
}

// A damaged hint bundle, met in play: the hints message names it, and the level plays on.
class DeadEndsInPlay : public DeadEnds {};

TEST_F(DeadEndsInPlay, ADamagedHintBundleIsNamedAndTheLevelPlaysOn) {
    const fs::path bundle =
        folders.content / road::kScene / ("A" + std::string(road::kScene) + "-1");
    ASSERT_TRUE(fs::exists(bundle));
    Write(bundle, Read(bundle).substr(0, 100));
    const fs::path data = folders.data / "data";
    const auto storedBefore = StoredFiles(data);
    {
        Start start(folders.data, folders.content);
        Road& r = start.road;
        engine::Scenes::Load(zarvo::FirstScene());
        ASSERT_TRUE(r.BootToMenu());
        // A level of the same scene not played yet (the played one asks about a replay).
        ASSERT_TRUE(r.OpenLevel("Crossroads"));
        r.Play()->ShowHints();
        auto* hints = engine::FindFirst<DialogHintsManager>();
        ASSERT_NE(hints, nullptr);
        ASSERT_TRUE(r.Until(
            [&] { return hints->Message.find("The hint bundle of CITY") != std::string::npos; },
            30))
            << hints->Message;
        EXPECT_TRUE(
            hints->Message.starts_with(std::string(DialogHintsManager::kHintsNotLoadedText) + "\n"))
            << hints->Message;
        r.RunFor(5);
        EXPECT_TRUE(r.Playing()) << "the level plays on";
    }
    ExpectKept(storedBefore, data, "a damaged hint bundle");
}

INSTANTIATE_TEST_SUITE_P(Failures, DeadEnds, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name;
});

}  // namespace

namespace {

// A developer scene started alone (--scene DataExplorer, --scene Admin) signs the player in
// first, so its cloud loads work, and its return leads to a main menu with its tiles.
struct DevScene {
    const char* scene;
    const char* returnButton;
};

class DeveloperSceneAlone : public ::testing::TestWithParam<DevScene> {
  protected:
    sdltest::TempDir data;
};

TEST_P(DeveloperSceneAlone, SignsInFirstAndReturnsToAMenuThatHasLoaded) {
    const DevScene& c = GetParam();
    engine::testing::LogCapture log;
    Start start(data.path(), road::BuiltContent());
    Road& r = start.road;
    App::SceneAfterSignIn = c.scene;  // as main() does for --scene
    engine::Scenes::Load(zarvo::FirstScene());
    ASSERT_TRUE(r.Until([&] { return engine::Scenes::IsLoaded(c.scene); }, 60)) << c.scene;
    EXPECT_NE(App::CurrentUserLogin, nullptr) << "signed in";
    EXPECT_NE(App::MS, nullptr) << "the menu system loaded";
    r.RunFor(2);
    EXPECT_FALSE(log.Contains("sign in first")) << log.Text();
    ASSERT_TRUE(engine::ui::testing::Press(c.returnButton)) << c.returnButton;
    ASSERT_TRUE(r.Until([&r] { return r.MenuRunning(); }, 60));
    EXPECT_NE(r.Tile(road::kLevelTitle), nullptr) << "the menu has its tiles";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeveloperSceneAlone,
                         ::testing::Values(DevScene{"DataExplorer", "BackButton"},
                                           DevScene{"Admin", "ReturnButton"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
