/*
 * Loads one text, from a local path or the web, into wwwtext and xmltext. A local file is settled
 * within the first step of Load; a web request is polled until it ends, grows too large or runs
 * out of time. Either way Initialised ends as Ready or Failed, and failures pass through Fail,
 * which empties both texts, logs, and writes an error record when the settings ask for it. Only
 * web texts are counted as downloads and have their xmltext reduced to ASCII.
 */
#include "data/content/file_load.h"

#include "core/app/app.h"
#include "core/records/error_log.h"
#include "core/settings/content_file_bound.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/download_count.h"
#include "data/content/xml_functions.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

// "aéb" becomes "a?b": the two bytes of "é" give a single "?", so valid text keeps its character
// positions.
std::string FileLoad::Utf8ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // One "?" for the whole sequence: its lead byte and the continuation bytes after it.
        out += '?';
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return out;
}

bool FileLoad::LocalFileExists(const std::string& filename) {
    return XMLFunctions::LocalFileExists(filename);
}

// `webError` picks both the setting that allows the record and its kind. `error` is used for web
// failures only; a local reason has to come in `debugText`.
void FileLoad::Fail(const std::string& debugText, const std::string& url, const std::string& error,
                    bool webError) {
    Initialised = enumLoadStatus::Failed;
    ErrMessage = debugText.empty() ? url : url + ": " + debugText;
    wwwtext.clear();
    xmltext.clear();
    engine::Log::Warning("load file error ------{} ----{}", ZRF::X::ReturnDebugFileName(url),
                         debugText);
    const auto& csi = *App::CSI;
    if (webError && csi.SaveErrorLogsFileDownLoad)
        ErrorLog("File Load Manager Error", "Error", App::GameLogKey, url + " ----" + error);
    else if (!webError && csi.SaveErrorLogsFileExists)
        ErrorLog("File Load Manager Error", "No File", App::GameLogKey, url);
}

engine::Routine FileLoad::Load(std::string url) {
    const int timeout = App::CSI->VidDownloadTimeOut;
    const double start = engine::Time::realtimeSinceStartup();
    filename = url;
    wwwtext.clear();
    xmltext.clear();
    const std::string address = engine::EscapeSpaces(url);

    ErrMessage.clear();
    if (!ZRF::X::IsWebSource(address)) {
        // Local: done within this first step.
        std::error_code ec;
        // The error code keeps a missing file from throwing; the size check is then skipped and
        // the empty text below reports the failure.
        const std::uintmax_t size = std::filesystem::file_size(filename, ec);
        if (std::string tooLarge = ec ? std::string() : ContentFileTooLarge(size, "the file");
            !tooLarge.empty()) {
            Fail(tooLarge, url, "", false);
            co_return;
        }
        if (LocalFileExists(filename))
            wwwtext = xmltext = XMLFunctions::ReadTextFile(filename);
        if (wwwtext.empty()) {
            Fail("not exists or empty", url, "", false);
            // Must follow Fail, which sets ErrMessage itself; this puts the more exact reason in
            // its place.
            ErrMessage = url + (LocalFileExists(filename) ? ": the file is empty"
                                                          : ": there is no such file");
        } else
            Initialised = enumLoadStatus::Ready;
        co_return;
    }

    auto request = engine::WebRequest::Get(address);
    request->Start();
    Initialised = enumLoadStatus::Loading;
    co_await engine::NextFrame();
    auto elapsed = [&] { return engine::Time::realtimeSinceStartup() - start; };
    // An empty result means the size is allowed. A negative count is raised to 0 first, as it
    // would turn into a huge number when made unsigned.
    auto tooLarge = [&] {
        return ContentFileTooLarge(
            static_cast<std::uintmax_t>(std::max<std::int64_t>(request->BytesDone(), 0)),
            "the file");
    };
    // The size is tested at each poll, so an oversized reply is aborted while it is still
    // arriving.
    while (!request->IsDone() && elapsed() < timeout) {
        if (std::string refused = tooLarge(); !refused.empty()) {
            request->Abort();
            Fail(refused, url, refused, true);
            co_return;
        }
        co_await engine::Seconds(0.1);
    }

    // A request still running here has run out of time: that is a failure, never an empty
    // success.
    const bool timedOut = !request->IsDone();
    if (timedOut)
        request->Abort();
    const std::string requestError = timedOut ? std::string() : request->Error();
    // Tested once more because the request can finish between two polls, and the loop then ends
    // without having seen the final size.
    if (std::string refused = tooLarge(); !timedOut && requestError.empty() && !refused.empty()) {
        Fail(refused, url, refused, true);
        co_return;
    }
    if (!timedOut && requestError.empty()) {
        wwwtext = request->Text();
        xmltext = Utf8ToAscii(wwwtext);
        content::CountDownload(content::Utf8Length(wwwtext));
        Initialised = enumLoadStatus::Ready;
        co_return;
    }
    std::string detail = requestError;
    if (timedOut)
        detail += fmt::format("  Timeout.{}", timeout);
    Fail(detail, url, timedOut ? "Timeout" : requestError, true);
}
