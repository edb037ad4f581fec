/*
 * Takes one Transfer through curl, from setting up its handle to reporting the outcome through
 * Finish. BeginTransfer opens a temporary file beside the target when there is one, and the
 * callbacks then fill in the status, headers, body and byte count as curl delivers them.
 * EndTransfer judges the answer and renames the file into place only if it is complete.
 * AbandonTransfer gives up early and leaves the handle allocated, so FreeTransferHandle has to be
 * called for it later.
 */
#include "engine/net/transfer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/core/files_in_writing.h"
#include "engine/net/address.h"

namespace engine::net {
namespace {

constexpr long kBufferSize = 512 * 1024;
constexpr size_t kFileBufferSize = 1024 * 1024;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// A new status line starts a new answer (after a redirect or a "100 Continue"), so the
// headers kept are always those of the last one.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        t.headers.clear();
        t.reason.clear();
        size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            // "HTTP/1.1 404 Not Found" gives the code 404 and the reason "Not Found"; HTTP/2 sends
            // no reason, which leaves it empty.
            std::string_view rest = line.substr(space + 1);
            int code = 0;
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
            if (ec == std::errc()) {
                t.status.store(code, std::memory_order_relaxed);
                t.reason = std::string(Trim(std::string_view(end, rest.data() + rest.size())));
            }
        }
        return line.size();
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        t.headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return line.size();
}

// An error page goes to memory even for a download to a file: it is never the file.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t.method == Method::Head) {
        return n;
    }
    if (t.file && t.status.load(std::memory_order_relaxed) < 400) {
        if (std::fwrite(data, 1, n, t.file) != n) {
            return 0;  // curl ends the transfer with a write error
        }
    } else {
        t.body.append(data, n);
    }
    // Counted only once the bytes are stored, since CheckAnswer compares this total with the
    // announced size.
    t.bytes.fetch_add(static_cast<std::int64_t>(n), std::memory_order_relaxed);
    return n;
}

// libcurl calls this only with CURLOPT_NOPROGRESS 0. It publishes the announced size as soon
// as the headers are in. (Aborts are the worker's: it takes the handle out of curl, so that
// no one waits for curl to wind the transfer down.)
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    curl_off_t length = -1;
    // curl gives -1 when no length was announced, and the expected size is then left as it was.
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0) {
        t.expected.store(length, std::memory_order_relaxed);
    }
    return 0;
}

// Reports everything as consumed, because a smaller count would make curl fail the transfer.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    // The process id and the counter keep downloads of the same target apart: in process 42 the
    // first one for "a.json" is "a.json.part-42-1". Staying in the target's folder lets the final
    // rename replace the target in one step.
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / fmt::format("{}.part-{}-{}", target.filename().string(),
                                              static_cast<long>(getpid()), ++counter);
}

bool OpenTempFile(Transfer& t) {
    std::error_code ec;
    if (!t.target.parent_path().empty()) {
        std::filesystem::create_directories(t.target.parent_path(), ec);
    }
    t.temp_path = TempPathFor(t.target);
    // Listed before fopen creates the file, and taken off the list in CloseTempFile only after the
    // rename or removal.
    FilesInWriting::Add(t.temp_path);
    t.file = std::fopen(t.temp_path.c_str(), "wb");
    if (!t.file) {
        FilesInWriting::Remove(t.temp_path);
        t.temp_path.clear();
        return false;
    }
    // The buffer has to be set before anything is written to the stream.
    std::setvbuf(t.file, nullptr, _IOFBF, kFileBufferSize);
    return true;
}

// Closes the temporary file; keeps it as the target only when `keep`. Returns false when
// the file could not be finished.
bool CloseTempFile(Transfer& t, bool keep) {
    // A transfer to memory has no file, which counts as success, so EndTransfer can call this for
    // both kinds.
    if (!t.file) {
        return true;
    }
    // fclose writes out the last buffered bytes, so a full disk may show only here; the rename
    // therefore depends on its result.
    bool ok = std::fclose(t.file) == 0;
    t.file = nullptr;
    std::error_code ec;
    if (keep && ok) {
        std::filesystem::rename(t.temp_path, t.target, ec);
        ok = !ec;
    }
    if (!keep || !ok) {
        std::filesystem::remove(t.temp_path, ec);
    }
    FilesInWriting::Remove(t.temp_path);
    t.temp_path.clear();
    return ok;
}

