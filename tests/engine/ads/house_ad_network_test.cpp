// The house network in the headless engine against a local web store: a list and its clips
// served over HTTP, the clip cached, shown full screen with the close control after the skip
// time; bad lists, clips and a silent server end in failedToLoad.
#include "engine/ads/house_ad_network.h"

#include "engine/core/object.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;
using engine::ads::AdFormat;
using engine::ads::AdUnit;
using engine::ads::HouseAdNetwork;
using engine::ads::HouseAdOptions;

const fs::path kFixtures = ZARVO_GENERATED_FIXTURES_DIR;

// The tests lean on these values: 3 is the skip time their waits are built around, and only the
// rewarded advert has a ClickUrl, so only it may show the click-through. Both kinds share one clip
// file.
constexpr const char* kList = R"({"SkipSeconds": 3, "Adverts": [
    {"Clip": "clip.mp4", "Length": 0, "ClickUrl": "https://www.zarvo.example/", "Kind": "Rewarded"},
    {"Clip": "clip.mp4", "Kind": "Interstitial"}]})";

// An existing file is replaced whole. The stream is a temporary, so the text is flushed and closed
// when the statement ends, before the store can be asked for it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The answers a unit gave, in order, as short words.
struct Recorder {
    // Tests compare this whole list, so an extra, repeated or misplaced answer fails them as
    // surely as a missing one.
    std::vector<std::string> events;
    std::string error;

    // The handlers hold a bare pointer to this recorder, so it must stay in place for as long as
    // the unit can answer. Listen before Load or Show, or early answers are lost.
    void Listen(AdUnit& u) {
        u.loaded.Add([this] { events.push_back("loaded"); });
        u.failedToLoad.Add([this](const std::string& e) {
            events.push_back("failedToLoad");
            error = e;
        });
        u.opened.Add([this] { events.push_back("opened"); });
        u.started.Add([this] { events.push_back("started"); });
        u.rewarded.Add([this](double, const std::string&) { events.push_back("rewarded"); });
        u.skipped.Add([this] { events.push_back("skipped"); });
        u.closed.Add([this] { events.push_back("closed"); });
        u.failedToShow.Add([this](const std::string& e) {
            events.push_back("failedToShow");
            error = e;
        });
    }
    // Looks at everything recorded so far, so a wait for a repeated event needs the list cleared
    // first.
    bool Has(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
};

class HouseAdNetworkTest : public ::testing::Test {
  protected:
    // Scene registrations are shared by the whole process, so those left by an earlier test are
    // dropped before "Play" is registered. The good list and clip are put in place here, and the
    // fault tests then damage them.
    HouseAdNetworkTest() : store(h.dataDir() / "store") {
        fs::create_directories(store.Root() / "ADS");
        fs::copy_file(kFixtures / "clip_320x180_25fps_4s.mp4", store.Root() / "ADS/clip.mp4");
        WriteFile(store.Root() / "ADS/AdList.json", kList);
        engine::Scenes::ClearRegistrations();
        h.Register("Play", [](engine::Scene&) { engine::Object::Create("Player"); });
        h.LoadScene("Play");
    }
    ~HouseAdNetworkTest() override { engine::Scenes::ClearRegistrations(); }

    // The recorder is attached before the unit is handed out, so no answer can come ahead of it.
    // The network is kept in the fixture so that it lives beyond this call; a second call replaces
    // it.
    std::shared_ptr<AdUnit> MakeUnit(AdFormat format, double timeout = 20) {
        HouseAdOptions options;
        options.listUrl = store.Url("ADS/AdList.json");
        options.cache = engine::ads::MakeFolderClipCache((h.dataDir() / "clips").string());
        options.timeoutSeconds = timeout;
        network = std::make_shared<HouseAdNetwork>(options);
        auto unit = network->CreateUnit(format, "unit-1");
        rec.Listen(*unit);
        return unit;
    }

    // Stops on either outcome, so a failed load ends the wait at once instead of running to the
    // limit. A true result means only that an answer came, and callers must still check which one.
    bool LoadAnswered() {
        return h.RunUntilWorkDone([this] { return rec.Has("loaded") || rec.Has("failedToLoad"); });
    }

    // Must be declared before the store, whose constructor argument is this harness's data folder.
    // Members are built in order of declaration.
    engine::testing::Harness h;
    engine::testing::LocalWebStore store;
    std::shared_ptr<HouseAdNetwork> network;
    Recorder rec;
};

TEST_F(HouseAdNetworkTest, ARewardedAdvertWatchedToItsEndRewardsAndCloses) {
    auto unit = MakeUnit(AdFormat::Rewarded);
    unit->Load({});
    ASSERT_TRUE(LoadAnswered());
    ASSERT_EQ(rec.events, std::vector<std::string>{"loaded"}) << rec.error;
    EXPECT_TRUE(unit->IsLoaded());
    EXPECT_EQ(unit->AdapterName(), "HouseAds");
    EXPECT_TRUE(fs::exists(h.dataDir() / "clips/Advert-clip.mp4"));

    unit->Show();
    // Showing uses up the loaded advert at once, before any frame has run.
    EXPECT_FALSE(unit->IsLoaded());
    h.RunFrames(1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opened", "started"}));
    ASSERT_NE(uit::Find("HouseAdvert"), nullptr);
    EXPECT_EQ(uit::Find("AdCloseButton"), nullptr) << "no close control before the skip time";
    EXPECT_EQ(uit::TextOf("AdCountdown"), "3");
    EXPECT_NE(uit::Find("AdClickThrough"), nullptr);

    // One frame and 2.8 s stay short of the 3 s skip time; the further 0.3 s passes it. About 0.9
    // s of the 4 s clip is then left, well inside the 2 s allowed for closing.
    h.RunFor(2.8);
    EXPECT_EQ(uit::Find("AdCloseButton"), nullptr);
    h.RunFor(0.3);
    EXPECT_NE(uit::Find("AdCloseButton"), nullptr);
    ASSERT_TRUE(h.RunUntil([this] { return rec.Has("closed"); }, 2.0));
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"loaded", "opened", "started", "rewarded", "closed"}));
    h.RunFrames(1);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
}

