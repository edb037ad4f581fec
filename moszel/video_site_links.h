#pragma once
// The video site's links as the settings give them (CurrentSettings::MZVideoSite): which
// texts are watch links of the site and their video id, the stored form of a link, and a
// video's thumbnail address.
#include "core/settings/video_site_links.h"

#include <string>

struct VideoSiteHosts {
    // The settings' link forms (the built-in ones when there are no settings).
    static const MZVideoSiteLinks& Links();

    // The stored watch link up to the id: a stored video-site link is this and its id.
    static std::string WatchLinkPrefix();
    // The video id of a link of one of the site's forms (http, https or no scheme, any case
    // in the scheme and host, extra parameters and fragments allowed); "" for any other text,
    // and for an id of other characters than letters, digits, "-" and "_".
    static std::string VideoIdFromLink(const std::string& text);
    // The link in the stored watch form; "" when the text is not a link of the site.
    static std::string NormalisedLink(const std::string& text);
    // The thumbnail address of a video id; "" for no id.
    static std::string ThumbnailFor(const std::string& id);
};