void FreeHandle(Transfer& t) {
    // The handle goes first, because curl uses the header list until the handle is cleaned up. The
    // pointers are cleared, so a second call does nothing.
    if (t.easy) {
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.header_list) {
        curl_slist_free_all(t.header_list);
        t.header_list = nullptr;
    }
}

std::string CurlError(const Transfer& t, CURLcode result) {
    std::string text = curl_easy_strerror(result);
    if (t.error_buffer[0] != '\0') {
        text += fmt::format(": {}", Trim(t.error_buffer));
    }
    return text;
}

// An empty text means success. curl's own error comes first, then the HTTP status, then the
// length, as in "received 500 of 1000 bytes". HEAD skips the length check, since it announces a
// body that is not sent.
std::string CheckAnswer(const Transfer& t, CURLcode result) {
    if (result != CURLE_OK) {
        return CurlError(t, result);
    }
    int status = t.status.load(std::memory_order_relaxed);
    if (status >= 400) {
        return t.reason.empty() ? fmt::format("HTTP {}", status)
                                : fmt::format("HTTP {} {}", status, t.reason);
    }
    std::int64_t expected = t.expected.load(std::memory_order_relaxed);
    std::int64_t bytes = t.bytes.load(std::memory_order_relaxed);
    if (t.method != Method::Head && expected >= 0 && bytes < expected) {
        return fmt::format("received {} of {} bytes", bytes, expected);
    }
    return {};
}

}  // namespace

// When this returns false, Finish has already been called with the reason and there is no handle
// to run.
bool BeginTransfer(Transfer& t) {
    if (t.address.empty()) {
        t.Finish("empty address");
        return false;
    }
    CurlAddress address = ToCurlAddress(t.address);
    t.local = address.local;
    if (!t.target.empty() && !OpenTempFile(t)) {
        t.writeFailed = true;
        t.Finish(fmt::format("cannot write a file beside {}", t.target.string()));
        return false;
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
        CloseTempFile(t, false);
        t.Finish("cannot start a transfer");
        return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, address.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may lead to another web address but not to a file on this machine.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error_buffer);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
    // curl keeps this address here and in the callback data, so the Transfer must not move while
    // the handle lives.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (t.timeout_seconds > 0) {
        // 0.0004 seconds would be cut to 0 ms, which curl takes as no limit, so the shortest
        // timeout is 1 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                         std::max(1L, static_cast<long>(t.timeout_seconds * 1000.0)));
    }
    if (t.method == Method::Head) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (t.method == Method::Post) {
        // The explicit size lets a body contain zero bytes. curl does not copy the body, so
        // post_body must stay unchanged until the transfer is over.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t.post_body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.post_body.data());
    }
    // An empty "Expect:" stops curl from waiting for "100 Continue" before a larger body.
    t.header_list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : t.request_headers) {
        // curl sends a header with no value when the line is "Name;", whereas "Name:" would remove
        // that header.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.header_list = curl_slist_append(t.header_list, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.header_list);
    return true;
}

void EndTransfer(Transfer& t, CURLcode result) {
    // Asked again here because a short transfer can end before OnProgress has seen the length, and
    // CheckAnswer needs it.
    curl_off_t length = -1;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0) {
        t.expected.store(length, std::memory_order_relaxed);
    }
    if (t.local && result == CURLE_OK) {
        t.status.store(200, std::memory_order_relaxed);
    }
    std::string error = CheckAnswer(t, result);
    // A failed close or rename becomes the error only if there was none before, so it does not
    // hide the reason the transfer failed.
    if (!CloseTempFile(t, error.empty()) && error.empty()) {
        t.writeFailed = true;
        error = fmt::format("cannot write {}", t.target.string());
    }
    FreeHandle(t);
    t.Finish(std::move(error));
}

void AbandonTransfer(Transfer& t, std::string error_text) {
    if (t.easy) {
        // Whatever curl still calls while the handle is taken down must not touch the results.
        curl_easy_setopt(t.easy, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Discard);
    }
    // Closed only after the callbacks are swapped, since OnBody would otherwise write to a closed
    // file. For a transfer that never began, there is nothing to close and only Finish has an
    // effect.
    CloseTempFile(t, false);
    t.Finish(std::move(error_text));
}

// Completes what AbandonTransfer began, once curl no longer uses the handle.
void FreeTransferHandle(Transfer& t) {
    FreeHandle(t);
}

}  // namespace engine::net
