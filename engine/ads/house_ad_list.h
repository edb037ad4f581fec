#pragma once
// The house network's advert list, a JSON file in the content store:
//
//   {"SkipSeconds": 3,
//    "Adverts": [{"Clip": "HouseAd1.mp4", "Length": 4, "ClickUrl": "https://...",
//                 "Kind": "Rewarded", "Version": 1}, ...]}
//
// "Clip" is relative to the list's folder (no "..", no absolute path) or a web address;
// "ClickUrl" is kept only when it is a web address; "Kind" is "Rewarded" or "Interstitial";
// "Length" (seconds, 0 = the clip's own) ends an advert early; "Version" names the cached copy.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

struct HouseAdvert {
    std::string Clip;
    double Length = 0;
    std::string ClickUrl;
    std::string Kind = "Rewarded";
    int Version = 1;
};

struct HouseAdList {
    double SkipSeconds = 5;
    std::vector<HouseAdvert> Adverts;
};

// The list, or nothing with the reason in `error`.
std::optional<HouseAdList> ParseHouseAdList(std::string_view text, std::string* error);

// The clip's address: a web address as it stands, or a safe relative path joined to the
// folder of the list's address; "" when the clip may not be fetched.
std::string ResolveClipAddress(const std::string& listUrl, const std::string& clip);

// The name the clip is cached under ("Advert-" and its file name); "" when unsafe.
std::string ClipCacheName(const std::string& clip);

}  // namespace engine::ads
