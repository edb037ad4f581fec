/*
 * Drives the queue for web downloads and the queue for local reads against a local web store and a
 * scratch folder, checking order, limits, failures, decoding and lifetime. A test enqueues through
 * Web or File, which hand back a shared Outcome that the request's callbacks fill in. Nothing
 * starts until a frame steps the queue, so limits and settings can still be set after enqueuing.
 * AllEnded waits for real transfers, while a hanging server has to be waited out on the virtual
 * clock. Both queues are process-wide instances, so the fixture drops them after each test.
 */
#include "data/content/fileloader_queue.h"
#include "data/content/simple_file_downloader.h"

#include "content_test_env.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/testing/local_web_store.h"
#include "tests/support/recording_db_access.h"

#include <algorithm>

namespace {

using namespace content_test;

// What one request saw: the order of its start and end, and its callbacks.
struct Outcome {
    // Counters rather than flags: a callback that ran twice shows as 2 where the tests expect
    // exactly 1.
    int done = 0, errors = 0;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<engine::Texture> texture;
    // Turns true at the first callback of either kind, so a test that must rule out a second one
    // runs some more frames afterwards.
    bool ended() const { return done + errors > 0; }
};

class DownloadQueuesTest : public ContentTest {
  protected:
    fs::path root = h.dataDir() / "store";
    std::unique_ptr<engine::testing::LocalWebStore> store;
    RecordingDbAccess db;
    // Paths in the order their web requests ended, whether well or badly; local reads add nothing
    // here.
    std::vector<std::string> endOrder;

    DownloadQueuesTest() {
        fs::create_directories(root);
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        db.Register();
        WriteAll(root / "a.txt", "alpha");
        WriteAll(root / "b.txt", "bravo");
        WriteAll(root / "c.txt", "charlie");
        // Width and height differ, so a decoder that swapped them would be noticed.
        EXPECT_TRUE(engine::SavePng(*engine::Texture::Create(3, 2), root / "icon.png"));
    }
    // The queues go first, while the store and endOrder still exist: members are destroyed after
    // this body, and the web callbacks hold a plain pointer to the fixture.
    ~DownloadQueuesTest() override {
        SimpleFileDownloader::_Instance.reset();
        FileloaderQueue::_Instance.reset();
    }

