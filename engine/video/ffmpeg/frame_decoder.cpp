#include "engine/video/ffmpeg/frame_decoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/texture.h"

namespace engine::video {

void FrameDecoder::FrameFree::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

FrameDecoder::FrameDecoder(std::string url, bool decodeFrames, bool yuvFrames)
    : url_(std::move(url)), decodeFrames_(decodeFrames), yuvFrames_(yuvFrames) {
    thread_ = std::thread([this] { Run(); });
    if (decodeFrames_)
        convertThread_ = std::thread([this] { ConvertLoop(); });
}

FrameDecoder::~FrameDecoder() {
    {
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    workerWake_.notify_all();
    mainWake_.notify_all();
    convertWake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (convertThread_.joinable())
        convertThread_.join();
    toConvert_.clear();
    sws_freeContext(scaler_);
}

bool FrameDecoder::WaitOpened(MediaInfo& info, std::string& error) {
    std::unique_lock lock(mutex_);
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
        toConvert_.clear();
        restartPending_ = true;
        restartSequence_ = sequence;
        ++generation_;
        atEnd_ = false;
        shown_ = -1;
        if (!failure_.empty())  // the worker has stopped: nothing comes from here on
            failedAt_ = sequence;
    }
    workerWake_.notify_one();
}

bool FrameDecoder::FailedBy(std::int64_t sequence, std::string& error) {
    std::lock_guard lock(mutex_);
    if (failure_.empty() || sequence < failedAt_)
        return false;
    error = failure_;
    return true;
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
            if (exact || queue_.size() >= 2 || !wait || Exhausted()) {
                if (f.yuv)
                    texture.SwapYuv(info_.width, info_.height, f.rgba, f.colour);
                else if (!texture.SwapPixels(f.rgba))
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
        workerWake_.notify_one();
        mainWake_.wait(lock);
    }
}

void FrameDecoder::Run() {
    std::string error;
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
    const MediaInfo info = source.info();
    const std::int64_t frameCount = info.frameCount;
    std::int64_t base = 0;    // sequence of the clip's frame 0 in the current pass
    std::int64_t wanted = 0;  // the first clip frame number not queued yet
    bool haveFrame = true;    // Open or a seek left a frame decoded
    std::uint64_t generation = 0;

    // A decoded frame waits here until the next one's number is known: it is on screen from
    // its own number up to the next one's, and not at all when the next one has the same
    // number (a variable-rate clip), so it is converted only when it is shown.
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> pending(av_frame_alloc(),
                                                         [](AVFrame* f) { av_frame_free(&f); });
    if (!pending)
        return;
    bool hasPending = false;
    std::int64_t pendingIndex = 0;

    // Notes that the source cannot be decoded on from clip frame `wanted`, when that is why
    // it stopped; the player reports it once its clock gets there.
    auto noteFailure = [&] {
        if (source.Failure().empty())
            return;
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        failure_ = "video file is damaged from frame " + std::to_string(wanted) + " on (" +
                   source.Failure() + "): " + url_;
        failedAt_ = base + wanted;
    };
    // A source that cannot seek (some streams) cannot loop or restart either: the worker
    // stops and the last frame stays shown.
    auto seek = [&](std::int64_t clipFrame) {
        wanted = clipFrame;
        av_frame_unref(pending.get());
        hasPending = false;
        haveFrame = true;
        if (source.SeekTo(clipFrame))
            return true;
        noteFailure();
        return false;
    };
    // Queues the waiting frame under the first number it is on screen for.
    auto queuePending = [&] {
        const std::int64_t number = std::max(pendingIndex, wanted);
        if (number >= frameCount)
            return;
        wanted = number + 1;
        QueueForConversion(pending.get(), base + number, generation);
    };

    for (;;) {
        bool looping;
        {
            std::unique_lock lock(mutex_);
            workerWake_.wait(lock, [this] {
                return cancel_ || restartPending_ || (Ahead() < kAhead && !Exhausted());
            });
            if (cancel_)
                return;
            generation = generation_;
            looping = looping_;
            if (restartPending_) {
                restartPending_ = false;
                const std::int64_t target = restartSequence_;
                lock.unlock();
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
        }

        const bool got = haveFrame || source.Next();
        haveFrame = false;
        const std::int64_t index = got ? source.FrameIndex() : frameCount;
        if (hasPending) {
            if (!got || index > std::max(pendingIndex, wanted))
                queuePending();
            av_frame_unref(pending.get());
            hasPending = false;
        }
        if (!got && !source.Failure().empty()) {
            noteFailure();
            mainWake_.notify_all();
            return;
        }
        if (!got || index >= frameCount) {
            if (looping) {
                base += frameCount;
                if (!seek(0))
                    return;
            } else {
                std::lock_guard lock(mutex_);
                if (generation == generation_)
                    atEnd_ = true;
            }
            mainWake_.notify_all();
            continue;
        }
        av_frame_move_ref(pending.get(), source.frame());
        hasPending = true;
        pendingIndex = index;
    }
}

void FrameDecoder::QueueForConversion(const AVFrame* frame, std::int64_t sequence,
                                      std::uint64_t generation) {
    FramePtr copy(av_frame_clone(frame));
    if (!copy)
        return;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        toConvert_.push_back({sequence, generation, std::move(copy)});
    }
    convertWake_.notify_one();
}

namespace {

// Whether a window can draw the frame as decoded, and in which colour.
bool AsDecoded(const AVFrame* frame, const MediaInfo& info, Texture::YuvColour& colour) {
    if (info.rotation != 0 || frame->width != info.width || frame->height != info.height)
        return false;
    const auto format = static_cast<AVPixelFormat>(frame->format);
    if (format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P)
        return false;
    colour.fullRange = format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG;
    switch (frame->colorspace) {
        case AVCOL_SPC_BT709:
            colour.bt709 = true;
            break;
        case AVCOL_SPC_UNSPECIFIED:
        case AVCOL_SPC_BT470BG:
        case AVCOL_SPC_SMPTE170M:
            colour.bt709 = false;
            break;
        default:
            return false;
    }
    // Windows know full range only with BT.601 (JPEG's colours).
    return !(colour.fullRange && colour.bt709);
}

// The three planes, rows packed, as Texture keeps I420.
bool CopyPlanes(const AVFrame* frame, std::vector<std::uint8_t>& planes) {
    const int w = frame->width, h = frame->height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    planes.resize(Texture::YuvSize(w, h));
    std::uint8_t* out = planes.data();
    const int widths[3] = {w, cw, cw}, heights[3] = {h, ch, ch};
    for (int p = 0; p < 3; ++p) {
        for (int y = 0; y < heights[p]; ++y) {
            std::memcpy(out, frame->data[p] + static_cast<std::ptrdiff_t>(y) * frame->linesize[p],
                        static_cast<std::size_t>(widths[p]));
            out += widths[p];
        }
    }
    return true;
}

}  // namespace

void FrameDecoder::ConvertLoop() {
    MediaInfo info;
    std::vector<std::uint8_t> rgba;
    for (;;) {
        ToConvert job;
        {
            std::unique_lock lock(mutex_);
            convertWake_.wait(lock, [this] { return cancel_ || !toConvert_.empty(); });
            if (cancel_)
                return;
            job = std::move(toConvert_.front());
            toConvert_.pop_front();
            converting_ = true;
            info = info_;
            if (rgba.capacity() == 0 && !spare_.empty()) {
                rgba = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        Texture::YuvColour colour;
        const bool yuv = yuvFrames_ && AsDecoded(job.frame.get(), info, colour);
        const bool ok =
            yuv ? CopyPlanes(job.frame.get(), rgba) : Convert(job.frame.get(), info, rgba);
        job.frame.reset();
        {
            std::lock_guard lock(mutex_);
            converting_ = false;
            if (ok && job.generation == generation_)
                queue_.push_back({job.sequence, std::move(rgba), yuv, colour});
            rgba.clear();
        }
        mainWake_.notify_all();
        workerWake_.notify_one();
    }
}

bool FrameDecoder::SetupScaler(const AVFrame* frame) {
    const auto format = static_cast<AVPixelFormat>(frame->format);
    // The old JPEG formats are full range whatever the frame says.
    const bool jpeg = format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P ||
                      format == AV_PIX_FMT_YUVJ444P || format == AV_PIX_FMT_YUVJ440P ||
                      format == AV_PIX_FMT_YUVJ411P;
    const ScalerKey key{frame->width, frame->height, frame->format, frame->colorspace,
                        jpeg || frame->color_range == AVCOL_RANGE_JPEG};
    if (scaler_ && key == scalerKey_)
        return true;
    // One thread: the conversion already runs beside the decoder, on a thread of its own.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, format, frame->width,
                                   frame->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr,
                                   nullptr, nullptr);
    scalerKey_ = key;
    if (!scaler_)
        return false;
    // The frame's own matrix and range, as FFmpeg converts it (RGB is always full range).
    const int* coefficients = sws_getCoefficients(frame->colorspace);
    sws_setColorspaceDetails(scaler_, coefficients, key.fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 0, 0, 1 << 16, 1 << 16);
    return true;
}

namespace {

// Turns a packed 4-byte-pixel picture clockwise by `degrees` (90, 180 or 270).
void Turn(const std::uint8_t* from, int width, int height, int degrees, std::uint8_t* to) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(from);
    auto* dst = reinterpret_cast<std::uint32_t*>(to);
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = src[y * w + x];
            if (degrees == 90)
                dst[x * h + (h - 1 - y)] = p;
            else if (degrees == 180)
                dst[(h - 1 - y) * w + (w - 1 - x)] = p;
            else
                dst[(w - 1 - x) * h + y] = p;
        }
    }
}

}  // namespace

bool FrameDecoder::Convert(const AVFrame* frame, const MediaInfo& info,
                           std::vector<std::uint8_t>& rgba) {
    if (!SetupScaler(frame)) {
        Log::Warning("video: no conversion from pixel format {} to RGBA", frame->format);
        return false;
    }
    const bool turned = info.rotation != 0;
    const std::size_t size =
        static_cast<std::size_t>(frame->width) * static_cast<std::size_t>(frame->height) * 4;
    if (size != static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4)
        return false;  // a size change mid-stream; the texture keeps the opened size
    rgba.resize(size);
    std::vector<std::uint8_t>& target = turned ? unturned_ : rgba;
    target.resize(size);

    std::uint8_t* planes[4] = {target.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frame->width * 4, 0, 0, 0};
    if (sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0) {
        Log::Warning("video: converting a frame failed");
        return false;
    }
    if (turned)
        Turn(unturned_.data(), frame->width, frame->height, info.rotation, rgba.data());
    return true;
}

}  // namespace engine::video
