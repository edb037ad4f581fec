/*
 * Plays a clip by advancing a frame clock on each tick and asking a decoder for the picture that
 * belongs to the clock's position. Prepare starts the open, and a later Tick collects the result
 * in FinishPrepare, sets up the clock and raises the event. From then on a tick applies a pending
 * seek or advances the clock, presents the frame, checks for decode damage and raises events last.
 * Listeners may destroy the player, so code that goes on after a raise checks a shared alive flag
 * first. Live players sit in a mutex-guarded registry that TickAll walks.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/video/video_module.h"

namespace engine {

namespace {

// Copied into each player by its constructor, so a later change leaves existing players as they
// are.
std::atomic<bool> gDefaultDecode{true};
std::atomic<bool> gDefaultWait{true};
std::atomic<bool> gDefaultYuv{false};

// Every live player, for TickAll.
struct Registry {
    std::mutex mutex;
    std::vector<VideoPlayer*> players;

    // Compares addresses without dereferencing, so it may be asked about a player that is already
    // destroyed.
    bool Contains(VideoPlayer* p) {
        std::lock_guard lock(mutex);
        return std::find(players.begin(), players.end(), p) != players.end();
    }
};

// Built on first use, so a player constructed during static initialisation finds a ready registry.
Registry& Players() {
    static Registry registry;
    return registry;
}

// Raises through a copy, which shares the listener list: a listener that destroys the player
// (and with it the event) leaves the raise with a live list to finish on.
template <typename E, typename... A>
void RaiseKeepingList(const E& event, A&... args) {
    const E keep = event;
    keep.Raise(args...);
}

}  // namespace

VideoPlayer::VideoPlayer()
    : decodeFrames_(gDefaultDecode.load()),
      waitForFrames_(gDefaultWait.load()),
      yuvFrames_(gDefaultYuv.load()) {
    auto& r = Players();
    std::lock_guard lock(r.mutex);
    r.players.push_back(this);
}

// Clearing the flag tells a Tick further up the stack, through its own copy of the pointer, that
// the player is gone.
VideoPlayer::~VideoPlayer() {
    *alive_ = false;
    {
        auto& r = Players();
        std::lock_guard lock(r.mutex);
        std::erase(r.players, this);
    }
    // Members are destroyed in reverse order, which would end the textures before the decoder;
    // resetting it here ends it while they still exist.
    decoder_.reset();
}

void VideoPlayer::SetDefaultDecodeFrames(bool decode) {
    gDefaultDecode = decode;
}
bool VideoPlayer::DefaultDecodeFrames() {
    return gDefaultDecode;
}

void VideoPlayer::SetDefaultWaitForFrames(bool wait) {
    gDefaultWait = wait;
}
bool VideoPlayer::DefaultWaitForFrames() {
    return gDefaultWait;
}

void VideoPlayer::SetDefaultYuvFrames(bool yuv) {
    gDefaultYuv = yuv;
}
bool VideoPlayer::DefaultYuvFrames() {
    return gDefaultYuv;
}

// Setting the same address again keeps the open clip, its position and its state.
void VideoPlayer::SetUrl(std::string url) {
    if (url == url_)
        return;
    Close();
    url_ = std::move(url);
}

// Returns to the state of a player that never opened anything, but keeps settings such as speed,
// looping and the target texture.
void VideoPlayer::Close() {
    decoder_.reset();
    state_ = State::Idle;
    error_.clear();
    playing_ = paused_ = playRequested_ = false;
    pendingSeek_.reset();
    rateNum_ = 0;
    rateDen_ = 1;
    frameCount_ = 0;
    width_ = height_ = 0;
    clock_.Setup(1, 1, 0);
    texture_->Resize(0, 0);
}

// Reports nothing itself: with no address or no module, decoder_ stays null and openError_ holds
// the reason, which the next tick raises. Callers thus get errors from Tick alone, after they had
// time to add listeners.
void VideoPlayer::Prepare() {
    if (state_ == State::Prepared || state_ == State::Preparing)
        return;
    error_.clear();
    state_ = State::Preparing;
    openError_ = "no video source set";
    if (url_.empty())
        return;
    // FFmpeg is loaded on the first video, not at start.
    if (const video::Module* module = video::ProgramModule(openError_))
        decoder_ = module->OpenDecoder(url_, decodeFrames_, yuvFrames_);
}

void VideoPlayer::FinishPrepare() {
    video::MediaInfo info;
    std::string error = openError_;
    // Blocks until the worker's open ends; a null decoder fails at once with the text Prepare
    // stored.
    const bool ok = decoder_ && decoder_->WaitOpened(info, error);
    if (!ok) {
        Fail(error);
        return;
    }
    rateNum_ = info.rateNum;
    rateDen_ = info.rateDen;
    frameCount_ = info.frameCount;
    width_ = info.width;
    height_ = info.height;
    clock_.Setup(rateNum_, rateDen_, frameCount_);
    state_ = State::Prepared;
    if (decodeFrames_) {
        texture_->Resize(width_, height_);
        // Looping may have been chosen before this decoder existed, so it is handed over now.
        decoder_->SetLooping(looping_);
        Present();
    } else {
        decoder_.reset();  // only needed to open and check the file
    }
    // Set before the raise, so a listener sees the final play state and its own Pause or Stop is
    // not overwritten.
    playing_ = playRequested_;
    RaiseKeepingList(prepareCompleted, *this);
}

// The state is complete before the raise, so a listener may call Prepare or Play to try again.
// Nothing may touch the player after the raise, since a listener can destroy it.
void VideoPlayer::Fail(const std::string& error) {
    decoder_.reset();
    state_ = State::Failed;
    error_ = error;
    playing_ = playRequested_ = false;
    Log::Warning("video: {}", error_);
    std::string text = error_;  // listeners may outlive the player's own copy
    RaiseKeepingList(errorReceived, *this, text);
}

void VideoPlayer::Play() {
    if (state_ == State::Idle || state_ == State::Failed)
        Prepare();
    playRequested_ = true;
    paused_ = false;
    // While preparing, the request is only remembered; FinishPrepare turns it into playing_.
    if (state_ != State::Prepared)
        return;
    if (clock_.ended())
        RestartAt(0);
    playing_ = true;
}

// Also withdraws a Play made while preparing, so the clip then becomes prepared without starting.
void VideoPlayer::Pause() {
    playRequested_ = false;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = paused_ = playRequested_ = false;
    pendingSeek_.reset();
    if (state_ == State::Prepared)
        RestartAt(0);
}

// The sequence is read back after the seek, so the decoder restarts at the number Present will ask
// for.
void VideoPlayer::RestartAt(std::int64_t frame) {
    clock_.SeekToFrame(frame);
    if (decoder_)
        decoder_->Restart(clock_.sequence());
}

double VideoPlayer::FrameRate() const {
    return rateNum_ > 0 ? static_cast<double>(rateNum_) / static_cast<double>(rateDen_) : 0.0;
}

// For 300 frames at 30000/1001 this gives 10.01 seconds. The rate check also keeps an unprepared
// player from dividing by zero.
double VideoPlayer::Length() const {
    return rateNum_ > 0 ? static_cast<double>(frameCount_) / FrameRate() : 0.0;
}

// NaN and infinity count as 0 too, which keeps them out of the clock's arithmetic.
void VideoPlayer::SetPlaybackSpeed(double speed) {
    speed_ = std::isfinite(speed) ? std::max(speed, 0.0) : 0.0;
}

void VideoPlayer::SetLooping(bool looping) {
    looping_ = looping;
    if (decoder_)
        decoder_->SetLooping(looping);
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track < 0)
        return;
    // Stores disabled flags, so tracks added by growing stay enabled: disabling track 2 on an
    // empty list makes three entries, with 0 and 1 still on.
    if (audioDisabled_.size() <= static_cast<std::size_t>(track))
        audioDisabled_.resize(static_cast<std::size_t>(track) + 1, false);
    audioDisabled_[static_cast<std::size_t>(track)] = !enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= audioDisabled_.size())
        return true;
    return !audioDisabled_[static_cast<std::size_t>(track)];
}

void VideoPlayer::Present() {
    if (decoder_)
        decoder_->Present(clock_.sequence(), waitForFrames_ || !skipOnDrop_,
                          target_ ? *target_ : *texture_);
}

namespace {

// SwapYuv takes its planes by swapping, so it gets a copy and the source keeps its picture.
void CopyPicture(const Texture& from, Texture& to) {
    if (from.format() == Texture::Format::I420) {
        std::vector<std::uint8_t> planes = from.pixels();
        to.SwapYuv(from.width(), from.height(), planes, from.yuvColour());
    } else {
        to.SetPixels(from.width(), from.height(), from.pixels());
    }
}

}  // namespace

void VideoPlayer::SetTargetTexture(std::shared_ptr<Texture> target) {
    if (target == target_)
        return;
    // Must be read before target_ changes. With a null target the old target_ cannot be null, so
    // the copy never goes from texture_ to itself.
    const Texture& shown = target_ ? *target_ : *texture_;
    if (target)
        CopyPicture(shown, *target);
    else
        CopyPicture(shown, *texture_);
    target_ = std::move(target);
}

void VideoPlayer::Tick(double deltaSeconds) {
    // A copy of the pointer, because the member itself is gone once a listener destroys the
    // player.
    const auto alive = alive_;
    // A tick that completes a prepare or a seek shows that frame and does not move on.
    bool hold = false;
    if (state_ == State::Preparing) {
        hold = true;
        // A stream whose server does not answer must not stop the frame loop.
        if (!waitForPrepare_ && decoder_ && !decoder_->IsOpened())
            return;
        FinishPrepare();
        if (!*alive)
            return;
    }
    if (state_ != State::Prepared)
        return;

    bool seeked = false;
    if (pendingSeek_) {
        const std::int64_t target = *pendingSeek_;
        // Cleared before any event, so a SetFrame made by a listener stays for the next tick.
        pendingSeek_.reset();
        RestartAt(target);
        hold = seeked = true;
    }

    std::int64_t loopPoints = 0;
    if (playing_ && !hold && std::isfinite(deltaSeconds) && deltaSeconds > 0) {
        // Speed scales the time: 0.5 seconds at speed 2 moves the clock 1 second. The count
        // returned is raised as events below, after the picture is up to date.
        loopPoints = clock_.AdvanceSeconds(deltaSeconds * speed_, looping_);
        if (clock_.ended())
            playing_ = false;
    }
    Present();
    // Asked after Present, for the same sequence. On damage the tick ends here, without the seek
    // or loop events.
    if (std::string error; decoder_ && decoder_->FailedBy(clock_.sequence(), error)) {
        Fail(error);
        return;
    }

    if (seeked) {
        RaiseKeepingList(seekCompleted, *this);
        if (!*alive)
            return;
    }
    // One event for each loop point passed, so a long tick over a short clip can raise several.
    for (std::int64_t i = 0; i < loopPoints; ++i) {
        RaiseKeepingList(loopPointReached, *this);
        if (!*alive)
            return;
    }
}

void VideoPlayer::TickAll(double deltaSeconds) {
    auto& r = Players();
    std::vector<VideoPlayer*> players;
    {
        // The lock covers only the copy: listeners run during Tick and may create or destroy
        // players, which takes the same mutex.
        std::lock_guard lock(r.mutex);
        players = r.players;
    }
    for (VideoPlayer* p : players)
        if (r.Contains(p))  // not destroyed by an earlier player's listener
            p->Tick(deltaSeconds);
}

}  // namespace engine
