#pragma once
// Cameras, through FFmpeg's device input (libavdevice). On Linux a camera is a V4L2 device
// ("v4l2", "/dev/video0"); any input FFmpeg opens by format name stands in for one, as its
// generated test sources do ("lavfi", "testsrc=size=320x240:rate=25").
//
// Which cameras there are is the backend's answer (Backend::Cameras): the window lists the
// machine's V4L2 capture devices, the headless backend a list a test or a run gives it.
// CameraFeed shows one camera: a worker opens the device and decodes one picture at a time,
// and each Tick on the main thread hands the newest into CurrentTexture().
#include "engine/gfx/texture.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct CameraDevice {
    std::string name;     // what the player is shown
    std::string format;   // FFmpeg's input format ("v4l2", "lavfi")
    std::string address;  // what that format opens
    bool operator==(const CameraDevice&) const = default;
};

// The cameras a backend offers.
class CameraSystem {
  public:
    virtual ~CameraSystem() = default;
    virtual std::vector<CameraDevice> Devices() = 0;

    // The running backend's cameras; none without an engine or when the backend has none.
    static std::vector<CameraDevice> Available();
};

// This machine's V4L2 capture devices (from /sys/class/video4linux), by device number.
class V4l2Cameras : public CameraSystem {
  public:
    std::vector<CameraDevice> Devices() override;
    // Where the devices are listed; a setting so a test can point it at a folder of its own.
    std::string sysfsRoot = "/sys/class/video4linux";
    std::string devRoot = "/dev";
};

// A fixed list: the headless backend's.
class ListedCameras : public CameraSystem {
  public:
    std::vector<CameraDevice> Devices() override { return devices; }
    std::vector<CameraDevice> devices;
};

class CameraFeed {
  public:
    CameraFeed() = default;
    ~CameraFeed();
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // Starts showing a device (the one before stops); the picture follows once it opened.
    void Open(const CameraDevice& device);
    // Stops the device; the last picture stays in the texture.
    void Stop();
    // Started and not failed.
    bool IsOpen() const { return running_ && error_.empty(); }
    const CameraDevice& device() const { return device_; }
    // Why the device did not open or stopped giving pictures; "" while all is well.
    const std::string& ErrorText() const { return error_; }
    // Pictures handed to the texture since Open.
    std::int64_t FramesShown() const { return shown_; }
    int Width() const { return texture_->width(); }
    int Height() const { return texture_->height(); }
    // RGBA, the device's size; the same object for the feed's life.
    const std::shared_ptr<Texture>& CurrentTexture() const { return texture_; }

    // Main thread, once a frame: takes the newest picture and any error over.
    void Tick();

  private:
    class Handover;
    void Run(CameraDevice device);

    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    CameraDevice device_;
    std::string error_;
    bool running_ = false;
    std::int64_t shown_ = 0;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    // Handed over under the lock: one picture at a time, the worker waits until it is taken.
    std::mutex mutex_;
    std::condition_variable taken_;
    bool ready_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string workerError_;
};

}  // namespace engine
