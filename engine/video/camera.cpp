/*
 * Lists the cameras found in sysfs and brings a camera's pictures from a worker thread to a
 * texture. Open starts the worker, which runs the video module with a Handover as its sink.
 * Handover fills a slot for one picture and Tick empties it into the texture; mutex_ guards the
 * slot and the worker's error text. Stop ends the worker and joins it, and both Open and the
 * destructor go through it.
 */
#include "engine/video/camera.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/video/video_module.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// A file that is absent or empty gives an empty string, which Devices relies on below.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

// No engine, or a backend without cameras, gives an empty list.
std::vector<CameraDevice> CameraSystem::Available() {
    Engine* engine = Engine::Current();
    CameraSystem* cameras = engine ? engine->backend().Cameras() : nullptr;
    return cameras ? cameras->Devices() : std::vector<CameraDevice>{};
}

std::vector<CameraDevice> V4l2Cameras::Devices() {
    namespace fs = std::filesystem;
    // The number is kept for sorting: by name, video10 would come before video2.
    std::vector<std::pair<int, CameraDevice>> found;
    // With an error code a missing directory gives an empty list instead of an exception, and a
    // failure on the way keeps what was found so far.
    std::error_code ec;
    for (fs::directory_iterator it(sysfsRoot, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string node = it->path().filename().string();
        // Takes "video" followed by digits only, so "video0" passes and the bare word does not.
        // This also means stoi below has digits to read.
        if (!node.starts_with("video") || node.size() == 5 ||
            !std::all_of(node.begin() + 5, node.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // A camera gives each picture stream more nodes (metadata); the first is index 0.
        const std::string index = FirstLine(it->path() / "index");
        // A node without an index file is kept and treated as a first one.
        if (!index.empty() && index != "0")
            continue;
        const std::string address = (fs::path(devRoot) / node).string();
        std::string name = FirstLine(it->path() / "name");
        if (name.empty())
            name = address;
        found.push_back({std::stoi(node.substr(5)), {name, "v4l2", address}});
    }
    std::ranges::sort(found, {}, &std::pair<int, CameraDevice>::first);
    std::vector<CameraDevice> devices;
    for (auto& [number, device] : found)
        devices.push_back(std::move(device));
    return devices;
}

CameraFeed::~CameraFeed() {
    // The worker uses this object, and destroying a std::thread that is still joinable ends the
    // program.
    Stop();
}

void CameraFeed::Open(const CameraDevice& device) {
    // The old worker must be joined before the fields are reset: it still reads cancel_, and
    // assigning to a joinable thread would end the program.
    Stop();
    device_ = device;
    error_.clear();
    shown_ = 0;
    cancel_ = false;
    {
        std::lock_guard lock(mutex_);
        ready_ = false;
        workerError_.clear();
    }
    running_ = true;
    Log::Info("camera: opening {} ({} {})", device.name, device.format, device.address);
    // The device is captured by value, so the worker doesn't depend on the caller's copy.
    worker_ = std::thread([this, device] { Run(device); });
}

void CameraFeed::Stop() {
    if (!worker_.joinable()) {
        running_ = false;
        return;
    }
    cancel_ = true;
    taken_.notify_all();
    // Once this returns, Run has ended and no further picture or error can arrive.
    worker_.join();
    running_ = false;
}

void CameraFeed::Tick() {
    std::lock_guard lock(mutex_);
    // error_ is filled once for each Open, so a failure is logged once and not every frame.
    if (!workerError_.empty() && error_.empty()) {
        error_ = workerError_;
        Log::Error("camera: {}", error_);
    }
    if (!ready_)
        return;
    // Resized first, so the texture has the picture's size by the time it gets the pixels.
    if (texture_->width() != width_ || texture_->height() != height_)
        texture_->Resize(width_, height_);
    texture_->SwapPixels(pixels_);
    // Freeing the slot lets a waiting Deliver store the next picture.
    ready_ = false;
    ++shown_;
    taken_.notify_all();
}

// Hands the module's pictures to the main thread, one at a time.
class CameraFeed::Handover final : public video::CameraSink {
  public:
    Handover(CameraFeed& feed, const CameraDevice& device) : feed_(feed), device_(device) {}

    // Waits while the last picture has not been taken, which holds the module to the pace of Tick
    // and means that no picture is overwritten. False tells the module that the feed is stopping.
    bool Deliver(int width, int height, std::vector<std::uint8_t>& rgba) override {
        std::unique_lock lock(feed_.mutex_);
        feed_.taken_.wait(lock, [&] { return !feed_.ready_ || feed_.cancel_; });
        if (feed_.cancel_)
            return false;
        feed_.width_ = width;
        feed_.height_ = height;
        // Swapped, not copied: the caller gets the slot's earlier buffer back, so it can't count
        // on its size or contents.
        feed_.pixels_.swap(rgba);
        feed_.ready_ = true;
        return true;
    }
    // Leaves the text for Tick to pick up; error_ itself is not touched from the worker.
    void Fail(std::string why) override {
        std::lock_guard lock(feed_.mutex_);
        feed_.workerError_ = std::move(why) + ": " + device_.name;
    }

  private:
    CameraFeed& feed_;
    // Refers to Run's own parameter, which outlives the Handover made there.
    const CameraDevice& device_;
};

void CameraFeed::Run(CameraDevice device) {
    Handover handover(*this, device);
    std::string error;
    const video::Module* module = video::ProgramModule(error);
    if (!module)
        return handover.Fail(error);
    // cancel_ goes along so that the module can notice a stop between pictures, not only through
    // Deliver.
    module->RunCamera(device, cancel_, handover);
}

}  // namespace engine
