/*
 * Decodes a clip on a worker thread that runs ahead of the caller, queueing RGBA pictures by
 * sequence number for Present to take. The worker opens the source, then fills the queue until it
 * is full or the clip ends; Present and Restart make room and wake it. The mutex guards the state
 * both sides share, but is released while decoding and converting, so a generation number tells
 * the worker when a restart has overtaken its work. Pixel buffers travel from queue to spare list
 * and back.
 */
#include "engine/video/frame_decoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/texture.h"

namespace engine::video {

FrameDecoder::FrameDecoder(std::string url, bool decodeFrames)
    : url_(std::move(url)), decodeFrames_(decodeFrames) {
    // Started in the body, once every member is initialised, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

FrameDecoder::~FrameDecoder() {
    {
        // Set under the lock so that a worker between testing its wait condition and falling
        // asleep cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    workerWake_.notify_all();
    mainWake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Only after the join, as the worker's Convert uses the scaler.
    sws_freeContext(scaler_);
}

bool FrameDecoder::WaitOpened(MediaInfo& info, std::string& error) {
    std::unique_lock lock(mutex_);
    // A failed open sets this flag too, so the wait ends either way and the error text tells which
    // it was.
    mainWake_.wait(lock, [this] { return opened_; });
    info = info_;
    error = error_;
    return error_.empty();
}

bool FrameDecoder::IsOpened() {
    std::lock_guard lock(mutex_);
    return opened_;
}

void FrameDecoder::Restart(std::int64_t sequence) {
    {
        std::lock_guard lock(mutex_);
        for (auto& f : queue_)
            spare_.push_back(std::move(f.rgba));
        queue_.clear();
        restartPending_ = true;
        restartSequence_ = sequence;
        // The worker may be converting a picture from before the restart right now; the changed
        // number makes it drop that picture instead of queueing it.
        ++generation_;
        atEnd_ = false;
        // Lets the same sequence number be presented again after the restart.
        shown_ = -1;
    }
    workerWake_.notify_one();
}

void FrameDecoder::SetLooping(bool looping) {
    {
        std::lock_guard lock(mutex_);
        looping_ = looping;
    }
    workerWake_.notify_one();
}

bool FrameDecoder::Present(std::int64_t sequence, bool wait, Texture& texture) {
    std::unique_lock lock(mutex_);
    if (shown_ == sequence)
        return false;
    for (;;) {
        // Frames older than the one wanted are of no use, but the newest of them stays as
        // the stand-in until the wanted one turns up.
        while (queue_.size() >= 2 && queue_[1].sequence <= sequence) {
            spare_.push_back(std::move(queue_.front().rgba));
            queue_.pop_front();
        }
        if (!queue_.empty()) {
            Decoded& f = queue_.front();
            if (f.sequence > sequence)
                return false;  // not in the clip: keep what is shown
            const bool exact = f.sequence == sequence;
            // An older picture stands in when the wanted one cannot come or the caller will not
            // wait. With 5, 6 and 9 queued and 7 wanted, 5 is dropped and 6 shown, since 9 proves
            // there is no 7.
            if (exact || queue_.size() >= 2 || !wait || Exhausted()) {
                if (!texture.SwapPixels(f.rgba))
                    texture.SetPixels(info_.width, info_.height, f.rgba);
                shown_ = f.sequence;
                spare_.push_back(std::move(f.rgba));
                queue_.pop_front();
                lock.unlock();
                workerWake_.notify_one();
                return true;
            }
        } else if (!wait || Exhausted()) {
            return false;
        }
        // Dropping old pictures above may have made room, so the worker is woken before this
        // thread sleeps.
        workerWake_.notify_one();
        mainWake_.wait(lock);
    }
}

void FrameDecoder::Run() {
    std::string error;
    // Without playback only the first frame is decoded, during the open, so one thread is enough.
    auto source = MediaSource::Open(url_, cancel_, decodeFrames_ ? 0 : 1, error);
    {
        std::lock_guard lock(mutex_);
        opened_ = true;
        error_ = error;
        if (source)
            info_ = source->info();
    }
    mainWake_.notify_all();
    if (source && decodeFrames_)
        DecodeLoop(*source);
    source.reset();
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    mainWake_.notify_all();
}

void FrameDecoder::DecodeLoop(MediaSource& source) {
    const std::int64_t frameCount = source.info().frameCount;
    std::int64_t base = 0;    // sequence of the clip's frame 0 in the current pass
    std::int64_t wanted = 0;  // the first clip frame worth keeping (after a seek)
    bool haveFrame = true;    // Open left the first frame decoded
    std::uint64_t generation = 0;
    std::vector<std::uint8_t> rgba;

    // A source that cannot seek (some streams) cannot loop or restart either: the worker
    // stops and the last frame stays shown.
    auto seek = [&](std::int64_t clipFrame) {
        wanted = clipFrame;
        haveFrame = false;
        return source.SeekBefore(clipFrame);
    };

    for (;;) {
        bool looping;
        {
            std::unique_lock lock(mutex_);
            workerWake_.wait(lock, [this] {
                return cancel_ || restartPending_ || (queue_.size() < kAhead && !Exhausted());
            });
            if (cancel_)
                return;
            generation = generation_;
            looping = looping_;
            if (restartPending_) {
                restartPending_ = false;
                const std::int64_t target = restartSequence_;
                lock.unlock();
                // Splits the sequence into pass and clip frame: 250 in a 100-frame clip gives base
                // 200 and frame 50.
                base = target - target % frameCount;
                if (!seek(target % frameCount))
                    return;
                continue;
            }
            if (atEnd_) {  // looping was switched on after the end
                atEnd_ = false;
                lock.unlock();
                base += frameCount;
                if (!seek(0))
                    return;
                continue;
            }
            // Zero capacity means the last buffer was moved into the queue; a spare one saves a
            // new allocation.
            if (rgba.capacity() == 0 && !spare_.empty()) {
                rgba = std::move(spare_.back());
                spare_.pop_back();
            }
        }

        bool got = haveFrame || source.Next();
        haveFrame = false;
        const std::int64_t index = got ? source.FrameIndex() : frameCount;
        if (got && index < wanted)
            continue;  // decoding up to the frame a seek asked for
        // A picture numbered past the counted length also ends the pass, as its sequence would
        // collide with the next loop's.
        if (!got || index >= frameCount) {
            if (looping) {
                base += frameCount;
                if (!seek(0))
                    return;
            } else {
                std::lock_guard lock(mutex_);
                // A restart during the decoding has already cleared the end mark; setting it now
                // would apply the old position's end to the new one.
                if (generation == generation_)
                    atEnd_ = true;
            }
            mainWake_.notify_all();
            continue;
        }
        if (!Convert(source, rgba))
            continue;
        // Keeps sequence numbers rising within a pass: a later picture with the same or a lower
        // number is skipped.
        wanted = index + 1;
        {
            std::lock_guard lock(mutex_);
            if (generation == generation_)
                queue_.push_back({base + index, std::move(rgba)});
            // A dropped picture's buffer keeps its capacity here and is filled again next time.
            rgba.clear();
        }
        mainWake_.notify_all();
    }
}

bool FrameDecoder::Convert(const MediaSource& source, std::vector<std::uint8_t>& rgba) {
    const AVFrame* frame = source.frame();
    const int width = source.info().width, height = source.info().height;
    // Returns the same context while the parameters match and builds a new one when the frame size
    // or pixel format changes mid-clip.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   static_cast<AVPixelFormat>(frame->format), width, height,
                                   AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        Log::Warning("video: no conversion from pixel format {} to RGBA", frame->format);
        return false;
    }
    // Rows are packed without padding, 4 bytes a pixel: 1920 x 1080 takes 8,294,400 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return true;
}

}  // namespace engine::video
