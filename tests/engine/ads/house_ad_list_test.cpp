// The house network's advert list: what is read from it, and which clip addresses and cache
// names outside data may give.
#include "engine/ads/house_ad_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::ads::ClipCacheName;
using engine::ads::ParseHouseAdList;
using engine::ads::ResolveClipAddress;

// The second advert leaves out Length, Kind and Version, so its expectations pin the defaults: 0,
// "Rewarded" and 1. Its file address does not make the list fail; only that one field comes out
// empty.
TEST(HouseAdListTest, ReadsTheAdvertsAndKeepsDefaultsForMissingKeys) {
    std::string error;
    auto list = ParseHouseAdList(R"({"SkipSeconds": 2.5, "Adverts": [
        {"Clip": "a.mp4", "Length": 4, "ClickUrl": "https://x.example/", "Kind": "Interstitial",
         "Version": 3},
        {"Clip": "b.mp4", "ClickUrl": "file:///etc/passwd"}]})",
                                 &error);
    // An ASSERT, because the lines below dereference the list and the test must stop here when
    // parsing gave nothing.
    ASSERT_TRUE(list) << error;
    EXPECT_DOUBLE_EQ(list->SkipSeconds, 2.5);
    ASSERT_EQ(list->Adverts.size(), 2u);
    EXPECT_EQ(list->Adverts[0].Kind, "Interstitial");
    EXPECT_EQ(list->Adverts[0].Version, 3);
    EXPECT_EQ(list->Adverts[0].ClickUrl, "https://x.example/");
    EXPECT_EQ(list->Adverts[1].Kind, "Rewarded");
    EXPECT_EQ(list->Adverts[1].ClickUrl, "") << "only web pages are opened";
    EXPECT_EQ(list->Adverts[1].Version, 1);
    EXPECT_DOUBLE_EQ(list->Adverts[1].Length, 0);
}

// The error field is a fragment searched for in the message, so the wording around it may change.
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadList {
    const char* name;
    const char* text;
    const char* error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadList.
// Without it a failure would print the row as raw bytes.
void PrintTo(const BadList& b, std::ostream* os) {
    *os << b.name;
}

class HouseAdListBadTest : public ::testing::TestWithParam<BadList> {};

TEST_P(HouseAdListBadTest, IsAnErrorNeverACrash) {
    std::string error;
    EXPECT_FALSE(ParseHouseAdList(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// "[1, 2]" is well-formed JSON, yet it is expected to give the same error as text that does not
// parse: the top level has to be an object. Wrong types inside that object are reported as
// "malformed" instead.
INSTANTIATE_TEST_SUITE_P(
    Lists, HouseAdListBadTest,
    ::testing::Values(BadList{"NotJson", "<html>404</html>", "not JSON"},
                      BadList{"Empty", "", "not JSON"}, BadList{"AnArray", "[1, 2]", "not JSON"},
                      BadList{"ClipMissing", R"({"Adverts": [{"Kind": "Rewarded"}]})", "malformed"},
                      BadList{"ClipNotText", R"({"Adverts": [{"Clip": 7}]})", "malformed"},
                      BadList{"AdvertsNotAList", R"({"Adverts": 5})", "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Clip {
    const char* name;
    const char* clip;
    const char* address;  // "" when refused
    const char* cacheName;
};
void PrintTo(const Clip& c, std::ostream* os) {
    *os << c.name;
}

class ClipAddressTest : public ::testing::TestWithParam<Clip> {};

TEST_P(ClipAddressTest, JoinsSafeNamesAndRefusesTheRest) {
    const auto& c = GetParam();
    // The clip is joined to the folder of the list, not to the list's own address: "a.mp4" takes
    // the place of "AdList.json" after ".../ADS/".
    EXPECT_EQ(ResolveClipAddress("http://127.0.0.1:8000/ADS/AdList.json", c.clip), c.address);
    EXPECT_EQ(ClipCacheName(c.clip), c.cacheName);
}

// The address and the cache name are judged separately. "../secret.mp4" gets no address but still
// yields "Advert-secret.mp4", because the cache name is built from the last path segment alone. A
// query is dropped too, so "b.mp4?k=1" becomes "Advert-b.mp4", and an address ending in a slash
// leaves no name at all.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipAddressTest,
    ::testing::Values(Clip{"Plain", "a.mp4", "http://127.0.0.1:8000/ADS/a.mp4", "Advert-a.mp4"},
                      Clip{"SubFolder", "v/a.mp4", "http://127.0.0.1:8000/ADS/v/a.mp4",
                           "Advert-a.mp4"},
                      Clip{"WebAddress", "https://cdn.example/x/b.mp4?k=1",
                           "https://cdn.example/x/b.mp4?k=1", "Advert-b.mp4"},
                      Clip{"Traversal", "../secret.mp4", "", "Advert-secret.mp4"},
                      Clip{"Absolute", "/etc/passwd", "", "Advert-passwd"},
                      Clip{"Backslash", "..\\x.mp4", "", ""}, Clip{"Empty", "", "", ""},
                      Clip{"WebFolderOnly", "https://cdn.example/", "https://cdn.example/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
