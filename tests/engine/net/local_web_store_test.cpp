// The local web store itself: what it serves, what it refuses, what it counts, and that it
// stops cleanly with answers still pending.
#include "engine/net/testing/local_web_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net_test_support.h"

namespace {

using engine::WebRequest;
using engine::testing::LocalWebStore;
using net_test::PollUntil;
using net_test::StoreTest;
using net_test::TempDir;

using LocalWebStoreTest = StoreTest;

// A HEAD and a request for a missing file count as well, and a leading slash makes no difference:
// GET and HEAD of hello.txt give 2, and the four runs give a total of 4.
TEST_F(LocalWebStoreTest, CountsRequestsPerPath) {
    Run(WebRequest::Get(store.Url("hello.txt")));
    Run(WebRequest::Head(store.Url("/hello.txt")));
    Run(WebRequest::Get(store.Url("blob.bin")));
    Run(WebRequest::Get(store.Url("sub dir/none.txt")));
    EXPECT_EQ(store.RequestCount("hello.txt"), 2);
    EXPECT_EQ(store.RequestCount("/hello.txt"), 2);
    EXPECT_EQ(store.RequestCount("blob.bin"), 1);
    EXPECT_EQ(store.RequestCount("sub dir/none.txt"), 1);
    EXPECT_EQ(store.RequestCount("never.txt"), 0);
    EXPECT_EQ(store.TotalRequests(), 4);
}

TEST_F(LocalWebStoreTest, ServesNothingOutsideItsFolder) {
    // served/ sits in a folder that also holds a file the store must not give away.
    TempDir parent;
    net_test::WriteFile(parent.path() / "secret.txt", "secret");
    net_test::WriteFile(parent.path() / "pub" / "a.txt", "a");
    LocalWebStore scoped(parent.path() / "pub");
    const std::string port = std::to_string(scoped.Port());
    // In a URL %2e stands for a dot and %2f for a slash, so the first two climb to the parent once
    // decoded. The third puts an absolute path after the slash, which would leave the folder if it
    // replaced the root when joined.
    const std::string urls[] = {
        "http://127.0.0.1:" + port + "/%2e%2e/secret.txt",
        "http://127.0.0.1:" + port + "/..%2fsecret.txt",
        "http://127.0.0.1:" + port + "/" + (parent.path() / "secret.txt").string(),
    };
    for (const auto& url : urls) {
        auto r = Run(WebRequest::Get(url));
        EXPECT_EQ(r->StatusCode(), 404) << url;
        EXPECT_EQ(r->Text().find("secret"), std::string::npos) << url;
    }
    // Shows that the 404s above are refusals and not a store that finds nothing.
    EXPECT_TRUE(Run(WebRequest::Get(scoped.Url("a.txt")))->Succeeded());
}

TEST_F(LocalWebStoreTest, ThrottleCanBeLiftedWhileAnswering) {
    // 256 KiB at 8 KiB a second takes 32 s, longer than the 30 s cap of WaitDone, so the test
    // passes only if lifting the throttle reaches an answer already under way.
    store.SetThrottle(8 * 1024);  // half a minute for the blob
    auto r = WebRequest::Get(store.Url("blob.bin"));
    r->Start();
    ASSERT_TRUE(PollUntil([&] { return r->BytesDone() > 0; }));
    store.SetThrottle(0);
    ASSERT_TRUE(net_test::WaitDone(*r));
    EXPECT_EQ(r->Text(), blob);
}

TEST_F(LocalWebStoreTest, APathsOwnDropCutsOnlyThatPath) {
    // Set with a leading slash and cleared without one: both spellings must mean the same path.
    store.SetDropHalfway(true, "/blob.bin");
    auto cut = Run(WebRequest::Get(store.Url("blob.bin")));
    EXPECT_FALSE(cut->Succeeded());
    EXPECT_LT(cut->BytesDone(), std::int64_t(blob.size()));
    EXPECT_TRUE(Run(WebRequest::Get(store.Url("hello.txt")))->Succeeded());
    store.SetDropHalfway(false, "blob.bin");
    EXPECT_EQ(Run(WebRequest::Get(store.Url("blob.bin")))->Text(), blob);
}

TEST_F(LocalWebStoreTest, ResetSwitchesServesNormallyAgain) {
    // Any switch left on would show below: one byte a second would outlast the cap, and a drop, a
    // short body or an error status would spoil the result. Drop and status are set both for the
    // whole store and for the path, as the two could be reset apart.
    store.SetThrottle(1);
    store.SetDropHalfway(true);
    store.SetDropHalfway(true, "blob.bin");
    store.SetShortBody(true);
    store.SetNoContentLength(true);
    store.SetStatus(500);
    store.SetStatus(404, "blob.bin");
    store.ResetSwitches();
    auto r = Run(WebRequest::Get(store.Url("blob.bin")));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), blob);
    // The size is known again, so the missing Content-Length has been undone too.
    EXPECT_EQ(r->ExpectedSize(), std::int64_t(blob.size()));
}

// Holds the store by pointer instead of using the fixture, because it has to be destroyed while
// requests are still open.
TEST(LocalWebStoreStopTest, StoppingReleasesPendingAnswers) {
    TempDir dir;
    net_test::WriteFile(dir.path() / "a.bin", net_test::RandomBytes(64 * 1024, 1));
    auto store = std::make_unique<LocalWebStore>(dir.path());
    store->SetHang(true);
    auto hanging = WebRequest::Get(store->Url("a.bin"));
    hanging->Start();
    // The request must have reached the store before the hang is lifted, or it might never meet
    // it.
    ASSERT_TRUE(PollUntil([&] { return store->RequestCount("a.bin") == 1; }));
    store->SetHang(false);
    // 64 KiB at 1 KiB a second takes 64 s, so this answer is still unfinished when the store goes
    // away.
    store->SetThrottle(1024);
    auto slow = WebRequest::Get(store->Url("a.bin"));
    slow->Start();
    ASSERT_TRUE(PollUntil([&] { return slow->BytesDone() > 0; }));
    store.reset();
    ASSERT_TRUE(net_test::WaitDone(*slow));
    EXPECT_FALSE(slow->Succeeded());
    // Only the end is asked for, not how it ended, since lifting the hang may already have let
    // this answer go on.
    ASSERT_TRUE(net_test::WaitDone(*hanging));
}

}  // namespace
