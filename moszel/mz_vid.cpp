/*
 * Works out which frames of a video to loop and which video-site id its path carries. A random
 * play copy turns seconds into frames and passes the count to RandomEndPoints, which relies on the
 * FrameCount copied before it.
 */
#include "moszel/mz_vid.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>

MZVid::MZVid(std::string FullFilePath_, std::string Name_, std::string Description_, MZVidType type)
    : FullFilePath(std::move(FullFilePath_)),
      Name(std::move(Name_)),
      Description(std::move(Description_)),
      VidType(static_cast<int>(type)) {}

// The ID, icon state and cached site id keep their defaults, so a copy has ID 0.
MZVid::MZVid(const MZVid& source, bool Randomise, int MinFrameLoop, float ClipLength)
    : FullFilePath(source.FullFilePath),
      Name(source.Name),
      Description(source.Description),
      StartFrame(source.StartFrame),
      EndFrame(source.EndFrame),
      FrameCount(source.FrameCount),
      FrameRate(source.FrameRate),
      VidType(source.VidType) {
    if (!Randomise)
        return;
    // A rate below 6 counts as 24: a ClipLength of 5 then asks for 120 frames, or for MinFrameLoop
    // if that is more.
    const double rate = FrameRate < 6 ? 24.0 : static_cast<double>(FrameRate);
    RandomEndPoints(std::max(MinFrameLoop, static_cast<int>(rate * ClipLength)));
}

const std::string& MZVid::YoutubeID() {
    if (prvYoutubeID.empty())
        prvYoutubeID = GetIDfromUrl(FullFilePath);
    return prvYoutubeID;
}

std::string MZVid::GetIDfromUrl(const std::string& Url) {
    const std::string prefix = VideoSiteHosts::WatchLinkPrefix();
    if (Url.find(prefix) == std::string::npos)
        return "";
    std::string id = Url;
    // The search resumes at the same position because erase has moved the rest of the text there.
    for (std::size_t at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at))
        id.erase(at, prefix.size());
    return id;
}

std::string MZVid::ThumbnailURL() {
    return VideoSiteHosts::ThumbnailFor(YoutubeID());
}

std::string MZVid::IconCode() const {
    return "MZVidYT-" + std::to_string(ID);
}

void MZVid::RandomEndPoints(int MinFrameLoop) {
    engine::Log::Info("RandomEndPoints {}", MinFrameLoop);
    if (FrameCount < 6)
        return;
    if (MinFrameLoop >= FrameCount) {
        StartFrame = EndFrame = -1;
        return;
    }
    // With 1000 frames and a loop of 120 the start lies from 117 to at most 879, so the end never
    // passes 999; with 200 frames the start lies from 0 to at most 79.
    const int low = FrameCount < 3 * MinFrameLoop ? 0 : MinFrameLoop - 3;
    const int high = FrameCount - MinFrameLoop - 1;
    const int start = high <= low ? low : engine::Random::Range(low, high);
    StartFrame = start;
    EndFrame = start + MinFrameLoop;
}
