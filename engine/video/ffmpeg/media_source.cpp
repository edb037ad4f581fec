#include "engine/video/ffmpeg/media_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/hex.h"
#include "engine/core/log.h"
#include "engine/video/ffmpeg/ffmpeg_log.h"

namespace engine::video {

namespace {

std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = engine::HexValue(s[i + 1]), lo = engine::HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string OpenErrorText(int code, const std::string& url) {
    switch (code) {
        case AVERROR(ENOENT):
        case AVERROR_HTTP_NOT_FOUND:
            return "video not found: " + url;
        case AVERROR_INVALIDDATA:
            return "not a video file, or the file is damaged: " + url;
        case AVERROR_PROTOCOL_NOT_FOUND:
            return "unsupported video address: " + url;
        case AVERROR_EXIT:
            return "opening the video was cancelled: " + url;
        default:
            return "could not open the video (" + AvError(code) + "): " + url;
    }
}

bool ValidRate(AVRational r) {
    return r.num > 0 && r.den > 0;
}

// Clockwise quarter turns, as FFmpeg's own player applies a display matrix.
int DisplayRotation(const AVStream* st) {
    const auto* matrix = reinterpret_cast<const std::int32_t*>(
        av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    const double ccw = av_display_rotation_get(matrix);
    if (!std::isfinite(ccw))
        return 0;
    const long quarter = std::lround(-ccw / 90.0);
    return static_cast<int>(((quarter % 4) + 4) % 4) * 90;
}

}  // namespace

std::string FfmpegAddress(const std::string& url, std::string* local) {
    std::string path;
    if (url.rfind("file://", 0) == 0) {
        path = PercentDecode(url.substr(7));
    } else if (url.find("://") != std::string::npos) {
        return url;
    } else {
        path = url;
    }
    if (local)
        *local = path;
    return "file:" + path;
}

std::unique_ptr<MediaSource> MediaSource::Open(const std::string& url,
                                               const std::atomic<bool>& cancel, int threads,
                                               std::string& error) {
    InstallFfmpegLog();
    std::unique_ptr<MediaSource> source(new MediaSource());
    error = source->Setup(url, cancel, threads);
    if (!error.empty())
        return nullptr;
    return source;
}

std::string MediaSource::Setup(const std::string& url, const std::atomic<bool>& cancel,
                               int threads) {
    if (url.empty())
        return "no video source set";
    std::string local;
    const std::string address = FfmpegAddress(url, &local);
    if (!local.empty()) {
        std::error_code ec;
        auto status = std::filesystem::status(local, ec);
        if (!std::filesystem::exists(status))
            return "video file not found: " + local;
        if (std::filesystem::is_directory(status))
            return "not a video file (a folder): " + local;
    }

    format_ = avformat_alloc_context();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!format_ || !packet_ || !frame_)
        return "out of memory opening the video: " + url;
    cancel_ = &cancel;
    format_->interrupt_callback.callback = &InterruptWhenSet;
    format_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&cancel);

