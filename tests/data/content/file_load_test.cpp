/*
 * Checks how a single text file is loaded, from disk or from the web, and how the manager keeps
 * track of several such loads. Start runs the load as a routine on the fixture's runner: a local
 * file has ended by the time it returns, while a web file stays Loading until frames deliver the
 * answer. Finished waits for real transfers with the game clock standing still, so the tests of
 * the 120-second time-out run frames on the virtual clock instead. Failures are observed three
 * ways: the status, a captured warning and a row written to ErrorLog.
 */
#include "data/content/file_load.h"

#include "content_test_env.h"
#include "data/content/file_load_manager.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/net/testing/local_web_store.h"
#include "tests/support/recording_db_access.h"

namespace {

using namespace content_test;
using engine::LogLevel;

class FileLoadTest : public ContentTest {
  protected:
    fs::path root = h.dataDir() / "store";
    std::unique_ptr<engine::testing::LocalWebStore> store;
    RecordingDbAccess db;

    FileLoadTest() {
        fs::create_directories(root);
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        db.Register();
    }

    // The loader is passed along with its routine as well as returned, so it stays alive while the
    // routine runs. The routine's first step is taken before this returns.
    std::shared_ptr<FileLoad> Start(const std::string& url) {
        auto load = std::make_shared<FileLoad>(url);
        runner->StartRoutine(load->Load(url), load);
        return load;
    }
    // Any other status, Loading included, means the load still has work to do.
    static bool Ended(const FileLoad& load) {
        return load.Initialised == enumLoadStatus::Ready ||
               load.Initialised == enumLoadStatus::Failed;
    }
    // Waits for the transfer itself; the game's time-out never sees it take long.
    bool Finished(const std::shared_ptr<FileLoad>& load) {
        return h.RunUntilWorkDone([&] { return Ended(*load); });
    }
    // Covers everything recorded since the last db.Clear(), so loops over cases clear first and
    // can then expect exactly one record.
    std::vector<DbCall> Errors() { return db.WritesTo("ErrorLog"); }
};

TEST(FileLoadText, Utf8ToAsciiGivesOneQuestionMarkPerCharacter) {
    EXPECT_EQ(FileLoad::Utf8ToAscii("plain {\"a\":1}"), "plain {\"a\":1}");
    EXPECT_EQ(FileLoad::Utf8ToAscii("caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80!"),
              "caf? ?"
              "?!");
    EXPECT_EQ(FileLoad::Utf8ToAscii(""), "");
}

TEST_F(FileLoadTest, DocumentFilesStayInTheirFolder) {
    // On a desktop the documents folder is the one holding the content folder.
    engine::Paths::SetContentDir(h.dataDir() / "app" / "content");
    // Only the parent of the content folder is made; that parent is where the documents go.
    fs::create_directories(h.dataDir() / "app");
    FileLoadManager::writeStringToFile("kept", "notes.txt");
    EXPECT_TRUE(fs::exists(h.dataDir() / "app" / "notes.txt"));
    EXPECT_EQ(FileLoadManager::readStringFromFile("notes.txt"), "kept");
    // A step upwards, an absolute path, a backslash and an empty name: each resolves to an empty
    // path, which makes writing do nothing and reading return an empty text.
    for (const char* name : {"../escape.txt", "/tmp/abs.txt", "a\\b.txt", ""}) {
        EXPECT_EQ(FileLoadManager::pathForDocumentsFile(name), "") << name;
        FileLoadManager::writeStringToFile("no", name);  // refused, nothing written
        EXPECT_EQ(FileLoadManager::readStringFromFile(name), "") << name;
    }
    engine::Paths::SetContentDir({});
}

TEST_F(FileLoadTest, ALocalFileIsReadInTheFirstStep) {
    const std::string file = (root / "local file.json").string();
    WriteAll(file, "{\"caf\xC3\xA9\":1}");
    // No frame is run after this, so the checks below hold for the first step alone.
    auto load = Start(file);
    EXPECT_EQ(load->Initialised, enumLoadStatus::Ready);
    EXPECT_EQ(load->filename, file);
    EXPECT_EQ(load->wwwtext, "{\"caf\xC3\xA9\":1}");
    // A web file differs here: its xmltext goes through the replacement of non-ASCII characters.
    EXPECT_EQ(load->xmltext, load->wwwtext) << "a local file's text is taken as it is";
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 0) << "a local read is no download";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FileLoadTest, AMissingOrEmptyLocalFileFailsWithANoFileRecord) {
    WriteAll(root / "empty.json", "");
    // An empty file is treated exactly like a missing one, down to the type of the record.
    for (const char* name : {"missing.json", "empty.json"}) {
        db.Clear();
        // Made anew for each file, so a warning from the first cannot satisfy the second.
        LogCapture log;
        const std::string file = (root / name).string();
        auto load = Start(file);
        EXPECT_EQ(load->Initialised, enumLoadStatus::Failed) << name;
        EXPECT_EQ(load->wwwtext, "") << name;
        EXPECT_TRUE(log.Contains("load file error ------", LogLevel::Warning));
        EXPECT_TRUE(log.Contains(" ----not exists or empty", LogLevel::Warning));
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(errors[0].Object["EventName"], "File Load Manager Error");
        EXPECT_EQ(errors[0].Object["EventType"], "No File");
        EXPECT_EQ(errors[0].Object["EventDesc"], file);
    }
    // The switch silences only the record; the load fails as before.
    App::CSI->SaveErrorLogsFileExists = false;
    db.Clear();
    EXPECT_EQ(Start((root / "missing.json").string())->Initialised, enumLoadStatus::Failed);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FileLoadTest, AWebFileIsFetchedWithEscapedSpacesAndCounted) {
    // The accented letter takes two bytes, so the text is 2517 bytes long but 2516 characters: 15
    // before the blanks, 2500 blanks and the closing brace.
    const std::string text = "{\"name\":\"caf\xC3\xA9\"," + std::string(2500, ' ') + "}";
    WriteAll(root / "levels" / "a b.json", text);
    // The name is appended after Url has built the address, so the blank reaches the loader
    // unescaped.
    const std::string url = store->Url("levels") + "/a b.json";  // the space as the game has it
    auto load = Start(url);
    EXPECT_EQ(load->Initialised, enumLoadStatus::Loading);
    ASSERT_TRUE(Finished(load));
    EXPECT_EQ(load->Initialised, enumLoadStatus::Ready);
    EXPECT_EQ(load->filename, url);
    // The request arrives under the file's real name, so the blank was escaped on the way out and
    // decoded again by the store.
    EXPECT_EQ(store->RequestCount("levels/a b.json"), 1);
    // wwwtext keeps the received bytes, while xmltext below has the accented letter replaced by
    // one question mark.
    EXPECT_EQ(load->wwwtext, text);
    EXPECT_EQ(load->xmltext, "{\"name\":\"caf?\"," + std::string(2500, ' ') + "}");
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 1);
    // Whole kilobytes with the rest cut off: 2516 / 1024 is about 2.46, counted as 2.
    EXPECT_EQ(App::UDIA->TotalDownLoadedKb, 2);  // 2516 characters
    EXPECT_TRUE(App::UDIA->Updated());
}

