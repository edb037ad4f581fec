// A request over its lifetime, watched as the game watches it: progress while it runs,
// time-outs, and stopping it half-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files_in_writing.h"
#include "engine/core/worker_jobs.h"
#include "net_test_support.h"

namespace {

using engine::WebRequest;
using net_test::Names;
using net_test::PollUntil;
using net_test::StoreTest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using FlowTest = StoreTest;

// The two lists grow together, so equal indexes belong to the same poll.
struct Samples {
    std::vector<float> progress;  // taken before the request was done
    std::vector<std::int64_t> expected;
};

// Starts the request and notes progress and size until it is done. Both are read before IsDone is
// asked: if it still says no, the readings were surely taken during the run. Asked the other way
// round, the request could end in between and a final 1.0 would slip in among the samples.
Samples Watch(WebRequest& r) {
    Samples s;
    r.Start();
    EXPECT_TRUE(PollUntil([&] {
        float progress = r.Progress();
        std::int64_t expected = r.ExpectedSize();
        if (r.IsDone()) {
            return true;  // the reading may have seen the end already
        }
        s.progress.push_back(progress);
        s.expected.push_back(expected);
        return false;
    }));
    return s;
}

TEST_F(FlowTest, ProgressRisesWhileAThrottledDownloadRuns) {
    store.SetThrottle(1024 * 1024);  // the 256 KiB blob takes about a quarter second
    auto r = WebRequest::GetToFile(store.Url("blob.bin"), out.path() / "blob.bin");
    Samples s = Watch(*r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    // Equal neighbours are allowed, as many polls fall between two arrivals of data. An empty list
    // would pass too; the next check rules that out.
    EXPECT_TRUE(std::is_sorted(s.progress.begin(), s.progress.end()));
    EXPECT_TRUE(std::any_of(s.progress.begin(), s.progress.end(),
                            [](float p) { return p > 0.0f && p < 1.0f; }));
    // Not asked of all samples, because the size is unknown until the answer's headers are in.
    EXPECT_TRUE(std::any_of(s.expected.begin(), s.expected.end(),
                            [&](std::int64_t e) { return e == std::int64_t(blob.size()); }));
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
}

TEST_F(FlowTest, ProgressStaysZeroWhileTheSizeIsUnknown) {
    store.SetThrottle(1024 * 1024);
    store.SetNoContentLength(true);
    auto r = WebRequest::Get(store.Url("blob.bin"));
    Samples s = Watch(*r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), blob);
    // Each() accepts an empty list, so without this the next line could pass having seen nothing.
    EXPECT_FALSE(s.progress.empty());
    EXPECT_THAT(s.progress, ::testing::Each(0.0f));
    EXPECT_EQ(r->ExpectedSize(), -1);
    EXPECT_GT(r->BytesDone(), 0);
    // Success sets progress to 1 even though no size was ever known to divide by.
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
}

TEST_F(FlowTest, TimeOutEndsARequestThatGetsNoAnswer) {
    store.SetHang(true);
    auto r = WebRequest::GetToFile(store.Url("blob.bin"), out.path() / "blob.bin");
    r->SetTimeout(0.2);
    r->Start();
    ASSERT_TRUE(net_test::WaitDone(*r));
    EXPECT_THAT(r->Error(), HasSubstr("timed out"));
    // Covers the temporary file as well as the target, since any name in the folder fails it.
    EXPECT_THAT(Names(out.path()), IsEmpty());
}

TEST_F(FlowTest, TimeOutCoversTheWholeTransfer) {
    store.SetThrottle(64 * 1024);  // 4 s for the blob
    auto r = WebRequest::Get(store.Url("blob.bin"));
    r->SetTimeout(0.3);
    r->Start();
    ASSERT_TRUE(net_test::WaitDone(*r));
    EXPECT_THAT(r->Error(), HasSubstr("timed out"));
    // Bytes had arrived before the time ran out, so incoming data does not hold off the time-out.
    EXPECT_GT(r->BytesDone(), 0);
}

// Stopping a download half-way, by Abort() or by letting the request go.
enum class Stop { Abort, Release };

TEST_F(FlowTest, StoppingHalfWayLeavesNoFile) {
    for (Stop how : {Stop::Abort, Stop::Release}) {
        SCOPED_TRACE(how == Stop::Abort ? "abort" : "release");
        store.SetThrottle(64 * 1024);
        auto r = WebRequest::GetToFile(store.Url("blob.bin"), out.path() / "blob.bin");
        r->Start();
        // Also stops on IsDone, so that a request that failed early is reported with its error by
        // the next line instead of waiting out the 30 s cap.
        ASSERT_TRUE(PollUntil([&] { return r->BytesDone() > 0 || r->IsDone(); }));
        ASSERT_FALSE(r->IsDone()) << r->Error();
        if (how == Stop::Abort) {
            r->Abort();
            // Checked without polling: the request must be done by the time Abort() returns.
            EXPECT_TRUE(r->IsDone());
            EXPECT_EQ(r->Error(), "aborted");
            EXPECT_LT(r->Progress(), 1.0f);
            r->Abort();  // again: nothing happens
        }
        // In the release round this is the stop itself. The folder is looked at right after, so
        // the clean-up must be complete when the reset returns.
        r.reset();
        EXPECT_THAT(Names(out.path()), IsEmpty());
    }
}

TEST_F(FlowTest, AbortEndsARequestThatGetsNoAnswer) {
    store.SetHang(true);
    auto r = WebRequest::Get(store.Url("hello.txt"));
    r->Start();
    // Waits until the store has counted the request, so the abort meets one that is waiting for
    // its answer and not one still on its way.
    ASSERT_TRUE(PollUntil([&] { return store.RequestCount("hello.txt") == 1; }));
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "aborted");
}