    AVDictionary* options = nullptr;
    if (local.empty())
        av_dict_set(&options, "rw_timeout", "15000000", 0);  // a stalled server, in µs
    int rc = avformat_open_input(&format_, address.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0)
        return OpenErrorText(rc, url);  // format_ is freed and null
    rc = avformat_find_stream_info(format_, nullptr);
    if (rc < 0)
        return "could not read the video (" + AvError(rc) + "): " + url;

    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ == AVERROR_STREAM_NOT_FOUND)
        return "unsupported video: no video track in " + url;
    if (stream_ < 0 || !decoder) {
        AVCodecID id = AV_CODEC_ID_NONE;
        for (unsigned i = 0; i < format_->nb_streams; ++i)
            if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                id = format_->streams[i]->codecpar->codec_id;
        return std::string("unsupported video codec ") + avcodec_get_name(id) + ": " + url;
    }
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (static_cast<int>(i) != stream_)
            format_->streams[i]->discard = AVDISCARD_ALL;
    AVStream* st = format_->streams[stream_];

    AVRational rate = ValidRate(st->avg_frame_rate) ? st->avg_frame_rate : st->r_frame_rate;
    if (!ValidRate(rate))
        return "unsupported video: no frame rate in " + url;
    startPts_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    info_.rateNum = rate.num;
    info_.rateDen = rate.den;
    info_.rotation = DisplayRotation(st);
    const bool turned = info_.rotation == 90 || info_.rotation == 270;
    info_.width = turned ? st->codecpar->height : st->codecpar->width;
    info_.height = turned ? st->codecpar->width : st->codecpar->height;
    info_.codec = decoder->name;
    info_.frameCount = CountFrames(!local.empty(), cancel);
    if (info_.frameCount <= 0 && st->nb_frames > 0) {
        info_.frameCount = st->nb_frames;
    } else if (info_.frameCount <= 0) {
        // The video track's own length first: an audio track may run longer.
        double seconds = 0;
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            seconds = static_cast<double>(st->duration) * av_q2d(st->time_base);
        else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            seconds = static_cast<double>(format_->duration) / AV_TIME_BASE;
        info_.frameCount = std::llround(seconds * av_q2d(rate));
    }
    if (cancel.load())
        return "opening the video was cancelled: " + url;
    if (info_.frameCount <= 0)
        return "unsupported video: unknown length (a live stream?): " + url;
    if (info_.width <= 0 || info_.height <= 0)
        return "unsupported video: no picture size in " + url;

    // The container's index says where the last frame's bytes are; a file that ends before
    // them was cut short (an interrupted download).
    const std::int64_t size = format_->pb ? avio_size(format_->pb) : -1;
    const int entries = avformat_index_get_entries_count(st);
    if (size > 0 && entries > 0) {
        const AVIndexEntry* last = avformat_index_get_entry(st, entries - 1);
        if (last && last->pos + last->size > size)
            return "video file is truncated: " + url;
    }

    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_)
        return "out of memory opening the video: " + url;
    rc = avcodec_parameters_to_context(codec_, st->codecpar);
    if (rc >= 0) {
        codec_->thread_count = threads;
        codec_->pkt_timebase = st->time_base;
        rc = avcodec_open2(codec_, decoder, nullptr);
    }
    if (rc < 0)
        return std::string("unsupported video codec ") + decoder->name + " (" + AvError(rc) +
               "): " + url;

    if (!Next()) {
        if (cancel.load())
            return "opening the video was cancelled: " + url;
        return "video could not be decoded: " + url;
    }
    // Frame 0 is the first frame decoded, whatever number the container gives it.
    if (const std::int64_t ts = Timestamp(frame_); ts != AV_NOPTS_VALUE)
        startPts_ = ts;
    // A decoder that guesses times from later packets (AVI, with no presentation times)
    // is a constant number of pictures late: frame 0 is the first decoded all the same.
    rankBase_ = pictures_.empty() ? 0 : index_;
    index_ = 0;
    return {};
}

std::int64_t MediaSource::CountFrames(bool local, const std::atomic<bool>& cancel) {
    AVStream* st = format_->streams[stream_];
    // A full sample index (MP4, MOV, AVI) counts without reading; samples an edit list cuts
    // away are marked and are not shown. It holds decoding times, though, not the order in
    // which pictures are shown, so a local file is read once all the same.
    const int entries = avformat_index_get_entries_count(st);
    const auto indexCount = [&]() -> std::int64_t {
        if (st->nb_frames <= 0 || entries < st->nb_frames)
            return 0;
        std::int64_t count = 0;
        for (int i = 0; i < entries; ++i)
            if (!(avformat_index_get_entry(st, i)->flags & AVINDEX_DISCARD_FRAME))
                ++count;
        return count;
    };
    // One pass over the packets, which reads but does not decode (the other tracks are
    // discarded already), collecting each picture's presentation time (its decoding time
    // where a container has no other, as AVI). A very long file keeps the index or the
    // estimate from its duration, so opening it does not read it all.
    constexpr std::int64_t kMaxCountedBytes = 256LL * 1024 * 1024;
    if (!local || !format_->pb || !(format_->pb->seekable & AVIO_SEEKABLE_NORMAL) ||
        avio_size(format_->pb) > kMaxCountedBytes)
        return indexCount();
    std::int64_t count = 0;
    bool stamped = true;
    while (!cancel.load() && av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == stream_ && !(packet_->flags & AV_PKT_FLAG_DISCARD)) {
            ++count;
            const std::int64_t ts = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
            if (ts == AV_NOPTS_VALUE)
                stamped = false;
            else
                pictures_.push_back(ts);
        }
        av_packet_unref(packet_);
    }
    if (stamped && !cancel.load())
        std::sort(pictures_.begin(), pictures_.end());
    else
        pictures_.clear();
    // Back to the start: by byte where time stamps may jump (MPEG-TS, whose seek by time
    // lands on a later key frame), else by time.
    const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const bool byByte = format_->iformat->flags & AVFMT_TS_DISCONT;
    if (!(byByte && SeekOnce(0, AVSEEK_FLAG_BYTE)) && !SeekOnce(start, AVSEEK_FLAG_BACKWARD) &&
        !SeekOnce(0, AVSEEK_FLAG_BYTE)) {
        pictures_.clear();
        return 0;
    }
    return count;
}

