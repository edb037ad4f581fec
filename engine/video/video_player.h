#pragma once
// Plays a video file or stream on the engine's frame clock. The player never reads the wall
// clock: time moves only through Tick (TickAll, once a frame, from the engine's frame
// systems), so a headless run sees the same frames in every run. Decoding is optional: off,
// the clock runs from the file's own metadata (frame count, rate) after the file has been
// opened and checked, so tests get the real counts, rates and errors cheaply; on, a worker
// thread decodes ahead of the clock into CurrentTexture(). Both report the same frame
// numbers, counts and errors for the same ticks.
//
// Main thread only, including the events (raised from Tick). A player may be destroyed at
// any moment, even from one of its own event listeners (the listeners after that one in the
// same raise still run and must not touch the player).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/gfx/texture.h"
#include "engine/video/frame_clock.h"

namespace engine {

namespace video {
class Decoder;
}

// How a picture fits the area it is drawn into.
enum class VideoAspectRatio {
    NoScaling,
    FitVertically,
    FitHorizontally,
    FitInside,
    FitOutside,
    Stretch
};

class VideoPlayer {
  public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // A local path, a file:// address, or an address FFmpeg reads itself (http://...).
    // A different source unprepares the player.
    void SetUrl(std::string url);
    const std::string& Url() const { return url_; }

    // Opens and checks the source on a worker. The first Tick after it waits for the worker
    // and raises prepareCompleted or errorReceived; until then the player is not prepared.
    // That tick shows frame 0 and does not move the clock on. Nothing happens when already
    // prepared or preparing; after an error it tries again.
    void Prepare();
    // Off, ticks do not wait for the worker: the player stays preparing until a tick finds
    // the open finished (a stream from a server that never answers leaves the frame loop
    // running, and the caller's own time-out decides). On by default, so a file prepares
    // on the first tick in every run.
    void SetWaitForPrepare(bool wait) { waitForPrepare_ = wait; }
    bool WaitForPrepare() const { return waitForPrepare_; }
    bool IsPreparing() const { return state_ == State::Preparing; }
    bool IsPrepared() const { return state_ == State::Prepared; }
    // The last error's text ("" when none): missing file, not a video, truncated, unsupported,
    // no video support (FFmpeg's module missing or damaged: "video support not found: ..."),
    // or (decoding) damaged part-way, raised on the tick that reaches the damage.
    const std::string& ErrorText() const { return error_; }

    // Plays from the current frame (from frame 0 after the end of a clip that does not
    // loop). An unprepared player prepares first and starts on the tick it becomes prepared.
    void Play();
    void Pause();
    // Back to frame 0, not playing, not paused. The player stays prepared (the file stays
    // open), so Play starts again at once; the picture follows on the next tick.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // The frame shown: floor(play time * rate), within the clip; 0 until prepared.
    std::int64_t Frame() const { return IsPrepared() ? clock_.frame() : 0; }
    // Asks for a seek to exactly frame n (clamped to the clip). The next tick lands on it
    // (the picture too, when decoding) and raises seekCompleted; Frame() changes then. That
    // tick does not move the clock on. Asked before the player is prepared, the seek
    // happens on the tick it becomes prepared.
    void SetFrame(std::int64_t n) { pendingSeek_ = n; }

