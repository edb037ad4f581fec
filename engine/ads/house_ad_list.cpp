/*
 * Turns advert-list text into a HouseAdList, and clip names into addresses and cache file names.
 * Malformed text fails the whole list, while an unusable link or a negative skip time is only
 * reset. Clip names are not checked during parsing: the two clip functions return "" for a name
 * they refuse, so callers must test for that.
 */
#include "engine/ads/house_ad_list.h"

#include "engine/core/paths.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace engine::ads {
namespace {

bool IsWebAddress(std::string_view s) {
    // Only s is lowered, so the prefixes passed in must be lower case.
    auto starts = [&](std::string_view p) {
        if (s.size() < p.size())
            return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != p[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

std::optional<HouseAdList> ParseHouseAdList(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<HouseAdList> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return fail("advert list is not JSON");
    HouseAdList list;
    // A missing Clip or a value of the wrong type throws, so one bad entry rejects the whole list;
    // other missing keys take their defaults.
    try {
        list.SkipSeconds = j.value("SkipSeconds", list.SkipSeconds);
        if (j.contains("Adverts")) {
            for (const auto& a : j.at("Adverts")) {
                HouseAdvert ad;
                ad.Clip = a.at("Clip").get<std::string>();
                ad.Length = a.value("Length", 0.0);
                ad.ClickUrl = a.value("ClickUrl", "");
                // The link is handed to the system's opener: web pages only.
                if (!IsWebAddress(ad.ClickUrl))
                    ad.ClickUrl.clear();
                ad.Kind = a.value("Kind", ad.Kind);
                ad.Version = a.value("Version", 1);
                list.Adverts.push_back(std::move(ad));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("advert list is malformed: ") + e.what());
    }
    if (list.SkipSeconds < 0)
        list.SkipSeconds = 0;
    return list;
}

std::string ResolveClipAddress(const std::string& listUrl, const std::string& clip) {
    if (IsWebAddress(clip))
        return clip;
    if (clip.empty() || !Paths::IsSafeRelative(clip))
        return "";
    // The clip is taken relative to the list's folder: "ads/list.json" with "a.mp4" gives
    // "ads/a.mp4".
    const auto slash = listUrl.rfind('/');
    return (slash == std::string::npos ? std::string() : listUrl.substr(0, slash + 1)) + clip;
}

std::string ClipCacheName(const std::string& clip) {
    std::string name = clip;
    // The query goes first, since a slash inside it would be mistaken for the last folder
    // separator. "v/a.mp4?x=1" becomes "v/a.mp4", then "a.mp4", and ends as "Advert-a.mp4".
    if (auto q = name.find_first_of("?#"); q != std::string::npos)
        name.resize(q);
    if (auto slash = name.rfind('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || !Paths::IsSafeRelative(name))
        return "";
    return "Advert-" + name;
}

}  // namespace engine::ads
