// The engine's file worker (engine/core/async_file.h), which the save queue and the
// asynchronous reads stand on.
#include "content_test_env.h"

#include "engine/core/async_file.h"
#include "engine/core/files_in_writing.h"
#include "engine/core/worker_jobs.h"

#include <thread>

namespace {

using namespace content_test;
using engine::AsyncFile;
using engine::AsyncFileResult;

class AsyncFileTest : public ContentTest {
  protected:
    fs::path dir = h.dataDir() / "files";
    AsyncFileTest() { fs::create_directories(dir); }

    // Waits for the worker, then runs what it handed to the main thread.
    void Settle() {
        AsyncFile::Flush();
        engine::MainThread::Drain();
    }
};

TEST_F(AsyncFileTest, ReadGivesEveryByteOfAFileLargerThanOneRead) {
    const std::string data = Pattern(1'000'003);  // many reads of the worker's buffer
    WriteAll(dir / "big.bin", data);
    std::optional<AsyncFileResult> got;
    std::thread::id ranOn;
    AsyncFile::Read(dir / "big.bin", [&](AsyncFileResult& r) {
        got = std::move(r);
        ranOn = std::this_thread::get_id();
    });
    Settle();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), data);
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "the result must reach the main thread";
}

TEST_F(AsyncFileTest, ReadOfAMissingFileFailsWithAReason) {
    std::optional<AsyncFileResult> got;
    AsyncFile::Read(dir / "none.bin", [&](AsyncFileResult& r) { got = std::move(r); });
    Settle();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_TRUE(got->bytes.empty());
    EXPECT_NE(got->error.find("none.bin"), std::string::npos) << got->error;
}

TEST_F(AsyncFileTest, WriteReplacesTheFileAndLeavesNoPartFile) {
    WriteAll(dir / "a.txt", "old content that is longer than the new one");
    bool ok = false;
    AsyncFile::Write(dir / "a.txt", Bytes("new"), [&](AsyncFileResult& r) { ok = r.ok; });
    Settle();
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadAll(dir / "a.txt"), "new");
    EXPECT_FALSE(fs::exists(dir / "a.txt.part"));
}

TEST_F(AsyncFileTest, TheOldFileStaysWholeUntilTheNewOneIsComplete) {
    // What a crash between writing and renaming leaves: the old file, whole, and the new
    // bytes only in the part file.
    WriteAll(dir / "index.json", "old");
    std::string targetAtRename, partAtRename;
    engine::testing::BeforeRenameHook hook([&](const fs::path& part, const fs::path& target) {
        targetAtRename = ReadAll(target);
        partAtRename = ReadAll(part);
    });
    AsyncFile::Write(dir / "index.json", Bytes("new content"), nullptr);
    Settle();
    EXPECT_EQ(targetAtRename, "old");
    EXPECT_EQ(partAtRename, "new content");
    EXPECT_EQ(ReadAll(dir / "index.json"), "new content");
}

// A queued write counts as a worker job until its outcome is posted, and its part file is one
// being written until it is renamed, so waiting tests and folder cleaners know of it.
TEST_F(AsyncFileTest, AWriteIsAWorkerJobWritingItsPartFile) {
    bool partInWriting = false, targetInWriting = true;
    engine::testing::BeforeRenameHook hook([&](const fs::path& part, const fs::path& target) {
        partInWriting = engine::FilesInWriting::Contains(part);
        targetInWriting = engine::FilesInWriting::Contains(target);
    });
    bool posted = false;
    AsyncFile::Write(dir / "a.txt", Bytes("new"), [&](AsyncFileResult&) { posted = true; });
    ASSERT_TRUE(h.WaitForWorkers());
    EXPECT_EQ(engine::WorkerJobs::Running(), 0);
    EXPECT_FALSE(posted) << "posted to the main thread, not run on the worker";
    engine::MainThread::Drain();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(partInWriting);
    EXPECT_FALSE(targetInWriting);
    EXPECT_FALSE(engine::FilesInWriting::Contains(dir / "a.txt.part"));
}

TEST_F(AsyncFileTest, AFailedWriteReportsWhyAndLeavesNothing) {
    struct Case {
        const char* what;
        fs::path target;
    };
    fs::create_directories(dir / "taken" / "inside");  // a folder where the file should go
    const Case cases[] = {
        {"missing folder", dir / "no" / "such" / "x.bin"},
        {"a folder in the way", dir / "taken"},
    };
    for (const auto& c : cases) {
        std::optional<AsyncFileResult> got;
        AsyncFile::Write(c.target, Bytes("data"), [&](AsyncFileResult& r) { got = std::move(r); });
        Settle();
        ASSERT_TRUE(got) << c.what;
        EXPECT_FALSE(got->ok) << c.what;
        EXPECT_FALSE(got->error.empty()) << c.what;
        fs::path part = c.target;
        part += ".part";
        EXPECT_FALSE(fs::exists(part)) << c.what;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
}

TEST_F(AsyncFileTest, OperationsRunInTheOrderAsked) {
    std::vector<std::string> order;
    AsyncFile::Write(dir / "f.txt", Bytes("1"), [&](AsyncFileResult&) { order.push_back("w1"); });
    AsyncFile::Read(dir / "f.txt", [&](AsyncFileResult& r) {
        order.push_back("r:" + std::string(r.bytes.begin(), r.bytes.end()));
    });
    AsyncFile::Write(dir / "f.txt", Bytes("2"), [&](AsyncFileResult&) { order.push_back("w2"); });
    AsyncFile::Read(dir / "f.txt", [&](AsyncFileResult& r) {
        order.push_back("r:" + std::string(r.bytes.begin(), r.bytes.end()));
    });
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"w1", "r:1", "w2", "r:2"}));
}

}  // namespace