TEST_F(FlowTest, AbortBeforeStartEndsIt) {
    auto r = WebRequest::Get(store.Url("hello.txt"));
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "aborted");
    // Starting after an abort must not revive the request or clear its error.
    r->Start();
    EXPECT_EQ(r->Error(), "aborted");
}

TEST_F(FlowTest, ResultsAreEmptyUntilDone) {
    // The hang keeps the request open while the checks below run; otherwise a quick answer could
    // finish first.
    store.SetHang(true);
    auto r = WebRequest::Get(store.Url("hello.txt"));
    r->Start();
    EXPECT_FALSE(r->IsDone());
    EXPECT_TRUE(r->Error().empty());
    EXPECT_TRUE(r->Text().empty());
    EXPECT_EQ(r->ResponseHeader("Content-Length"), std::nullopt);
    EXPECT_FLOAT_EQ(r->Progress(), 0.0f);
    store.SetHang(false);
    ASSERT_TRUE(net_test::WaitDone(*r));
    EXPECT_EQ(r->Text(), "hello world\n");
}

TEST_F(FlowTest, AFailedDownloadKeepsTheOlderFile) {
    auto target = out.path() / "blob.bin";
    net_test::WriteFile(target, "older copy");
    store.SetDropHalfway(true);
    auto r = Run(WebRequest::GetToFile(store.Url("blob.bin"), target));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(net_test::ReadFile(target), "older copy");
    // Exactly one name, so the cut download left no temporary file beside the older copy.
    EXPECT_THAT(Names(out.path()), ::testing::ElementsAre("blob.bin"));
}

// While a download runs it is a worker job and its temporary file is one being written, so
// that tests can wait for it and a folder's cleaner spares the file; neither outlasts it.
TEST_F(FlowTest, ADownloadIsAWorkerJobWritingItsTemporaryFileUntilItEnds) {
    for (const bool abort : {false, true}) {
        store.SetThrottle(1024 * 1024);  // the 256 KiB blob takes about a quarter second
        // Counted relative to what is running now, so the test does not depend on starting from
        // zero.
        const int before = engine::WorkerJobs::Running();
        const auto target = out.path() / "blob.bin";
        auto r = WebRequest::GetToFile(store.Url("blob.bin"), target);
        r->Start();
        // Not polled: the job has to be registered before Start() returns, or a WaitIdle called
        // right after could miss it.
        EXPECT_EQ(engine::WorkerJobs::Running(), before + 1);
        ASSERT_TRUE(PollUntil([&] { return r->BytesDone() > 0 || r->IsDone(); }));
        ASSERT_FALSE(r->IsDone()) << "still receiving";
        const auto names = Names(out.path());
        // One file only, and it is not the target: the final name appears once the download has
        // succeeded.
        ASSERT_EQ(names.size(), 1u);
        const auto temp = out.path() / names[0];
        EXPECT_NE(temp, target);
        EXPECT_TRUE(engine::FilesInWriting::Contains(temp)) << temp;
        if (abort)
            r->Abort();
        EXPECT_TRUE(engine::WorkerJobs::WaitIdle(net_test::kSafetyCap));
        EXPECT_TRUE(r->IsDone()) << "the job ends only once its outcome can be polled";
        // The first round runs to its end and succeeds, the second is aborted; the checks after
        // this hold for both.
        EXPECT_EQ(r->Succeeded(), !abort) << r->Error();
        EXPECT_FALSE(engine::FilesInWriting::Contains(temp));
        EXPECT_EQ(engine::WorkerJobs::Running(), before);
        r.reset();
        // Clears the folder for the next round, which expects a single name in it. After an abort
        // there is no such file, and remove() then just returns false.
        std::filesystem::remove(target);
        store.ResetSwitches();
    }
}

}  // namespace
