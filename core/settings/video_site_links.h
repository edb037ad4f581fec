#pragma once
// The video site whose links the video-grid game takes: which hosts and link forms are its
// watch links, the one form a link is stored in, and where a video's still image is. A key
// of the downloaded settings JSON, so another site (or a local stand-in) is a setting.
#include <boost/describe.hpp>

#include <string>
#include <vector>

struct MZVideoSiteLinks {
    // The hosts "{host}" stands for in a link form; compared without case, with or without
    // "www." or "m." in front. A host may carry a port ("127.0.0.1:8080").
    std::vector<std::string> WatchHosts{"youtube.com", "music.youtube.com", "youtube-nocookie.com"};
    // The forms of a watch link: a host (or "{host}") and a path where "{id}" stands for the
    // video's id. A form with "?" takes the id from that query parameter wherever it stands
    // among the others; the other forms take the path part, and any parameters may follow.
    // The scheme (http or https) may be left off.
    std::vector<std::string> LinkForms{"{host}/watch?v={id}", "{host}/shorts/{id}",
                                       "{host}/embed/{id}",   "{host}/live/{id}",
                                       "{host}/v/{id}",       "youtu.be/{id}"};
    // The one form a video's link is stored and played in.
    std::string WatchLink = "https://www.youtube.com/watch?v={id}";
    // The video's still image, its thumbnail.
    std::string ThumbnailLink = "https://img.youtube.com/vi/{id}/0.jpg";
};
BOOST_DESCRIBE_STRUCT(MZVideoSiteLinks, (), (WatchHosts, LinkForms, WatchLink, ThumbnailLink))
