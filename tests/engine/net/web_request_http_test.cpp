// Requests over real HTTP against the local web store: answers, error statuses and broken
// transfers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net_test_support.h"

namespace {

using engine::WebRequest;
using net_test::Names;
using net_test::ReadFile;
using net_test::StoreTest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using HttpTest = StoreTest;

// A header lookup ignores letter case, and a header the store did not send gives nullopt rather
// than an empty string. Text, Body, BytesDone and ExpectedSize must all agree with the served
// file.
TEST_F(HttpTest, GetKeepsTheWholeBodyInMemory) {
    auto r = Run(WebRequest::Get(store.Url("blob.bin")));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->StatusCode(), 200);
    EXPECT_EQ(r->Text(), blob);
    EXPECT_EQ(r->Body().size(), blob.size());
    // The byte counters are signed 64-bit, so the unsigned size is cast to compare like with like.
    EXPECT_EQ(r->BytesDone(), static_cast<std::int64_t>(blob.size()));
    EXPECT_EQ(r->ExpectedSize(), static_cast<std::int64_t>(blob.size()));
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
    EXPECT_EQ(r->ResponseHeader("content-length"), std::to_string(blob.size()));
    EXPECT_EQ(r->ResponseHeader("CONTENT-LENGTH"), std::to_string(blob.size()));
    EXPECT_EQ(r->ResponseHeader("X-Not-Sent"), std::nullopt);
}

TEST_F(HttpTest, GetToFileLeavesOnlyTheFinishedFile) {
    // Nothing here creates the "cache" folder, so the request has to make the parent folders of
    // its target.
    auto target = out.path() / "cache" / "blob.bin";
    auto r = Run(WebRequest::GetToFile(store.Url("blob.bin"), target));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(ReadFile(target), blob);
    // ElementsAre demands an exact listing: a partial or temporary file left beside the target
    // would fail here.
    EXPECT_THAT(Names(target.parent_path()), ::testing::ElementsAre("blob.bin"));
    EXPECT_TRUE(r->Body().empty());
}

// A folder where the file should go: the transfer worked, the write did not; callers tell
// the two apart. A broken transfer is no write failure.
TEST_F(HttpTest, AFileThatCannotBePutInPlaceIsAWriteFailure) {
    auto target = out.path() / "blob.bin";
    // The inner folder keeps the target from being empty, so it cannot simply be removed or
    // renamed over to make room for the file.
    std::filesystem::create_directories(target / "in-the-way");
    auto r = Run(WebRequest::GetToFile(store.Url("blob.bin"), target));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_TRUE(r->WriteFailed()) << r->Error();
    store.SetDropHalfway(true);
    // Nothing stands in the way of other.bin, so the dropped connection is the one cause of this
    // failure and WriteFailed must stay false.
    auto dropped = Run(WebRequest::GetToFile(store.Url("blob.bin"), out.path() / "other.bin"));
    EXPECT_FALSE(dropped->Succeeded());
    EXPECT_FALSE(dropped->WriteFailed());
    store.ResetSwitches();
}

TEST_F(HttpTest, HeadGivesTheLengthWhenTheStoreSendsIt) {
    struct Case {
        bool no_length;
        std::optional<std::string> length;
    };
    const Case cases[] = {{false, std::to_string(blob.size())}, {true, std::nullopt}};
    for (const auto& c : cases) {
        store.SetNoContentLength(c.no_length);
        auto r = Run(WebRequest::Head(store.Url("blob.bin")));
        ASSERT_TRUE(r->Succeeded()) << r->Error();
        EXPECT_EQ(r->ResponseHeader("Content-Length"), c.length) << c.no_length;
        EXPECT_TRUE(r->Body().empty());
        EXPECT_EQ(r->BytesDone(), 0);
    }
    // One request for each of the two cases: HEAD is neither repeated nor followed by a GET when
    // the length is absent.
    EXPECT_EQ(store.RequestCount("blob.bin"), 2);
}

enum class Kind { Get, GetToFile, Head, Post };

struct StatusCase {
    const char* name;
    Kind kind;
    int fixed_status;  // set on the path; 0 = none
    const char* path;
    // Matched as a substring, so "HTTP 500" also accepts a message that goes on with the reason
    // phrase.
    const char* error;
};

