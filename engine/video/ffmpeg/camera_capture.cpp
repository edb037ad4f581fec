/*
 * Registers FFmpeg's devices once per process, then goes through open, probe, decoder setup and a
 * read loop, each step using what the one before made. In the loop a packet becomes frames, and
 * each frame is converted to packed RGBA and passed to `sink.Deliver`, whose false return ends the
 * capture. The loops test `cancel` themselves, and FFmpeg polls it through `InterruptWhenSet`
 * while it blocks. A read cut short by `cancel` ends without a call to `sink.Fail`.
 */
#include "engine/video/ffmpeg/camera_capture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/video/camera.h"
#include "engine/video/ffmpeg/ffmpeg_log.h"

namespace engine::video {

namespace {

// These deleters let every early return free what was made so far. FFmpeg's free functions take
// the pointer's address to null it, which here touches only the parameter's copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

}  // namespace

void CaptureCamera(const CameraDevice& device, const std::atomic<bool>& cancel, CameraSink& sink) {
    auto fail = [&](std::string why) { sink.Fail(std::move(why)); };
    static std::once_flag registered;
    std::call_once(registered, [] {
        InstallFfmpegLog();
        avdevice_register_all();
    });
    const AVInputFormat* input = av_find_input_format(device.format.c_str());
    if (!input)
        return fail("no camera input \"" + device.format + "\" in this FFmpeg");
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return fail("out of memory opening the camera");
    // Set before the open, so that a device slow to open can be given up too. The const_cast is
    // only for the `void*`: the callback casts back to const and just reads.
    raw->interrupt_callback.callback = &InterruptWhenSet;
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&cancel);
    int rc = avformat_open_input(&raw, device.address.c_str(), input, nullptr);
    if (rc < 0)
        return fail("the camera could not be opened (" + AvError(rc) + ")");
    // Owned only from here: a failed `avformat_open_input` has already freed the context, so an
    // earlier owner would free it twice.
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return fail("the camera gives no pictures (" + AvError(rc) + ")");
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return fail("the camera's pictures cannot be decoded");
    std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
    if (!codec ||
        avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0 ||
        (rc = avcodec_open2(codec.get(), decoder, nullptr)) < 0)
        return fail("the camera's decoder could not start");
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    std::unique_ptr<SwsContext, ScalerCloser> scaler;
    std::vector<std::uint8_t> rgba;
    if (!packet || !frame)
        return fail("out of memory reading the camera");

    while (!cancel) {
        rc = av_read_frame(format.get(), packet.get());
        if (rc < 0) {
            if (!cancel)
                fail(rc == AVERROR_EOF ? std::string("the camera stopped")
                                       : "the camera could not be read (" + AvError(rc) + ")");
            return;
        }
        // Other streams, such as sound, are skipped, but their packets still have to be released
        // before the next read.
        if (packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        rc = avcodec_send_packet(codec.get(), packet.get());
        // The decoder keeps its own reference to the data, so the packet can be emptied for reuse
        // whether or not it was accepted.
        av_packet_unref(packet.get());
        if (rc < 0 && rc != AVERROR(EAGAIN))
            continue;  // a damaged picture; the next one may do
        // A packet may give no frame or several; any non-zero result, such as the decoder wanting
        // more input, goes back to reading.
        while (!cancel && avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            const int w = frame->width, h = frame->height;
            // `release` hands the old scaler over: FFmpeg returns it if size and format are
            // unchanged, else frees it and makes another. The size stays the same, only the pixel
            // format changes.
            scaler.reset(sws_getCachedContext(
                scaler.release(), w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!scaler || w <= 0 || h <= 0)
                return fail("the camera's pictures cannot be converted");
            // Four bytes a pixel, rows without padding: 320x240 gives strides of 1280 and 307200
            // bytes. The cast comes first so the product is not computed in int.
            rgba.resize(static_cast<std::size_t>(w) * h * 4);
            std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
            const int strides[4] = {w * 4, 0, 0, 0};
            sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, planes, strides);
            av_frame_unref(frame.get());
            // One picture at a time: the next is read once the main thread took this one.
            if (!sink.Deliver(w, h, rgba))
                return;
        }
    }
}

}  // namespace engine::video