    // Enqueues one download and returns at once. The callbacks share ownership of the Outcome, so
    // it stays valid if either the test or the queue lets go of it first.
    std::shared_ptr<Outcome> Web(const std::string& path) {
        auto out = std::make_shared<Outcome>();
        auto r = std::make_shared<SimpleFileDownloader::Request>();
        r->url = store->Url(path);
        r->onDone = [this, out, path](const SimpleFileDownloader::Result& res) {
            ++out->done;
            // Both conversions are tried on every answer; for bytes that are no picture the
            // texture stays null and the request still counts as done.
            out->bytes = res.CreateBytesFromReceivedData();
            out->texture = res.CreateTextureFromReceivedData();
            endOrder.push_back(path);
        };
        r->onError = [this, out, path] {
            ++out->errors;
            endOrder.push_back(path);
        };
        SimpleFileDownloader::Instance().Enqueue(r);
        return out;
    }
    // The local counterpart of Web. Its callbacks touch only the Outcome and not the fixture.
    std::shared_ptr<Outcome> File(const fs::path& file) {
        auto out = std::make_shared<Outcome>();
        auto r = std::make_shared<FileloaderQueue::Request>();
        r->url = file.string();
        r->onDone = [out](const FileloaderQueue::Result& res) {
            ++out->done;
            out->bytes = res.CreateBytesFromReceivedData();
            out->texture = res.CreateTextureFromReceivedData();
        };
        r->onError = [out] { ++out->errors; };
        FileloaderQueue::Instance().Enqueue(r);
        return out;
    }
    static bool Ended(const std::vector<std::shared_ptr<Outcome>>& outs) {
        return std::all_of(outs.begin(), outs.end(), [](auto& o) { return o->ended(); });
    }
    // Waits for the transfers and reads themselves, however long they take in real time.
    bool AllEnded(const std::vector<std::shared_ptr<Outcome>>& outs) {
        return h.RunUntilWorkDone([&] { return Ended(outs); });
    }
};

TEST_F(DownloadQueuesTest, WebRequestsRunInEnqueueOrderWithinTheLimit) {
    auto& q = SimpleFileDownloader::Instance();
    // With one slot the order of ending must equal the order of enqueuing; with more slots a later
    // request could end first.
    q.SetMaxConcurrentRequests(1);
    auto a = Web("a.txt"), b = Web("b.txt"), c = Web("c.txt");
    // The count covers waiting requests as well as running ones: three here although the limit is
    // 1.
    EXPECT_EQ(q.CurrentRequestCount(), 3) << "nothing starts before the runner's step";
    ASSERT_TRUE(AllEnded({a, b, c}));
    EXPECT_EQ(endOrder, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(q.MaxConcurrentRequests(), 1) << "a limit set before the first step is kept";
    EXPECT_EQ(std::string(a->bytes.begin(), a->bytes.end()), "alpha");
    EXPECT_EQ(q.CompletedRequestCount, 3);
    EXPECT_EQ(q.CurrentRequestCount(), 0);
    for (auto& o : {a, b, c})
        EXPECT_EQ(o->done, 1);
    EXPECT_TRUE(db.WritesTo("ErrorLog").empty());
}

// A burst starts up to the limit at the runner's first step, and a slot that a finished
// request frees is taken at once (at the latest on the next frame), not after a fixed pause.
TEST_F(DownloadQueuesTest, ABurstFillsEverySlotAndAFreedSlotIsTakenAtOnce) {
    for (const bool web : {true, false}) {
        SCOPED_TRACE(web ? "web" : "files");
        std::vector<std::shared_ptr<Outcome>> outs;
        // Six requests against four slots leave two waiting, which is what makes a freed slot
        // visible. The names cycle a, b, c, a, b, c.
        for (int i = 0; i < 6; ++i) {
            const std::string name = std::string("abc").substr(i % 3, 1) + ".txt";
            outs.push_back(web ? Web(name) : File(root / name));
        }
        // Counts only the requests that hold a slot, not those still waiting.
        auto running = [&] {
            return web ? SimpleFileDownloader::Instance()._ExecutingRequests.size()
                       : FileloaderQueue::Instance()._ExecutingRequests.size();
        };
        // Set after the requests were enqueued but before the first frame, so the first step
        // already works with 4.
        if (web)
            SimpleFileDownloader::Instance().SetMaxConcurrentRequests(4);
        else
            FileloaderQueue::Instance().SetMaxConcurrentRequests(4);
        h.RunFrames(1);
        // Every slot is busy after the first step; a request that already ended in it (the
        // local store answers fast) had its slot taken again at once.
        const auto endedFirst = static_cast<std::size_t>(
            std::count_if(outs.begin(), outs.end(), [](auto& o) { return o->ended(); }));
        // With none ended, min(4, 6) = 4 slots are busy; with three ended only three requests are
        // left, so min(4, 3) = 3.
        EXPECT_EQ(running(), std::min<std::size_t>(4, outs.size() - endedFirst));
        // From the frame on which the first ends, its slot is busy again by the next frame.
        ASSERT_TRUE(h.RunUntilWorkDone([&] { return outs[0]->ended(); }));
        h.RunFrames(1);
        const auto ended =
            std::count_if(outs.begin(), outs.end(), [](auto& o) { return o->ended(); });
        // One ended and four running make 5. A slot left empty after the first end would give 1 +
        // 3 = 4, while further ends can only raise the sum to 6.
        EXPECT_GE(static_cast<std::size_t>(ended) + running(), 5u);
        ASSERT_TRUE(AllEnded(outs));
        for (auto& o : outs)
            EXPECT_EQ(o->done, 1);
    }
}

// The requests waiting behind the slots are handed to the network worker ahead: it runs them
// within the limit as transfers end, with no frame in between, and every request whose answer
// came between frames ends on the next one.
TEST_F(DownloadQueuesTest, AnswersThatCameBetweenFramesAllEndOnTheNextFrame) {
    auto& q = SimpleFileDownloader::Instance();
    q.SetMaxConcurrentRequests(2);
    // The requests in the two slots plus those handed to the worker ahead for each slot.
    const int handed = 2 + 2 * SimpleFileDownloader::AheadPerSlot;
    // Four requests more than can be handed over at first, so that a queue that handed over
    // everything would be caught.
    const int total = handed + 4;
    std::vector<std::shared_ptr<Outcome>> outs;
    for (int i = 0; i < total; ++i)
        outs.push_back(Web(std::string("abc").substr(i % 3, 1) + ".txt"));
    auto ended = [&] {
        return static_cast<int>(
            std::count_if(outs.begin(), outs.end(), [](auto& o) { return o->ended(); }));
    };
    h.RunFrames(1);
    // Lets the worker answer all it was given without running a frame, so the answers pile up for
    // the next one.
    ASSERT_TRUE(h.WaitForWorkers());
    const int received = store->TotalRequests();
    // Each request that ended in the first frame made room for another: none ended gives handed,
    // one gives handed + 1, and from four on the total caps it.
    EXPECT_EQ(received, std::min(total, ended() + handed))
        << "the slots' and those handed ahead, and no more";
    h.RunFrames(1);
    // At least, not exactly: the same frame may hand over more requests and see some of them end
    // too.
    EXPECT_GE(ended(), received);
    ASSERT_TRUE(AllEnded(outs));
    for (auto& o : outs)
        EXPECT_EQ(o->done, 1);
    // A request handed ahead is not sent again when it later gets a slot.
    EXPECT_EQ(store->TotalRequests(), total) << "each sent once";
    EXPECT_EQ(q.CurrentRequestCount(), 0);
}

TEST_F(DownloadQueuesTest, LimitsLeftAtZeroTakeTheSettingsDefaults) {
    // Two different values, so that a queue reading the other one's setting would be noticed. They
    // are set before the first step, where a queue without a limit of its own takes its default.
    App::CSI->SimpleFileDownloader_DEFAULT_MAX_CONCURRENT_REQUESTS = 5;
    App::CSI->FileloaderQueue_DEFAULT_MAX_CONCURRENT_REQUESTS = 2;
    auto& web = SimpleFileDownloader::Instance();
    auto& files = FileloaderQueue::Instance();
    h.RunFrames(2);
    EXPECT_EQ(web.MaxConcurrentRequests(), 5);
    EXPECT_EQ(files.MaxConcurrentRequests(), 2);
}

TEST_F(DownloadQueuesTest, WebFailuresCallOnErrorOnceWithARecord) {
    struct Case {
        const char* what;
        void (*setup)(engine::testing::LocalWebStore&);
        const char* inDesc;
        bool serverHangs = false;  // then the queue's time-out ends it, on the virtual clock
    };
    // The dropped connection is only checked for the separator, as the wording of a transport
    // error is not fixed; the other two name their cause.
    const Case cases[] = {
        {"not found", [](auto& s) { s.SetStatus(404, "a.txt"); }, "404"},
        {"dropped half-way", [](auto& s) { s.SetDropHalfway(true); }, " -- "},
        {"hang past the time-out", [](auto& s) { s.SetHang(true); }, " -- TimeOut", true},
    };
    // Counted in virtual seconds; the hang case below expects its end between 5.0 and 5.5.
    App::CSI->InitIconLoadTimeout = 5;
    for (const auto& c : cases) {
        // Switches and records are cleared for each case, so the single error record found below
        // belongs to this one.
        store->ResetSwitches();
        c.setup(*store);
        db.Clear();
        const double start = engine::Time::realtimeSinceStartup();
        auto a = Web("a.txt");
        // A hanging server never finishes its work, so only running frames on the virtual clock
        // reaches the time-out; the bound of 30 leaves ample room above the 5.
        ASSERT_TRUE(c.serverHangs ? h.RunUntil([&] { return Ended({a}); }, 30) : AllEnded({a}))
            << c.what;
        // Extra frames in which a second callback or a second record would show up.
        h.RunFrames(3);
        EXPECT_EQ(a->errors, 1) << c.what;
        EXPECT_EQ(a->done, 0) << c.what;
        if (c.serverHangs) {
            const double took = engine::Time::realtimeSinceStartup() - start;
            EXPECT_GE(took, 5.0);
            EXPECT_LT(took, 5.5);
        }
        auto errors = db.WritesTo("ErrorLog");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].Object["EventName"], "SimpleFileDownloader");
        EXPECT_EQ(errors[0].Object["EventType"], "Download");
        const std::string desc = errors[0].Object["EventDesc"];
        // Searching backwards from position 0 makes this a prefix test: the record starts with the
        // address and the separator.
        EXPECT_EQ(desc.rfind(store->Url("a.txt") + " -- ", 0), 0u) << desc;
        EXPECT_NE(desc.find(c.inDesc), std::string::npos) << desc;
    }
    store->ResetSwitches();
    // Failed requests count as completed too: one for each of the three cases.
    EXPECT_EQ(SimpleFileDownloader::Instance().CompletedRequestCount, 3);
}

