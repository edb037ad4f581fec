/*
 * Turns calls on a request into work on one net::Transfer, which the request and the network
 * worker both hold. The factories fill the transfer in while it is idle, Start() counts it and
 * hands it to the worker, and from then on the setters leave it alone. Polling reads atomics,
 * while error, body and headers are given out only after `done` is seen, since the worker writes
 * them without a lock. Destroying a request aborts it, which may wait for the worker's answer.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/net/transfer.h"
#include "engine/net/worker.h"

namespace engine {
namespace {

// Error() and Text() return this by reference before the end; a local string would dangle.
const std::string kEmpty;

std::shared_ptr<net::Transfer> NewTransfer(net::Method method, std::string url) {
    auto transfer = std::make_shared<net::Transfer>();
    transfer->method = method;
    transfer->address = std::move(url);
    return transfer;
}

}  // namespace

WebRequest::WebRequest(std::shared_ptr<net::Transfer> transfer) : transfer_(std::move(transfer)) {}

std::shared_ptr<WebRequest> WebRequest::Make(std::shared_ptr<net::Transfer> transfer) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(transfer)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Make(NewTransfer(net::Method::Get, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(std::string url, std::filesystem::path path) {
    auto transfer = NewTransfer(net::Method::Get, std::move(url));
    transfer->target = std::move(path);
    if (transfer->target.empty()) {
        // The request is done before it starts: Start() sees `done` and does not submit it, and
        // Error() gives the reason.
        transfer->Finish("no file to download into");
    }
    return Make(std::move(transfer));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return Make(NewTransfer(net::Method::Head, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             HttpHeaders headers) {
    auto transfer = NewTransfer(net::Method::Post, std::move(url));
    transfer->post_body = std::move(body);
    transfer->request_headers = std::move(headers);
    return Make(std::move(transfer));
}

WebRequest::~WebRequest() {
    Abort();
}

void WebRequest::SetTimeout(double seconds) {
    if (transfer_->started.load(std::memory_order_relaxed)) {
        Log::Warning("WebRequest::SetTimeout after Start ignored");
        return;
    }
    // A negative value becomes 0, so -5 means no time-out.
    transfer_->timeout_seconds = std::max(0.0, seconds);
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (transfer_->started.load(std::memory_order_relaxed)) {
        Log::Warning("WebRequest::SetHeader after Start ignored");
        return;
    }
    auto& headers = transfer_->request_headers;
    // Names match in any letter case, so setting "accept" replaces an earlier "Accept" instead of
    // sending both.
    auto same = [&](const auto& header) {
        return std::equal(
            header.first.begin(), header.first.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    headers.erase(std::remove_if(headers.begin(), headers.end(), same), headers.end());
    // `same` reads `name` by reference, so the name may be moved from only after the erase.
    headers.emplace_back(std::move(name), std::move(value));
}

WebRequestLane::WebRequestLane(int limit) : lane_(std::make_shared<net::Lane>()) {
    SetLimit(limit);
}

WebRequestLane::~WebRequestLane() = default;

void WebRequestLane::SetLimit(int limit) {
    // A lane with no places would never start anything, hence the floor of 1. The limit is stored
    // before the wake, so that the worker finds it when it looks.
    lane_->limit.store(std::max(1, limit));
    if (worker_) {
        worker_->Wake();
    }
}

int WebRequestLane::limit() const {
    return lane_->limit.load();
}

void WebRequest::Start() {
    if (transfer_->started.exchange(true) || transfer_->done.load(std::memory_order_acquire)) {
        return;
    }
    worker_ = net::Worker::Shared();
    // Counted before submitting: the worker may finish the transfer at once, and a count taken
    // after its Finish() would stay up until the transfer is destroyed.
    transfer_->Count();
    worker_->Submit(transfer_);
}

void WebRequest::Start(WebRequestLane& lane) {
    // The worker reads `lane` without a lock, so it must not change once the transfer has been
    // handed over.
    if (transfer_->started.load(std::memory_order_relaxed)) {
        return;
    }
    if (!lane.worker_) {
        lane.worker_ = net::Worker::Shared();
    }
    transfer_->lane = lane.lane_;
    Start();
}

void WebRequest::Abort() {
    if (transfer_->done.load(std::memory_order_acquire)) {
        return;
    }
    if (!worker_) {
        // Never started: nothing runs, so it simply ends here.
        transfer_->started.store(true);
        transfer_->Finish("aborted");
        return;
    }
    worker_->Cancel(transfer_);
}

bool WebRequest::IsDone() const {
    return transfer_->done.load(std::memory_order_acquire);
}

// Success is tested first, because a finished transfer may have had no known size, or a size of 0.
// Otherwise 50 of 200 bytes gives 0.25, and more bytes than announced stay at 1.
float WebRequest::Progress() const {
    if (Succeeded()) {
        return 1.0f;
    }
    std::int64_t expected = ExpectedSize();
    if (expected <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(BytesDone()) / static_cast<float>(expected), 0.0f, 1.0f);
}

std::int64_t WebRequest::BytesDone() const {
    return transfer_->bytes.load(std::memory_order_relaxed);
}

std::int64_t WebRequest::ExpectedSize() const {
    return transfer_->expected.load(std::memory_order_relaxed);
}

int WebRequest::StatusCode() const {
    return transfer_->status.load(std::memory_order_relaxed);
}

// The reference points into the transfer, so it must not be used after the request is gone.
const std::string& WebRequest::Error() const {
    return IsDone() ? transfer_->error : kEmpty;
}

bool WebRequest::WriteFailed() const {
    return IsDone() && transfer_->writeFailed;
}

std::span<const std::uint8_t> WebRequest::Body() const {
    const std::string& text = Text();
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string& WebRequest::Text() const {
    return IsDone() ? transfer_->body : kEmpty;
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    if (!IsDone()) {
        return std::nullopt;
    }
    // The stored names are in lower case, so "Content-Type" has to be looked up as "content-type".
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = transfer_->headers.find(key);
    if (found == transfer_->headers.end()) {
        return std::nullopt;
    }
    return found->second;
}

const std::string& WebRequest::Url() const {
    return transfer_->address;
}

}  // namespace engine
