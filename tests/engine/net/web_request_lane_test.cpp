// Requests in a lane: the worker keeps them within the lane's limit and in their order, and
// starts the next itself when one ends, with no one polling in between.
#include <gtest/gtest.h>

#include "net_test_support.h"

namespace {

using engine::WebRequest;
using engine::WebRequestLane;
using net_test::PollUntil;
using net_test::StoreTest;

class LaneTest : public StoreTest {
  protected:
    LaneTest() { net_test::WriteFile(served.path() / "big.txt", std::string(8 * 1024, 'x')); }

    std::vector<std::shared_ptr<WebRequest>> StartIn(WebRequestLane& lane,
                                                     const std::vector<std::string>& paths) {
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (const auto& path : paths) {
            requests.push_back(WebRequest::Get(store.Url(path)));
            requests.back()->Start(lane);
        }
        return requests;
    }
};

// With one place, a request never ends before the one started ahead of it, though the later
// ones are far smaller: without the lane they would all end before the first.
TEST_F(LaneTest, ALaneOfOneRunsItsRequestsOneAfterTheOtherInOrder) {
    store.SetThrottle(32 * 1024);  // the big file takes a quarter second, hello.txt a moment
    WebRequestLane lane(1);
    auto requests = StartIn(lane, {"big.txt", "hello.txt", "hello.txt", "hello.txt"});
    bool inOrder = true;
    ASSERT_TRUE(PollUntil([&] {
        for (std::size_t i = 1; i < requests.size(); ++i)
            inOrder = inOrder && (!requests[i]->IsDone() || requests[i - 1]->IsDone());
        return requests.back()->IsDone();
    }));
    EXPECT_TRUE(inOrder);
    for (const auto& r : requests)
        EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(requests[1]->Text(), "hello world\n");
    EXPECT_EQ(store.TotalRequests(), 4);
}

TEST_F(LaneTest, ARaisedLimitStartsAWaitingRequestAtOnce) {
    store.SetThrottle(64);  // the big file would take two minutes
    WebRequestLane lane(1);
    auto requests = StartIn(lane, {"big.txt", "hello.txt"});
    lane.SetLimit(2);
    EXPECT_EQ(lane.limit(), 2);
    ASSERT_TRUE(net_test::WaitDone(*requests[1]));
    EXPECT_TRUE(requests[1]->Succeeded()) << requests[1]->Error();
    EXPECT_FALSE(requests[0]->IsDone());
    requests[0]->Abort();
    lane.SetLimit(0);
    EXPECT_EQ(lane.limit(), 1) << "a lane always lets one through";
}

// A waiting request that is aborted ends at once and is never sent; aborting the one that runs
// frees its place for the next.
TEST_F(LaneTest, AbortsEndWaitingRequestsUnsentAndFreeTheirPlace) {
    store.SetThrottle(64);
    WebRequestLane lane(1);
    auto requests = StartIn(lane, {"big.txt", "blob.bin", "hello.txt"});
    requests[1]->Abort();
    EXPECT_TRUE(requests[1]->IsDone());
    EXPECT_EQ(requests[1]->Error(), "aborted");
    requests[0]->Abort();
    EXPECT_EQ(requests[0]->Error(), "aborted");
    store.SetThrottle(0);
    ASSERT_TRUE(net_test::WaitDone(*requests[2]));
    EXPECT_TRUE(requests[2]->Succeeded()) << requests[2]->Error();
    EXPECT_EQ(store.RequestCount("blob.bin"), 0);
    EXPECT_EQ(store.RequestCount("hello.txt"), 1);
}

}  // namespace

// Against a server that keeps connections open, the requests of a lane go over the lane's few
// connections rather than one each, as a command fetching a list of files does.
TEST(LaneConnectionTest, RequestsOfALaneReuseTheirConnections) {
    net_test::TempDir served;
    net_test::WriteFile(served.path() / "hello.txt", "hello world\n");
    engine::testing::LocalWebStore store(served.path(),
                                         engine::testing::LocalWebStore::Connections::KeepAlive);
    for (const int limit : {1, 3}) {
        SCOPED_TRACE(limit);
        const int before = store.ConnectionCount();
        WebRequestLane lane(limit);
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (int i = 0; i < 12; ++i) {
            requests.push_back(WebRequest::Get(store.Url("hello.txt")));
            requests.back()->Start(lane);
        }
        for (const auto& r : requests) {
            ASSERT_TRUE(net_test::WaitDone(*r));
            EXPECT_EQ(r->Text(), "hello world\n") << r->Error();
        }
        EXPECT_LE(store.ConnectionCount() - before, limit);
    }
    EXPECT_EQ(store.TotalRequests(), 24);
}
