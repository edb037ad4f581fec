#pragma once
// The player's worker threads. The decoding worker opens and checks the source; when frames
// are wanted it then reads and decodes ahead of the clock, and hands each frame to be shown,
// labelled with its sequence number (frames since the last restart, counting loops, as
// FrameClock counts), to a second thread that converts it to RGBA: the decoder is fed while
// the previous frame converts. The main thread takes the frame the clock asks for from the
// short queue of converted frames. A restart (a seek) drops what was decoded ahead and
// decodes on from a key frame before the target.
// internal: engine/video
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/video/ffmpeg/media_source.h"
#include "engine/video/video_module.h"

struct AVFrame;
struct SwsContext;

namespace engine::video {

class FrameDecoder final : public Decoder {
  public:
    // Starts the worker. With `decodeFrames` off it only opens and checks the source. With
    // `yuvFrames` on, frames the window can draw as they are decoded (planar 4:2:0 in a
    // colour it knows, not turned) reach the texture as I420, the others as RGBA.
    FrameDecoder(std::string url, bool decodeFrames, bool yuvFrames = false);
    // Safe at any moment: the worker gives up what it is doing (a network open included).
    ~FrameDecoder() override;
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // Waits until the open has finished; false with `error` set when it failed.
    bool WaitOpened(MediaInfo& info, std::string& error) override;
    // Whether the open has finished (either way), without waiting.
    bool IsOpened() override;

    // Decoding starts over at `sequence` (clip frame sequence % frameCount).
    void Restart(std::int64_t sequence) override;
    // Whether the worker goes on from the clip's start after its end.
    void SetLooping(bool looping) override;

    // Shows the frame for `sequence` in `texture`, waiting for the worker when `wait` is set.
    // When that frame is missing from the clip, or (not waiting) is not decoded yet, the
    // newest frame before it is shown. True when the texture changed.
    bool Present(std::int64_t sequence, bool wait, Texture& texture) override;
    // True, with `error` set, when the worker stopped on a clip it cannot decode on and the
    // frame for `sequence` is one it could not give (so a damaged file is reported when play
    // reaches the damage, not shown as a frozen picture).
    bool FailedBy(std::int64_t sequence, std::string& error) override;

  private:
    struct Decoded {
        std::int64_t sequence;
        std::vector<std::uint8_t> rgba;  // or the I420 planes
        bool yuv = false;
        Texture::YuvColour colour;
    };
    struct FrameFree {
        void operator()(AVFrame* frame) const;
    };
    using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
    struct ToConvert {
        std::int64_t sequence;
        std::uint64_t generation;
        FramePtr frame;
    };

    void Run();
    void DecodeLoop(MediaSource& source);
    void ConvertLoop();
    // Hands a decoded frame (a new reference to it) to the converting thread.
    void QueueForConversion(const AVFrame* frame, std::int64_t sequence, std::uint64_t generation);
    // Into RGBA of the shown size, turned upright; false when there is no conversion.
    bool Convert(const AVFrame* frame, const MediaInfo& info, std::vector<std::uint8_t>& rgba);
    bool SetupScaler(const AVFrame* frame);
    // With mutex_ held: no frame will come unless the player restarts or loops (the worker's
    // last frames converted too, so the frame before a failure shows in every run).
    bool Exhausted() const {
        return (finished_ || (atEnd_ && !looping_)) && toConvert_.empty() && !converting_;
    }
    // With mutex_ held: frames decoded ahead, converted or not.
    std::size_t Ahead() const { return queue_.size() + toConvert_.size() + (converting_ ? 1 : 0); }

    // How many frames the worker decodes ahead of the one last shown.
    static constexpr std::size_t kAhead = 4;

    const std::string url_;
    const bool decodeFrames_;
    const bool yuvFrames_;
    std::atomic<bool> cancel_{false};

    std::mutex mutex_;
    std::condition_variable workerWake_;
    std::condition_variable mainWake_;
    std::condition_variable convertWake_;
    bool opened_ = false;
    bool finished_ = false;  // the worker has returned
    std::string error_;
    MediaInfo info_;
    bool looping_ = false;
    bool atEnd_ = false;  // the worker reached the clip's end and is not looping
    bool restartPending_ = false;
    std::int64_t restartSequence_ = 0;
    std::uint64_t generation_ = 0;  // moves on with each restart; older frames are dropped
    std::int64_t shown_ = -1;       // sequence of the frame in the texture
    std::string failure_;           // why decoding stopped before the clip's end
    std::int64_t failedAt_ = 0;     // the first sequence it could not give
    std::deque<Decoded> queue_;
    std::deque<ToConvert> toConvert_;
    bool converting_ = false;                       // the converting thread holds a frame
    std::vector<std::vector<std::uint8_t>> spare_;  // buffers to decode into again

    // Converting thread only: the converter, what it was made for, the picture before turning.
    SwsContext* scaler_ = nullptr;
    struct ScalerKey {
        int width = 0, height = 0, format = -1, colorspace = -1;
        bool fullRange = false;
        bool operator==(const ScalerKey&) const = default;
    } scalerKey_;
    std::vector<std::uint8_t> unturned_;
    std::thread thread_;
    std::thread convertThread_;
};

}  // namespace engine::video
