#include "moszel/mz_vid.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cctype>
#include <string_view>

std::string VideoSiteHosts::WatchLinkPrefix() {
    return WatchScheme + "://" + Watch + "/watch?v=";
}

namespace {

std::string_view WithoutSubdomain(std::string_view host) {
    for (std::string_view prefix : {"www.", "m."})
        if (host.starts_with(prefix))
            return host.substr(prefix.size());
    return host;
}

bool IdCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

}  // namespace

std::string VideoSiteHosts::VideoIdFromLink(const std::string& text) {
    std::string_view link(text);
    while (!link.empty() && std::isspace(static_cast<unsigned char>(link.front())))
        link.remove_prefix(1);
    while (!link.empty() && std::isspace(static_cast<unsigned char>(link.back())))
        link.remove_suffix(1);
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://"})
        if (link.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), link.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            rest = link.substr(scheme.size());
    if (rest.empty())
        return "";
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return "";
    if (WithoutSubdomain(rest.substr(0, slash)) != WithoutSubdomain(Watch))
        return "";
    rest.remove_prefix(slash);
    if (!rest.starts_with("/watch?"))
        return "";
    rest.remove_prefix(7);
    // The "v" parameter among the others, up to the next "&" or "#".
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("&#");
        std::string_view param = rest.substr(0, end);
        if (param.starts_with("v=")) {
            std::string_view id = param.substr(2);
            if (id.empty() || !std::ranges::all_of(id, IdCharacter))
                return "";
            return std::string(id);
        }
        if (end == std::string_view::npos || rest[end] == '#')
            break;
        rest.remove_prefix(end + 1);
    }
    return "";
}

std::string VideoSiteHosts::NormalisedLink(const std::string& text) {
    const std::string id = VideoIdFromLink(text);
    return id.empty() ? "" : WatchLinkPrefix() + id;
}

MZVid::MZVid(std::string FullFilePath_, std::string Name_, std::string Description_, MZVidType type)
    : FullFilePath(std::move(FullFilePath_)),
      Name(std::move(Name_)),
      Description(std::move(Description_)),
      VidType(static_cast<int>(type)) {}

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
    for (std::size_t at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at))
        id.erase(at, prefix.size());
    return id;
}

std::string MZVid::ThumbnailURL() {
    const std::string& id = YoutubeID();
    if (id.empty())
        return "";
    return VideoSiteHosts::ThumbnailScheme + "://" + VideoSiteHosts::Thumbnail + "/vi/" + id +
           "/0.jpg";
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
    const int low = FrameCount < 3 * MinFrameLoop ? 0 : MinFrameLoop - 3;
    const int high = FrameCount - MinFrameLoop - 1;
    const int start = high <= low ? low : engine::Random::Range(low, high);
    StartFrame = start;
    EndFrame = start + MinFrameLoop;
}