TEST_F(HttpTest, ErrorStatusesAreErrorsAndLeaveNoFile) {
    const StatusCase cases[] = {
        {"missing file", Kind::Get, 0, "nothing-here.bin", "HTTP 404"},
        {"missing file to file", Kind::GetToFile, 0, "nothing-here.bin", "HTTP 404"},
        {"404", Kind::Get, 404, "blob.bin", "HTTP 404"},
        {"404 to file", Kind::GetToFile, 404, "blob.bin", "HTTP 404"},
        {"404 head", Kind::Head, 404, "blob.bin", "HTTP 404"},
        {"500", Kind::Get, 500, "blob.bin", "HTTP 500 Internal Server Error"},
        {"500 to file", Kind::GetToFile, 500, "blob.bin", "HTTP 500"},
        {"500 head", Kind::Head, 500, "hello.txt", "HTTP 500"},
        {"500 post", Kind::Post, 500, "api/call", "HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by all rows, so a status fixed for one row must not reach the next.
        // The "missing file" rows set none and rely on the store's own 404.
        store.ResetSwitches();
        if (c.fixed_status) {
            store.SetStatus(c.fixed_status, c.path);
        }
        std::string url = store.Url(c.path);
        std::shared_ptr<WebRequest> r;
        switch (c.kind) {
            case Kind::Get:
                r = WebRequest::Get(url);
                break;
            case Kind::GetToFile:
                r = WebRequest::GetToFile(url, out.path() / "x.bin");
                break;
            case Kind::Head:
                r = WebRequest::Head(url);
                break;
            case Kind::Post:
                r = WebRequest::Post(url, "{}");
                break;
        }
        Run(r);
        EXPECT_FALSE(r->Succeeded());
        EXPECT_THAT(r->Error(), HasSubstr(c.error));
        // Rows with fixed_status 0 expect the 404 of a file that does not exist; the others expect
        // exactly the status they set.
        EXPECT_EQ(r->StatusCode(), c.fixed_status ? c.fixed_status : 404);
        // Checked for every kind, though only GetToFile is given a path. An error page saved as
        // x.bin would show up here.
        EXPECT_THAT(Names(out.path()), IsEmpty());
    }
}

TEST_F(HttpTest, StatusForOnePathLeavesTheOthersAlone) {
    store.SetStatus(404, "blob.bin");
    EXPECT_THAT(Run(WebRequest::Get(store.Url("blob.bin")))->Error(), HasSubstr("404"));
    EXPECT_TRUE(Run(WebRequest::Get(store.Url("hello.txt")))->Succeeded());
    // Without a path the status applies to every address, so hello.txt, which succeeded a moment
    // ago, now fails.
    store.SetStatus(500);
    EXPECT_THAT(Run(WebRequest::Get(store.Url("hello.txt")))->Error(), HasSubstr("500"));
    // Zero lifts the fixed status. Asking for blob.bin also shows that nothing of its earlier 404
    // remains.
    store.SetStatus(0);
    EXPECT_TRUE(Run(WebRequest::Get(store.Url("blob.bin")))->Succeeded());
}

// Faults the store is told to commit for one row; the flags go straight to its switches and can be
// combined.
struct BrokenCase {
    const char* name;
    bool drop_halfway;
    bool short_body;
    bool no_length;
};

// With no announced length, the lost bytes cannot be noticed by comparing a count with
// Content-Length, yet the half-way drop must still be reported as an error.
TEST_F(HttpTest, BrokenTransfersAreErrorsAndLeaveNoFile) {
    const BrokenCase cases[] = {
        {"dropped half-way", true, false, false},
        {"dropped half-way, no length", true, false, true},
        {"fewer bytes than announced", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.ResetSwitches();
        store.SetDropHalfway(c.drop_halfway);
        store.SetShortBody(c.short_body);
        store.SetNoContentLength(c.no_length);
        auto in_memory = Run(WebRequest::Get(store.Url("blob.bin")));
        EXPECT_FALSE(in_memory->Succeeded());
        EXPECT_THAT(in_memory->Error(), ::testing::Not(IsEmpty()));
        // A caller that watches only the progress must not take a broken transfer for a complete
        // one.
        EXPECT_LT(in_memory->Progress(), 1.0f);
        // The switches are still set, so this request breaks in the same way, now with a file that
        // must not be left behind.
        auto to_file = Run(WebRequest::GetToFile(store.Url("blob.bin"), out.path() / "b.bin"));
        EXPECT_FALSE(to_file->Succeeded());
        EXPECT_THAT(Names(out.path()), IsEmpty());
    }
}

TEST_F(HttpTest, RefusedConnectionIsAnError) {
    std::string url;
    {
        net_test::TempDir dir;
        engine::testing::LocalWebStore gone(dir.path());
        url = gone.Url("hello.txt");
    }
    auto r = Run(WebRequest::GetToFile(url, out.path() / "hello.txt"));
    EXPECT_THAT(r->Error(), ::testing::Not(IsEmpty()));
    // No HTTP answer ever arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(r->StatusCode(), 0);
    EXPECT_THAT(Names(out.path()), IsEmpty());
}

TEST_F(HttpTest, PostDeliversBodyAndHeaders) {
    // Headers can come with the call or be set later, as long as that happens before the request
    // is started by Run.
    auto r = WebRequest::Post(store.Url("api/save"), R"({"score":12})",
                              {{"Content-Type", "application/json"}});
    r->SetHeader("X-Session", "abc");
    r->SetHeader("x-session", "def");  // replaces, whatever the letter case
    Run(r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    auto posts = store.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "api/save");
    EXPECT_EQ(posts[0].body, R"({"score":12})");
    EXPECT_EQ(posts[0].headers["content-type"], "application/json");
    // The second SetHeader won: "def" arrives alone, not joined with "abc".
    EXPECT_EQ(posts[0].headers["x-session"], "def");
}

TEST_F(HttpTest, LargePostArrivesWhole) {
    // 300 KiB, or 307,200 bytes, of arbitrary binary data, so a body cut short or treated as text
    // would not compare equal.
    std::string body = net_test::RandomBytes(300 * 1024, 3);
    auto r = Run(WebRequest::Post(store.Url("api/upload"), body));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    // An ASSERT, because the next line indexes the first post and must not run on an empty list.
    ASSERT_EQ(store.Posts().size(), 1u);
    EXPECT_EQ(store.Posts()[0].body, body);
}

TEST_F(HttpTest, SpacesInAddressesAreEscaped) {
    net_test::WriteFile(served.path() / "my level.json", "{}");
    // Put together by hand so that the space reaches Get unescaped.
    std::string raw = "http://127.0.0.1:" + std::to_string(store.Port()) + "/my level.json";
    auto r = Run(WebRequest::Get(raw));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "{}");
    // Escaping affects only what is sent: the request still reports the address it was given, and
    // the store counts the request under the decoded file name.
    EXPECT_EQ(r->Url(), raw);
    EXPECT_EQ(store.RequestCount("my level.json"), 1);
}

TEST_F(HttpTest, ManyRequestsAtOnceAllFinishWithTheirOwnBodies) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // All 24 are started before any is waited for, so they can overlap. Odd indexes fetch blob.bin
    // and even ones hello.txt, which makes a body delivered to the wrong neighbour visible.
    for (int i = 0; i < 24; ++i) {
        requests.push_back(WebRequest::Get(store.Url(i % 2 ? "blob.bin" : "hello.txt")));
        requests.back()->Start();
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(net_test::WaitDone(*requests[i]));
        ASSERT_TRUE(requests[i]->Succeeded()) << requests[i]->Error();
        EXPECT_EQ(requests[i]->Text(), i % 2 ? blob : "hello world\n") << i;
    }
    EXPECT_EQ(store.TotalRequests(), 24);
}

TEST_F(HttpTest, StartTwiceSendsOneRequest) {
    auto r = WebRequest::Get(store.Url("hello.txt"));
    r->Start();
    // Run starts the request a second time; the store must still see just one.
    Run(r);
    EXPECT_EQ(store.RequestCount("hello.txt"), 1);
}

// Spaces are replaced one by one, not as a run: "d  e" becomes "d%20%20e". The colon and slashes
// of an address stay as they are.
TEST(EscapeSpacesTest, WritesEverySpaceAsPercent20) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://a/b c/d  e.mp4", "http://a/b%20c/d%20%20e.mp4"},
        {"no-spaces", "no-spaces"},
        {"", ""},
        {" ", "%20"},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(engine::EscapeSpaces(in), expected) << in;
    }
}

}  // namespace
