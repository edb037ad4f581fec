#pragma once
// FFmpeg lives in a module of its own, libzarvo_ffmpeg_video.so beside the program (built
// from engine/video/ffmpeg/): the program does not link FFmpeg, whose libraries bring about
// 130 more shared libraries, and maps them when the first video or camera opens instead of at
// every start. The player and the camera feed reach the module only through these
// interfaces. The module calls back into the program only for the engine's log and textures
// (the symbols module_host.list exports).
// internal: engine/video
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/media_info.h"

namespace engine {

class Texture;
struct CameraDevice;

namespace video {

// A clip's worker: opens and checks the source, then (when frames are wanted) decodes ahead
// of the player's clock. Frames are numbered by sequence: frames since the last restart,
// counting loops, as FrameClock counts.
class Decoder {
  public:
    virtual ~Decoder() = default;
    // Waits until the open has finished; false with `error` set when it failed.
    virtual bool WaitOpened(MediaInfo& info, std::string& error) = 0;
    // Whether the open has finished (either way), without waiting.
    virtual bool IsOpened() = 0;
    // Decoding starts over at `sequence` (clip frame sequence % frameCount).
    virtual void Restart(std::int64_t sequence) = 0;
    // Whether the worker goes on from the clip's start after its end.
    virtual void SetLooping(bool looping) = 0;
    // Shows the frame for `sequence` in `texture`, waiting for the worker when `wait` is set;
    // when that frame is missing or (not waiting) not decoded yet, the newest before it.
    // True when the texture changed.
    virtual bool Present(std::int64_t sequence, bool wait, Texture& texture) = 0;
    // True, with `error` set, when the worker stopped on damage and the frame for `sequence`
    // is one it could not give.
    virtual bool FailedBy(std::int64_t sequence, std::string& error) = 0;
};

// Where a camera's worker hands its pictures over.
class CameraSink {
  public:
    // One RGBA picture (taken by swapping `rgba`), once the one before was taken; false when
    // the feed is stopping.
    virtual bool Deliver(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
    // The device failed; `why` becomes the feed's error.
    virtual void Fail(std::string why) = 0;

  protected:
    ~CameraSink() = default;
};

class Module {
  public:
    // Starts a worker on `url`. With `decodeFrames` off it only opens and checks the source;
    // with `yuvFrames` on, frames a window can draw as decoded reach the texture as I420.
    virtual std::unique_ptr<Decoder> OpenDecoder(std::string url, bool decodeFrames,
                                                 bool yuvFrames) const = 0;
    // Runs a camera on the calling thread until `cancel` is set or the device fails.
    virtual void RunCamera(const CameraDevice& device, const std::atomic<bool>& cancel,
                           CameraSink& sink) const = 0;

  protected:
    ~Module() = default;
};

inline constexpr char kModuleFile[] = "libzarvo_ffmpeg_video.so";
// The module's one exported function: extern "C" const Module* zarvo_video_module(int);
// it answers null when built with another kModuleVersion (a stale file beside the program).
inline constexpr char kModuleEntry[] = "zarvo_video_module";
inline constexpr int kModuleVersion = 1;
using ModuleEntry = const Module* (*)(int version);

// Opens the module file at `path`; null with `error` set ("video support not found: <path>:
// <why>") when it is missing, damaged or of another version. An opened module stays loaded.
const Module* OpenModule(const std::string& path, std::string& error);

// The program's module, opened on the first call (from any thread): the file
// $ZARVO_VIDEO_MODULE names when set, else the one beside the program, else the one this
// build made. Null with the same error on every call when it cannot be opened.
const Module* ProgramModule(std::string& error);
// Where ProgramModule looks, in order.
std::vector<std::string> ModuleCandidates();

}  // namespace video
}  // namespace engine
