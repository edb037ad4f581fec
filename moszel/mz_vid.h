#pragma once
// One video of the player's video-grid library: a file on the device or a video-site link,
// with the stretch of frames it loops and the state of its icon. Stored as JSON with these
// twelve keys in this order.
#include "moszel/video_site_links.h"

#include <boost/describe.hpp>

#include <string>

enum class MZVidType { Normal = 0, YouTubeVideo = 1 };

struct MZVid {
    int ID = 0;  // 0: none handed out yet
    std::string FullFilePath;
    std::string Name;
    std::string Description;
    int StartFrame = -1;  // -1: from the video's start
    int EndFrame = -1;    // -1: to the video's end
    int FrameCount = -1;  // -1: not measured
    float FrameRate = 24;
    int VidType = 0;  // an MZVidType
    bool HasIcon = false;
    float IconSnapTime = 0;  // -1: the icon is the video site's thumbnail
    std::string prvYoutubeID;

    // Not stored: the video failed to play in this run (a time-out, a lost connection), so
    // lists can mark it; it stays in the library.
    bool PlayFailed = false;

    MZVid() = default;
    MZVid(std::string FullFilePath, std::string Name, std::string Description, MZVidType type);
    // A play copy (never stored): the path, texts, end points, count, rate and type; with
    // Randomise a random stretch of max(MinFrameLoop, rate x ClipLength) frames.
    MZVid(const MZVid& source, bool Randomise, int MinFrameLoop, float ClipLength);

    MZVidType enumVidType() const { return static_cast<MZVidType>(VidType); }
    // The video-site id, worked out from the path once and cached ("" for other videos).
    const std::string& YoutubeID();
    void SetYoutubeID(std::string id) { prvYoutubeID = std::move(id); }
    // The link without its watch-link prefix; "" when it does not carry the prefix.
    static std::string GetIDfromUrl(const std::string& Url);
    // The site's thumbnail address; "" without a video-site id.
    std::string ThumbnailURL();
    // "MZVidYT-" + ID: the icon file is this + ".jpg" in the download cache.
    std::string IconCode() const;
    // Picks a random stretch of MinFrameLoop frames (the whole video when it is shorter).
    void RandomEndPoints(int MinFrameLoop);
};
BOOST_DESCRIBE_STRUCT(MZVid, (),
                      (ID, FullFilePath, Name, Description, StartFrame, EndFrame, FrameCount,
                       FrameRate, VidType, HasIcon, IconSnapTime, prvYoutubeID))