TEST_F(FileLoadTest, WebErrorsFailWithTheErrorInTheRecord) {
    // Large enough that a connection dropped half-way has already delivered part of the body; none
    // of it may remain in wwwtext.
    WriteAll(root / "x.json", std::string(100'000, 'x'));
    struct Case {
        const char* what;
        void (*setup)(engine::testing::LocalWebStore&);
        // Empty where the wording is not fixed. Searching for an empty text always succeeds, so
        // for that case the length check further down is the one that counts.
        const char* error;  // part of the record's description after " ----"
    };
    const Case cases[] = {
        {"not found", [](auto& s) { s.SetStatus(404, "x.json"); }, "404"},
        {"server error", [](auto& s) { s.SetStatus(500); }, "500"},
        {"dropped connection", [](auto& s) { s.SetDropHalfway(true); }, ""},
    };
    for (const auto& c : cases) {
        store->ResetSwitches();
        c.setup(*store);
        db.Clear();
        LogCapture log;
        const std::string url = store->Url("x.json");
        auto load = Start(url);
        ASSERT_TRUE(Finished(load)) << c.what;
        EXPECT_EQ(load->Initialised, enumLoadStatus::Failed) << c.what;
        EXPECT_EQ(load->wwwtext, "") << c.what;
        EXPECT_EQ(load->xmltext, "") << c.what;
        EXPECT_TRUE(log.Contains("load file error ------", LogLevel::Warning)) << c.what;
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].Object["EventName"], "File Load Manager Error");
        EXPECT_EQ(errors[0].Object["EventType"], "Error");
        const std::string desc = errors[0].Object["EventDesc"];
        EXPECT_EQ(desc.rfind(url + " ----", 0), 0u) << desc;
        EXPECT_NE(desc.find(c.error), std::string::npos) << desc;
        // The separator is five characters, a blank and four dashes, so anything longer carries an
        // error text after it.
        EXPECT_GT(desc.size(), url.size() + 5) << "the error text is given: " << desc;
    }
    // None of the three failures counts as a download.
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 0);
}

