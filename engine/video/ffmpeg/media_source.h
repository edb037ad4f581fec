#pragma once
// One opened video file or stream: FFmpeg's demuxer and decoder for its first video track.
// Used on the player's worker thread only. Every failure becomes a text for the player's
// error event; nothing here throws.
// internal: engine/video
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/media_info.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace engine::video {

class MediaSource {
  public:
    // Opens `url` (a local path, a file:// address, or an address FFmpeg reads itself such
    // as http://), probes it and decodes its first frame, so a file that cannot be played
    // fails here and not halfway through. Setting `cancel` makes a slow open or read give
    // up. `threads` is the decoder's thread count; 0 uses every core.
    static std::unique_ptr<MediaSource> Open(const std::string& url,
                                             const std::atomic<bool>& cancel, int threads,
                                             std::string& error);
    ~MediaSource();
    MediaSource(const MediaSource&) = delete;
    MediaSource& operator=(const MediaSource&) = delete;

    const MediaInfo& info() const { return info_; }
    // The latest decoded frame: the first after Open, then the one Next() decoded.
    AVFrame* frame() const { return frame_; }
    // The clip frame number of frame(): the n-th picture shown is frame n, whatever the
    // spacing of the time stamps (a variable-rate clip, one joining two rates). A picture
    // is found by its presentation time among those read at open; one without a time stamp
    // follows the picture before it. A source whose pictures were not read (a stream, a very
    // large file) numbers by time: presentation time * rate, rounded up.
    std::int64_t FrameIndex() const { return index_; }
    // Decodes the next frame; false at the end of the clip or when reading or decoding fails
    // (then Failure() says why).
    bool Next();
    // Why the last Next() stopped before the clip's end ("" at its end): a packet that cannot
    // be decoded or a read that failed, so a damaged file is not taken for a short one.
    const std::string& Failure() const { return failure_; }
    // Goes back to a key frame before picture n and decodes its first frame, so frame()
    // is at or before n (a container whose seek lands late is asked again further back,
    // and at last from its start). False when the source cannot seek.
    bool SeekTo(std::int64_t n);

  private:
    MediaSource() = default;
    std::string Setup(const std::string& url, const std::atomic<bool>& cancel, int threads);
    // The pictures of the file: by reading every packet of a local file once (which also
    // fills pictures_), else from a full index without I/O; 0 when neither can say.
    std::int64_t CountFrames(bool local, const std::atomic<bool>& cancel);
    bool SeekOnce(std::int64_t ts, int flags);
    std::int64_t Timestamp(const AVFrame* frame) const;
    // The number of the frame just decoded (see FrameIndex).
    std::int64_t Number() const;

    const std::atomic<bool>* cancel_ = nullptr;  // Open's, which outlives the source
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    std::int64_t startPts_ = 0;  // of the first decoded frame (some containers start at 1)
    std::int64_t decoded_ = 0;   // frames since the last seek, for frames without a time stamp
    std::int64_t index_ = 0;     // FrameIndex()
    // Presentation times of the pictures in order (stream time base); empty when unknown.
    std::vector<std::int64_t> pictures_;
    std::int64_t rankBase_ = 0;  // the first decoded frame's place among them
    bool draining_ = false;
    std::string failure_;
    MediaInfo info_;
};

// What the player hands to FFmpeg for a source: local paths and file:// addresses become
// "file:" paths (so a colon in a name is not taken for a protocol); other addresses pass
// through. `local` is set for the first kind, with the plain path.
std::string FfmpegAddress(const std::string& url, std::string* local);

}  // namespace engine::video
