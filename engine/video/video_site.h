#pragma once
// Plays a video-site link: Debian's yt-dlp (run from an argument list, never through a
// shell) resolves the link to one stream address with the video's title and id, and the
// stream then plays on this facility's own engine video player. Only http(s) links are
// handed over. A link that cannot be resolved (or a missing yt-dlp) leaves the player
// unprepared and says why in error().
#include "engine/video/video_player.h"

#include <memory>
#include <string>

namespace engine {

class VideoSitePlayer {
  public:
    // Quality levels: 0 standard, 1 HD, 2 full HD, 3 1440 lines, 4 2160 lines.
    static constexpr int kMaxQuality = 4;
    // The resolver program; a setting so a machine may name another path.
    static inline std::string Program = "yt-dlp";

    VideoSitePlayer();
    ~VideoSitePlayer();
    VideoSitePlayer(const VideoSitePlayer&) = delete;
    VideoSitePlayer& operator=(const VideoSitePlayer&) = delete;

    void SetUrl(std::string link) { link_ = std::move(link); }
    const std::string& Url() const { return link_; }
    void SetQuality(int quality);
    int Quality() const { return quality_; }
    // Ready for a new link: playback stopped, title, id and error cleared; a resolution
    // still running is ignored when it ends.
    void ReInit();
    // Resolves the link and starts playing its stream once prepared.
    void PlayLink(const std::string& link);
    void Play();
    void Stop();
    void Seek(float seconds);

    // Known once the link has been resolved; empty before.
    const std::string& VideoTitle() const { return title_; }
    const std::string& VideoId() const { return id_; }
    const std::string& StreamUrl() const { return stream_; }
    // Why the last link did not play; empty while all is well.
    const std::string& error() const { return error_; }
    bool Resolving() const { return resolving_; }

    // The engine player the stream plays on (shared with the clip player that shows it).
    const std::shared_ptr<VideoPlayer>& Player() const { return player_; }

    // The yt-dlp format choice of a quality level (a single file with sound, at most so
    // many lines, or the best there is when the site gives no heights).
    static std::string FormatFor(int quality);

  private:
    void Resolved(int generation, int exitCode, const std::string& output);

    std::shared_ptr<VideoPlayer> player_ = std::make_shared<VideoPlayer>();
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    std::string link_, title_, id_, stream_, error_;
    int quality_ = 0;
    bool resolving_ = false;
    bool playWhenPrepared_ = false;
    EventToken prepareToken_ = 0;
};

}  // namespace engine