TEST_F(HouseAdNetworkTest, ClosingAfterTheSkipTimeSkipsWithoutARewardAndTheClipStaysCached) {
    auto unit = MakeUnit(AdFormat::Rewarded);
    unit->Load({});
    ASSERT_TRUE(LoadAnswered());
    unit->Show();
    // 3.1 s lies between the skip time of 3 s and the clip's end at 4 s. A shorter wait finds no
    // close control, and a longer one risks the reward for watching to the end.
    h.RunFor(3.1);
    ASSERT_TRUE(uit::Press("AdCloseButton"));
    // No frame runs between the press and this check, so both "skipped" and "closed" have to be
    // given during the press itself.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"loaded", "opened", "started", "skipped", "closed"}));
    h.RunFrames(1);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);

    // The next load takes the cached clip: only the list is asked for again.
    rec.events.clear();
    // The same unit is loaded again after closing. Had the recorded events not been cleared, the
    // first "loaded" would end the wait below immediately.
    unit->Load({});
    ASSERT_TRUE(LoadAnswered());
    EXPECT_EQ(rec.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(store.RequestCount("ADS/clip.mp4"), 1);
    EXPECT_EQ(store.RequestCount("ADS/AdList.json"), 2);
}

TEST_F(HouseAdNetworkTest, AnInterstitialWatchedToItsEndClosesWithoutAReward) {
    auto unit = MakeUnit(AdFormat::Interstitial);
    unit->Load({});
    ASSERT_TRUE(LoadAnswered());
    unit->Show();
    // Nothing presses the close control, so the advert has to end by itself; 6 s leaves 2 s to
    // spare after the 4 s clip.
    ASSERT_TRUE(h.RunUntil([this] { return rec.Has("closed"); }, 6.0));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));
    EXPECT_EQ(uit::Find("AdClickThrough", true), nullptr) << "this advert has no link";
}

TEST_F(HouseAdNetworkTest, AShowWithNothingLoadedFailsToShow) {
    auto unit = MakeUnit(AdFormat::Rewarded);
    unit->Show();
    h.RunFrames(1);
    EXPECT_EQ(rec.events, std::vector<std::string>{"failedToShow"});
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
}

// The arrange step changes the store's good files or its behaviour before the unit is made. The
// error is a fragment of the expected message.
struct Fault {
    const char* name;
    std::function<void(engine::testing::LocalWebStore&)> arrange;
    const char* error;
};
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// Adds only the parameter interface, because the fixture already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class HouseAdFaultTest : public HouseAdNetworkTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HouseAdFaultTest, FailsTheLoadAndShowsNothing) {
    GetParam().arrange(store);
    // One second in place of the default 20, so that the case of the silent server ends quickly.
    auto unit = MakeUnit(AdFormat::Rewarded, 1.0);
    unit->Load({});
    ASSERT_TRUE(LoadAnswered());
    EXPECT_EQ(rec.events, std::vector<std::string>{"failedToLoad"});
    EXPECT_NE(rec.error.find(GetParam().error), std::string::npos) << rec.error;
    EXPECT_FALSE(unit->IsLoaded());
    // A failed load must leave nothing behind that Show could put on screen; two frames give a
    // late view the chance to appear.
    unit->Show();
    h.RunFrames(2);
    EXPECT_EQ(uit::Find("HouseAdvert", true), nullptr);
    EXPECT_FALSE(fs::exists(h.dataDir() / "clips/Advert-clip.mp4"))
        << "nothing unusable stays cached";
}

// The silent server's fragment stops at "Advert list download", without the "failed" of the
// missing list, so a timeout may be worded differently.
INSTANTIATE_TEST_SUITE_P(
    Faults, HouseAdFaultTest,
    ::testing::Values(
        Fault{"ListNotJson",
              [](auto& s) { WriteFile(s.Root() / "ADS/AdList.json", "<html>oops</html>"); },
              "not JSON"},
        Fault{"ListMissing", [](auto& s) { fs::remove(s.Root() / "ADS/AdList.json"); },
              "Advert list download failed"},
        Fault{"ClipMissing", [](auto& s) { fs::remove(s.Root() / "ADS/clip.mp4"); },
              "Advert clip download failed"},
        Fault{"ClipNotAVideo",
              [](auto& s) {
                  // The good clip has to go first, since copy_file without options reports an
                  // error when its target exists.
                  fs::remove(s.Root() / "ADS/clip.mp4");
                  fs::copy_file(kFixtures / "broken.mp4", s.Root() / "ADS/clip.mp4");
              },
              "not a video"},
        Fault{"ClipOutsideTheStore",
              [](auto& s) {
                  WriteFile(s.Root() / "ADS/AdList.json",
                            R"({"Adverts": [{"Clip": "../clip.mp4", "Kind": "Rewarded"}]})");
              },
              "refused"},
        Fault{"NoAdvertOfTheKind",
              [](auto& s) {
                  // The list is valid and its clip exists, but the test asks for a rewarded unit
                  // and only an interstitial is offered.
                  WriteFile(s.Root() / "ADS/AdList.json",
                            R"({"Adverts": [{"Clip": "clip.mp4", "Kind": "Interstitial"}]})");
              },
              "No fill"},
        Fault{"ServerNeverAnswers", [](auto& s) { s.SetHang(true); }, "Advert list download"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