MediaSource::~MediaSource() {
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

std::int64_t MediaSource::Timestamp(const AVFrame* frame) const {
    return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                          : frame->pts;
}

std::int64_t MediaSource::Number() const {
    const std::int64_t ts = Timestamp(frame_);
    const bool follows = decoded_ > 1;  // index_ holds the picture before this one
    if (ts == AV_NOPTS_VALUE)
        return follows ? index_ + 1 : decoded_ - 1;
    if (!pictures_.empty()) {
        // The nearest time read at open: a decoder's guessed time may fall between two.
        auto at = std::lower_bound(pictures_.begin(), pictures_.end(), ts);
        if (at == pictures_.end() || (at != pictures_.begin() && ts - at[-1] < *at - ts))
            --at;
        const std::int64_t n = (at - pictures_.begin()) - rankBase_;
        // Two pictures never share a number: a guess that repeats one is the next.
        return follows && n <= index_ ? index_ + 1 : n;
    }
    const AVRational tb = format_->streams[stream_]->time_base;
    const double frames = static_cast<double>(ts - startPts_) * tb.num *
                          static_cast<double>(info_.rateNum) /
                          (static_cast<double>(tb.den) * static_cast<double>(info_.rateDen));
    // A frame a little late for a number is not yet on screen under it; less than a
    // millisecond counts as on time.
    const double onTime = std::min(
        0.05, 0.001 * static_cast<double>(info_.rateNum) / static_cast<double>(info_.rateDen));
    return static_cast<std::int64_t>(std::ceil(frames - onTime));
}

bool MediaSource::Next() {
    failure_.clear();
    for (;;) {
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            ++decoded_;
            index_ = Number();
            return true;
        }
        if (rc == AVERROR_EOF)
            return false;
        if (rc != AVERROR(EAGAIN)) {
            failure_ = AvError(rc);
            Log::Warning("video: decoding failed ({})", failure_);
            return false;
        }
        if (draining_)
            return false;
        rc = av_read_frame(format_, packet_);
        // A cancel stops a read halfway, and FFmpeg hands on what it had as a packet
        // (marked corrupt): cut short, it is not sent to the decoder, whose threads would
        // report it as damage.
        if (rc >= 0 && cancel_->load(std::memory_order_relaxed)) {
            av_packet_unref(packet_);
            rc = AVERROR_EXIT;
        }
        if (rc < 0) {
            if (rc != AVERROR_EOF && rc != AVERROR_EXIT) {
                failure_ = AvError(rc);
                Log::Warning("video: reading stopped ({})", failure_);
                return false;
            }
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == stream_) {
            rc = avcodec_send_packet(codec_, packet_);
            // The frames from here on would be missing or wrong: the clip cannot be played
            // on as its level expects.
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                failure_ = AvError(rc);
                av_packet_unref(packet_);
                Log::Warning("video: a packet cannot be decoded ({})", failure_);
                return false;
            }
        }
        av_packet_unref(packet_);
    }
}

bool MediaSource::SeekOnce(std::int64_t ts, int flags) {
    if (flags & AVSEEK_FLAG_BYTE && format_->iformat->flags & AVFMT_NO_BYTE_SEEK)
        return false;
    const int rc = (flags & AVSEEK_FLAG_BYTE) ? av_seek_frame(format_, -1, ts, flags)
                                              : av_seek_frame(format_, stream_, ts, flags);
    if (codec_)
        avcodec_flush_buffers(codec_);
    draining_ = false;
    decoded_ = 0;
    return rc >= 0;
}

bool MediaSource::SeekTo(std::int64_t n) {
    AVStream* st = format_->streams[stream_];
    const AVRational frameTime{static_cast<int>(info_.rateDen), static_cast<int>(info_.rateNum)};
    const std::int64_t target = !pictures_.empty()
                                    ? pictures_[static_cast<std::size_t>(std::clamp<std::int64_t>(
                                          n, 0, static_cast<std::int64_t>(pictures_.size()) - 1))]
                                    : startPts_ + av_rescale_q(n, frameTime, st->time_base);
    // Further back each time: a seek by time may land on the key frame after the target
    // (MPEG-TS), or on one whose pictures start later (an open group of pictures).
    struct Try {
        std::int64_t ts;
        int flags;
    };
    const auto back = [&](int seconds) {
        return target - av_rescale_q(seconds, AVRational{1, 1}, st->time_base);
    };
    const Try tries[] = {
        {target, AVSEEK_FLAG_BACKWARD},
        {back(1), AVSEEK_FLAG_BACKWARD},
        {back(5), AVSEEK_FLAG_BACKWARD},
        {st->start_time != AV_NOPTS_VALUE ? st->start_time : 0, AVSEEK_FLAG_BACKWARD},
        {0, AVSEEK_FLAG_BYTE}};
    bool sought = false;
    for (const Try& t : tries) {
        if (!SeekOnce(t.ts, t.flags))
            continue;
        sought = true;
        if (Next() && FrameIndex() <= n)
            return true;
    }
    if (!sought)
        Log::Warning("video: seeking to frame {} failed", n);
    // Every try landed late (or the clip's first frames cannot be decoded): go on from the
    // earliest frame found.
    return sought && decoded_ > 0;
}

}  // namespace engine::video
