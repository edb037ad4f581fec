/*
 * Plays a web page's video by running an external program that resolves the link to a stream
 * address, then giving that address to a VideoPlayer. PlayLink starts the process, Resolved reads
 * its JSON output and prepares the player, and the prepareCompleted listener starts playback if it
 * is still wanted. A generation counter ties each result to its request, so results of replaced or
 * reset requests are dropped. Failures end up in error_ and the log.
 */
#include "engine/video/video_site.h"

#include "engine/core/log.h"
#include "engine/core/process.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Tests the start of the text only, and in lower case.
bool IsHttpLink(const std::string& link) {
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

// yt-dlp ends its error lines with the reason; the last non-empty line says most.
std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n ");
    if (end == std::string::npos)
        return {};
    std::size_t start = text.rfind('\n', end);
    // Without a newline, start is npos and start + 1 wraps to 0, so the length is still right. For
    // "a\nbc\n", end is 3 and start is 1, which gives "bc".
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

// The program's own error line when it wrote one, else its last line.
std::string Reason(const std::string& text) {
    const std::size_t at = text.rfind("ERROR:");
    if (at == std::string::npos)
        return LastLine(text);
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// The listener captures this, so the destructor has to remove it.
VideoSitePlayer::VideoSitePlayer() {
    prepareToken_ = player_->prepareCompleted.Add([this](VideoPlayer& p) {
        if (playWhenPrepared_) {
            // Cleared first, so one request starts playback once and a later prepare does not
            // start by itself.
            playWhenPrepared_ = false;
            p.Play();
        }
    });
}

VideoSitePlayer::~VideoSitePlayer() {
    player_->prepareCompleted.Remove(prepareToken_);
}

// Takes effect at the next PlayLink, which builds the format from it.
void VideoSitePlayer::SetQuality(int quality) {
    quality_ = std::clamp(quality, 0, kMaxQuality);
}

// Quality 2 gives a limit of 1080 lines. The "?" also admits formats whose height is unknown, the
// two codec tests ask for sound and picture in one stream, and "/best" is the fallback when
// nothing matches.
std::string VideoSitePlayer::FormatFor(int quality) {
    static constexpr std::array<int, kMaxQuality + 1> kLines = {480, 720, 1080, 1440, 2160};
    const int lines = kLines[static_cast<std::size_t>(std::clamp(quality, 0, kMaxQuality))];
    return "best[height<=?" + std::to_string(lines) + "][acodec!=none][vcodec!=none]/best";
}

void VideoSitePlayer::ReInit() {
    // Makes the result of a process still running count as outdated.
    ++*generation_;
    resolving_ = false;
    playWhenPrepared_ = false;
    player_->Stop();
    title_.clear();
    id_.clear();
    stream_.clear();
    error_.clear();
}

void VideoSitePlayer::PlayLink(const std::string& link) {
    link_ = link;
    error_.clear();
    if (!IsHttpLink(link)) {
        error_ = "not a web address: " + link;
        Log::Error("video site: {}", error_);
        return;
    }
    const int generation = ++*generation_;
    // The weak pointer tells the callback whether this object still exists, the number whether its
    // result is still wanted.
    std::weak_ptr<int> alive = generation_;
    resolving_ = true;
    // "--" ends the options: a link can never be taken for one.
    const std::vector<std::string> args = {Program,
                                           "--dump-single-json",
                                           "--no-playlist",
                                           "--no-warnings",
                                           "--no-progress",
                                           "-f",
                                           FormatFor(quality_),
                                           "--",
                                           link};
    std::string why;
    const bool started = StartProcess(
        args,
        [this, alive, generation](const ProcessResult& r) {
            if (alive.lock())
                Resolved(generation, r.exitCode, r.output);
        },
        &why);
    if (!started) {
        resolving_ = false;
        error_ = Program + " could not be started (" + why + "); is it installed?";
        Log::Error("video site: {}", error_);
    }
}

void VideoSitePlayer::Resolved(int generation, int exitCode, const std::string& output) {
    if (generation != *generation_)
        return;  // a newer link replaced this one
    resolving_ = false;
    if (exitCode != 0) {
        // 127 is the shell's usual exit code for a command that was not found.
        error_ = exitCode == 127 ? Program + " is not installed"
                                 : Program + " could not resolve the link: " + Reason(output);
        Log::Error("video site: {}", error_);
        return;
    }
    // The JSON object is the last line; anything before it is the program's chatter.
    const std::string json = LastLine(output);
    // Parsing without exceptions yields a discarded value on bad JSON; that is not an object, so
    // it ends in the same error as a missing address.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    const std::string url = doc.is_object() ? doc.value("url", "") : "";
    if (url.empty()) {
        error_ = Program + " gave no stream for the link";
        Log::Error("video site: {}", error_);
        return;
    }
    stream_ = url;
    title_ = doc.value("title", "");
    id_ = doc.value("id", "");
    Log::Info("video site: {} resolved ({})", link_, title_);
    // Set before Prepare, whose completion arrives on a later tick and reads it.
    playWhenPrepared_ = true;
    player_->SetUrl(stream_);
    player_->Prepare();
}

// A stream still being prepared starts once it is ready; with no stream resolved, nothing happens.
void VideoSitePlayer::Play() {
    if (player_->IsPrepared())
        player_->Play();
    else if (!stream_.empty())
        playWhenPrepared_ = true;
}

void VideoSitePlayer::Stop() {
    // Keeps a prepare still under way from starting playback when it completes.
    playWhenPrepared_ = false;
    player_->Stop();
}

// Rounds to the nearest frame: 2.5 seconds at 30 frames a second is frame 75. The rate is 0 until
// the player is prepared, so an earlier seek is ignored.
void VideoSitePlayer::Seek(float seconds) {
    const double rate = player_->FrameRate();
    if (rate > 0)
        player_->SetFrame(static_cast<std::int64_t>(seconds * rate + 0.5));
}

}  // namespace engine