    // From the container: its frame count when it has one, else duration * rate rounded.
    // All of these are 0 until prepared.
    std::int64_t FrameCount() const { return frameCount_; }
    double FrameRate() const;
    // The clip's length in seconds: FrameCount() / FrameRate().
    double Length() const;
    // Seconds into the clip (the start of the frame shown).
    double Time() const { return IsPrepared() ? clock_.seconds() : 0.0; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // 1 is normal speed, 2 twice as fast; negative counts as 0 (the clock stands).
    double PlaybackSpeed() const { return speed_; }
    void SetPlaybackSpeed(double speed);
    // While looping the clock goes on from frame 0 after the last frame; otherwise it stops
    // on the last frame. Either way loopPointReached fires at the end, once per loop.
    void SetLooping(bool looping);
    bool IsLooping() const { return looping_; }

    // Decoding into CurrentTexture() on or off; takes effect at the next Prepare. The default
    // for new players is DefaultDecodeFrames() (on unless a backend turns it off).
    void SetDecodeFrames(bool decode) { decodeFrames_ = decode; }
    bool DecodeFrames() const { return decodeFrames_; }
    static void SetDefaultDecodeFrames(bool decode);
    static bool DefaultDecodeFrames();
    // When decoding, a tick waits for the decoder to reach the frame the clock asks for, so
    // the picture always matches Frame() (the default; what tests need). Off, a tick shows the
    // newest frame decoded so far and never waits (a real window keeps its frame rate).
    void SetWaitForFrames(bool wait) { waitForFrames_ = wait; }
    bool WaitForFrames() const { return waitForFrames_; }
    // The choice for new players (on unless a window turns it off).
    static void SetDefaultWaitForFrames(bool wait);
    static bool DefaultWaitForFrames();
    // Frames a window can draw as decoded reach CurrentTexture() in I420 (Texture::format()),
    // so no RGBA conversion runs for them; takes effect at the next Prepare. Off by default:
    // tests and screenshots read RGBA. The choice for new players: SetDefaultYuvFrames.
    void SetYuvFrames(bool yuv) { yuvFrames_ = yuv; }
    bool YuvFrames() const { return yuvFrames_; }
    static void SetDefaultYuvFrames(bool yuv);
    static bool DefaultYuvFrames();
    // With SetWaitForFrames(false): true (the default) lets the picture skip frames the
    // decoder has not delivered in time; false waits for them after all.
    void SetSkipOnDrop(bool skip) { skipOnDrop_ = skip; }
    bool SkipOnDrop() const { return skipOnDrop_; }

    // Audio is not decoded; the flags are kept for the callers that set them. On by default.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;

    // The decoded picture, RGBA (or I420 with SetYuvFrames), Width() x Height() once
    // prepared with decoding on; 0x0 otherwise. The same object for the player's life; its
    // version() moves on with each new frame.
    const std::shared_ptr<Texture>& CurrentTexture() const { return texture_; }

    // Draws the pictures into `target` instead of CurrentTexture() (null: back to its own
    // texture). The picture shown is copied over at once, both ways, so a paused player's
    // picture is there too.
    void SetTargetTexture(std::shared_ptr<Texture> target);
    const std::shared_ptr<Texture>& TargetTexture() const { return target_; }
    // The fit the picture's viewer applies; kept here so a caller switching the player to a
    // texture and back can restore it. FitInside by default.
    void SetAspectRatio(VideoAspectRatio mode) { aspectRatio_ = mode; }
    VideoAspectRatio aspectRatio() const { return aspectRatio_; }

    // Moves this player's clock on by `deltaSeconds` (times the playback speed).
    void Tick(double deltaSeconds);
    // Ticks every live player; the engine calls it once a frame with the frame's delta time
    // (engine/systems installs that).
    static void TickAll(double deltaSeconds);

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&> seekCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;

  private:
    enum class State { Idle, Preparing, Prepared, Failed };

    void Close();
    // Drops the source and raises errorReceived with `error`.
    void Fail(const std::string& error);
    // The tick's part while preparing; false when the player is gone or not prepared.
    void FinishPrepare();
    void Present();
    void RestartAt(std::int64_t frame);

    std::string url_;
    State state_ = State::Idle;
    std::string error_;
    std::unique_ptr<video::Decoder> decoder_;
    std::string openError_;  // why Prepare could not start a decoder
    video::FrameClock clock_;
    std::int64_t rateNum_ = 0, rateDen_ = 1;
    std::int64_t frameCount_ = 0;
    int width_ = 0, height_ = 0;

    bool playing_ = false;
    bool paused_ = false;
    bool playRequested_ = false;
    std::optional<std::int64_t> pendingSeek_;
    double speed_ = 1.0;
    bool looping_ = false;
    bool decodeFrames_;
    bool waitForFrames_;
    bool yuvFrames_;
    bool skipOnDrop_ = true;
    bool waitForPrepare_ = true;
    std::vector<bool> audioDisabled_;
    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    std::shared_ptr<Texture> target_;
    VideoAspectRatio aspectRatio_ = VideoAspectRatio::FitInside;
    // Cleared by the destructor, so a tick notices when a listener destroyed the player.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
