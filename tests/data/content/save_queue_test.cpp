/*
 * Checks the order, results and callbacks of the static save queue, and then the reading of files.
 * Every Queue() is a temporary, but QueueProcessing and SaveFileQueue are static, so separate
 * temporaries feed one queue. Adding a file returns a handle whose Finished, Succeeded and Error
 * are filled in while SaveQueueIdle waits for the queue to empty.
 */
#include "content_test_env.h"

#include "data/content/async_file_functions.h"

namespace {

using namespace content_test;
using Queue = AsyncFileFunctions::AsyncFileSaveQueue;
using engine::LogLevel;

class SaveQueueTest : public ContentTest {
  protected:
    fs::path dir = h.dataDir() / "q";
    SaveQueueTest() { fs::create_directories(dir); }
    std::string P(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(SaveQueueTest, WritesOneAtATimeInTheOrderQueued) {
    std::vector<std::string> renamed;
    // Called just before a finished write is renamed to its target, so the names collected here
    // give the order in which writes completed, not the order in which they were queued.
    engine::testing::BeforeRenameHook hook(
        [&](const fs::path&, const fs::path& target) { renamed.push_back(target.filename()); });
    Queue().AddSaveFileToQueue(P("a"), Bytes("A"));
    Queue().AddSaveFileToQueue(P("b"), Bytes("B"));
    Queue().AddSaveFileToQueue(P("c"), Bytes("C"));
    EXPECT_TRUE(Queue::QueueProcessing);
    // The oldest is being written; the two others wait, newest first.
    ASSERT_EQ(Queue::SaveFileQueue.size(), 2u);
    EXPECT_EQ(Queue::SaveFileQueue.front()->FileName, P("c"));
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_EQ(renamed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ReadAll(P("a")) + ReadAll(P("b")) + ReadAll(P("c")), "ABC");
    EXPECT_FALSE(Queue::QueueProcessing);
}

TEST_F(SaveQueueTest, TheLaterWriteOfOneFileWins) {
    // The first text has 16 characters and the second 6, so leftovers of the longer one would show
    // in the final comparison.
    auto first = Queue().AddSaveFileToQueue(P("same"), Bytes("first and longer"));
    auto second = Queue().AddSaveFileToQueue(P("same"), Bytes("second"));
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_TRUE(first->Finished && first->Succeeded);
    EXPECT_TRUE(second->Finished && second->Succeeded);
    EXPECT_EQ(ReadAll(P("same")), "second");
}

TEST_F(SaveQueueTest, AFailedWriteIsLoggedAndTheQueueGoesOn) {
    LogCapture log;
    // Only the q folder exists, so this write has no folder to go to. It is queued first to show
    // that the entry behind it is still written.
    auto bad = Queue().AddSaveFileToQueue(P("missing-folder/x"), Bytes("lost"));
    auto good = Queue().AddSaveFileToQueue(P("after"), Bytes("kept"));
    std::vector<std::string> finished;
    bad->OnFinished = [&](const AsyncFileFunctions::SaveFile& f) {
        finished.push_back(f.FileName);
    };
    good->OnFinished = bad->OnFinished;
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_TRUE(bad->Finished);
    EXPECT_FALSE(bad->Succeeded);
    EXPECT_NE(bad->Error.find("missing-folder"), std::string::npos) << bad->Error;
    EXPECT_TRUE(log.Contains("SaveFileAsync failed", LogLevel::Error));
    EXPECT_TRUE(good->Succeeded);
    EXPECT_EQ(ReadAll(P("after")), "kept");
    EXPECT_EQ(finished, (std::vector<std::string>{P("missing-folder/x"), P("after")}));
    EXPECT_FALSE(Queue::QueueProcessing);
}

TEST_F(SaveQueueTest, AWriteQueuedDuringARunIsPickedUpByIt) {
    auto first = Queue().AddSaveFileToQueue(P("one"), Bytes("1"));
    // The callback can be attached after queueing because the write is not reported finished until
    // the wait below. It then adds a second file while the queue is still at work, and the same
    // wait must cover that one too.
    first->OnFinished = [&](const AsyncFileFunctions::SaveFile&) {
        Queue().AddSaveFileToQueue(P("two"), Bytes("2"));
    };
    ASSERT_TRUE(SaveQueueIdle());
    EXPECT_EQ(ReadAll(P("two")), "2");
}

struct FileReader : Runner {
    std::shared_ptr<AsyncFileFunctions::AsyncFileLoad> load =
        std::make_shared<AsyncFileFunctions::AsyncFileLoad>();
    bool done = false;
    // The name is taken by value because the coroutine goes on after the caller's argument is
    // gone.
    engine::Routine Read(std::string name) {
        co_await load->GetFileAsync(std::move(name));
        done = true;
    }
};

TEST_F(SaveQueueTest, GetFileAsyncReadsTheWholeFileOrNothing) {
    const std::string data = Pattern(300'000);
    WriteAll(P("big"), data);
    auto* reader = engine::Object::Create("reader")->AddComponent<FileReader>();
    reader->StartRoutine(reader->Read(P("big")));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return reader->done; }));
    EXPECT_EQ(std::string(reader->load->Result.begin(), reader->load->Result.end()), data);

    LogCapture log;
    // Without this reset the wait below would end at once on the first read's flag. The load
    // object is reused too, so an empty Result also shows that the 300,000 bytes read before were
    // dropped.
    reader->done = false;
    reader->StartRoutine(reader->Read(P("none")));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return reader->done; }));
    EXPECT_TRUE(reader->load->Result.empty());
    EXPECT_TRUE(log.Contains("GetFileAsync encountered an error: ", LogLevel::Warning));
}

}  // namespace