TEST_F(DownloadQueuesTest, TheErrorRecordFollowsItsSwitch) {
    // The switch governs the record alone; onError is still called once.
    App::CSI->SaveIconLoadErrorLog = false;
    store->SetStatus(404);
    auto a = Web("a.txt");
    ASSERT_TRUE(AllEnded({a}));
    EXPECT_EQ(a->errors, 1);
    EXPECT_TRUE(db.WritesTo("ErrorLog").empty());
}

TEST_F(DownloadQueuesTest, DownloadedPicturesDecodeAndOtherBytesGiveNoTexture) {
    auto icon = Web("icon.png"), text = Web("a.txt");
    ASSERT_TRUE(AllEnded({icon, text}));
    ASSERT_TRUE(icon->texture);
    EXPECT_EQ(icon->texture->width(), 3);
    EXPECT_EQ(icon->texture->height(), 2);
    // Undecodable bytes are no download failure: the request ends through onDone.
    EXPECT_EQ(text->done, 1);
    EXPECT_FALSE(text->texture) << "bytes that are not a picture decode to nothing";
}

TEST_F(DownloadQueuesTest, LocalReadsDeliverBytesOrOneError) {
    auto& q = FileloaderQueue::Instance();
    // With a single slot the missing file sits between two good ones, so the last read also proves
    // that a failure frees the slot.
    q.SetMaxConcurrentRequests(1);
    auto icon = File(root / "icon.png"), missing = File(root / "missing.png"),
         text = File(root / "b.txt");
    ASSERT_TRUE(AllEnded({icon, missing, text}));
    h.RunFrames(5);
    ASSERT_TRUE(icon->texture);
    EXPECT_EQ(icon->texture->width(), 3);
    EXPECT_EQ(missing->errors, 1);
    EXPECT_EQ(missing->done, 0);
    EXPECT_EQ(std::string(text->bytes.begin(), text->bytes.end()), "bravo");
    EXPECT_FALSE(text->texture);
    EXPECT_TRUE(db.WritesTo("ErrorLog").empty()) << "local failures write no record";
}