TEST_F(FileLoadTest, AWebLoadThatOutlivesTheTimeOutFails) {
    WriteAll(root / "slow.json", "{}");
    store->SetHang(true);
    LogCapture log;
    const double start = engine::Time::realtimeSinceStartup();
    auto load = Start(store->Url("slow.json"));
    // Frames must run here for the virtual clock to reach 120 seconds; the bound of 130 only stops
    // a load that never times out.
    ASSERT_TRUE(h.RunUntil([&] { return Ended(*load); }, 130));
    const double took = engine::Time::realtimeSinceStartup() - start;
    EXPECT_EQ(load->Initialised, enumLoadStatus::Failed);
    EXPECT_EQ(load->wwwtext, "");
    EXPECT_GE(took, 120.0);
    EXPECT_LT(took, 120.5);
    EXPECT_TRUE(log.Contains("  Timeout.120", LogLevel::Warning));
    ASSERT_EQ(Errors().size(), 1u);
    store->SetHang(false);
}

TEST_F(FileLoadTest, WaitingForTheTransferLetsNoGameTimePassAndFailsClearlyOnItsBound) {
    WriteAll(root / "slow.json", "{}");
    store->SetHang(true);
    auto load = Start(store->Url("slow.json"));
    // Compared for exact equality below, which works because game time moves only when a frame
    // runs.
    const auto before = engine::Time::timeMicros();
    {
        // The inner scope ends the capture before the second wait, leaving only the expected error
        // message in it.
        LogCapture log;
        // The hanging server keeps the worker busy, so the wait gives up at its bound of 0.2 and
        // returns false instead of blocking for good.
        EXPECT_FALSE(h.RunUntilWorkDone([&] { return Ended(*load); }, 0.2));
        EXPECT_TRUE(log.Contains("RunUntilWorkDone: not done after", LogLevel::Error));
    }
    EXPECT_EQ(engine::Time::timeMicros(), before) << "no frame ran while the worker was busy";
    ASSERT_TRUE(h.RunUntil([&] { return Ended(*load); }, 130)) << "the game's time-out ends it";
    store->SetHang(false);
}

TEST_F(FileLoadTest, ALoaderTheManagerDropsWhileItLoadsLivesUntilItsRoutineEnds) {
    WriteAll(root / "settings.json", "s");
    auto* manager = engine::Object::Create("files")->AddComponent<FileLoadManager>();
    h.RunFrames(1);
    // Only a weak pointer is kept: the shared one that AddFile returns dies with this statement,
    // which leaves the manager and the routine as possible owners.
    std::weak_ptr<FileLoad> watch = manager->AddFile(store->Url("settings.json"));
    // Takes the manager's hold away while the transfer is running, so the loader now lives by its
    // routine alone.
    manager->ResetManager();
    EXPECT_FALSE(watch.expired()) << "its routine holds it";
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return watch.expired(); }));
    EXPECT_EQ(App::UDIA->TotalDownLoadCount, 1) << "the load went on to its end";
}

TEST_F(FileLoadTest, TheManagerTracksItsLoadsInOrder) {
    WriteAll(root / "menu-a.json", "a");
    WriteAll(root / "menu-b.json", "b");
    WriteAll(root / "settings.json", "s");
    auto* manager = engine::Object::Create("files")->AddComponent<FileLoadManager>();
    h.RunFrames(1);
    // A manager without any loads reports everything as loaded.
    EXPECT_TRUE(manager->AllFilesLoaded);
    auto a = manager->AddFile((root / "menu-a.json").string());
    auto web = manager->AddFile(store->Url("settings.json"));
    auto b = manager->AddFile((root / "menu-b.json").string());
    EXPECT_FALSE(manager->AllFilesLoaded) << "the web load is still running";
    // The search text may match several names; the load added first wins. The longer text below
    // singles out the second.
    EXPECT_EQ(manager->FindFileLoad("menu-"), a);
    EXPECT_EQ(manager->FindFileLoad("menu-b"), b);
    EXPECT_EQ(manager->FindFileLoad("settings"), web);
    EXPECT_EQ(manager->FindFileLoad("nothing"), nullptr);
    ASSERT_TRUE(Finished(web));
    // Works out the flag again from the present state of the loads, now that the web load has
    // ended.
    manager->CheckFiles();
    EXPECT_TRUE(manager->AllFilesLoaded);

    manager->AddFile((root / "missing.json").string());
    // Failed is not loaded: checking again does not clear it, only resetting the manager does.
    EXPECT_FALSE(manager->AllFilesLoaded) << "a failed load keeps it false";
    manager->CheckFiles();
    EXPECT_FALSE(manager->AllFilesLoaded);
    manager->ResetManager();
    EXPECT_TRUE(manager->AllFilesLoaded);
    EXPECT_EQ(manager->FindFileLoad("menu-"), nullptr);
}

}  // namespace
