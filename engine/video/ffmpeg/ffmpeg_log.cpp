/*
 * Passes FFmpeg's error lines to the engine log and gives its blocking calls a way to be
 * cancelled. Both meet in the per-thread `quiet` flag: `InterruptWhenSet` sets it when it aborts a
 * call, and `Forward` then drops that thread's lines. Nothing here clears the flag again.
 */
#include "engine/video/ffmpeg/ffmpeg_log.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace engine::video {

namespace {

thread_local bool quiet = false;

void Forward(void* avcl, int level, const char* format, va_list args) {
    // FFmpeg's levels fall as severity rises, so errors and anything graver pass.
    if (level > AV_LOG_ERROR || quiet)
        return;
    // FFmpeg may write one line in several calls; the prefix flag tracks that per thread.
    thread_local int printPrefix = 1;
    thread_local std::string pending;
    char line[1024];
    av_log_format_line2(avcl, level, format, args, line, sizeof line, &printPrefix);
    // Pieces gather until a newline: "abc" then "def\n" logs one warning, "abcdef".
    pending += line;
    if (pending.empty() || pending.back() != '\n')
        return;
    pending.pop_back();
    Log::Warning("ffmpeg: {}", pending);
    pending.clear();
}

}  // namespace

void QuietFfmpegLogOnThisThread() {
    quiet = true;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int InterruptWhenSet(void* cancel) {
    // Relaxed is enough, as no other data is read on the strength of this flag.
    if (!static_cast<const std::atomic<bool>*>(cancel)->load(std::memory_order_relaxed))
        return 0;
    QuietFfmpegLogOnThisThread();
    return 1;
}

void InstallFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(&Forward); });
}

}  // namespace engine::video