TEST_F(DownloadQueuesTest, RequestsAreDroppedWithTheirScene) {
    h.Register("Other", [](engine::Scene&) {});
    // 4096 bytes at 64 bytes a second would take 64 seconds, far beyond the few frames run here.
    store->SetThrottle(64);  // the download is still running when the scene goes
    WriteAll(root / "big.txt", std::string(4096, 'x'));
    auto running = Web("big.txt");
    auto& q = SimpleFileDownloader::Instance();
    q.SetMaxConcurrentRequests(1);
    auto waiting = Web("a.txt");
    // Creates the local queue, since an instance never made would be null after the scene change
    // anyway.
    FileloaderQueue::Instance();
    h.RunFrames(3);
    h.LoadScene("Other");
    EXPECT_FALSE(SimpleFileDownloader::_Instance);
    EXPECT_FALSE(FileloaderQueue::_Instance);
    // Time for a late answer to arrive: dropped requests must call neither onDone nor onError.
    h.RunFor(2);
    EXPECT_FALSE(running->ended());
    EXPECT_FALSE(waiting->ended());
    // The next use makes a new queue that works.
    store->ResetSwitches();
    auto again = Web("c.txt");
    ASSERT_TRUE(AllEnded({again}));
    EXPECT_EQ(again->done, 1);
}

}  // namespace
