/*
 * Downloads files for waiting requests through one shared lane, starting some transfers before
 * their request has a slot. FillSlots moves requests into free slots, then HandAhead starts
 * transfers for the oldest ones still waiting. Download picks up such a transfer or starts its
 * own, waits for it, calls one callback and refills the slot. The ahead_ map is keyed by the
 * request object, not its address, so two requests for one address have a transfer each.
 */
#include "data/content/simple_file_downloader.h"

#include <algorithm>

#include "core/app/app.h"
#include "core/records/error_log.h"
#include "data/content/request_queue_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/image_decode.h"

std::shared_ptr<engine::Texture> SimpleFileDownloader::Result::CreateTextureFromReceivedData()
    const {
    if (!_UsedWWW)
        return nullptr;
    std::string error;
    auto texture = engine::DecodeImage(_UsedWWW->Body(), &error);
    if (!texture)
        engine::Log::Warning("SimpleFileDownloader: {} is not a picture: {}", _UsedWWW->Url(),
                             error);
    return texture;
}

std::vector<std::uint8_t> SimpleFileDownloader::Result::CreateBytesFromReceivedData() const {
    // A result without a transfer gives no bytes rather than an error.
    if (!_UsedWWW)
        return {};
    auto body = _UsedWWW->Body();
    return {body.begin(), body.end()};
}

SimpleFileDownloader& SimpleFileDownloader::Instance() {
    if (SimpleFileDownloader* queue = _Instance.get())
        return *queue;
    engine::Object* holder = engine::Object::Create("SimpleFileDownloader");
    SimpleFileDownloader* queue = holder->AddComponent<SimpleFileDownloader>();
    _Instance = queue;
    return *queue;
}

void SimpleFileDownloader::Enqueue(std::shared_ptr<Request> request) {
    if (request)
        _QueuedRequests.push_front(std::move(request));
}

void SimpleFileDownloader::SetMaxConcurrentRequests(int n) {
    maxConcurrentRequests_ = n;
    // Before the first fill there is no lane yet; it is then made with the limit stored above.
    if (lane_)
        lane_->SetLimit(n);
}

void SimpleFileDownloader::Start() {
    StartRoutine(content::RunRequestQueue<Request>(
        _QueuedRequests, _ExecutingRequests, maxConcurrentRequests_,
        App::CSI->SimpleFileDownloader_DEFAULT_MAX_CONCURRENT_REQUESTS, [this] { FillSlots(); }));
}

void SimpleFileDownloader::FillSlots() {
    // Made here and not earlier because the runner replaces a limit of 0 by the default just
    // before its first fill. Download and HandAhead both use the lane, so it has to exist before
    // either runs.
    if (!lane_)
        lane_ = std::make_unique<engine::WebRequestLane>(maxConcurrentRequests_);
    content::StartWaiting<Request>(
        *this, _QueuedRequests, _ExecutingRequests, maxConcurrentRequests_,
        [this](std::shared_ptr<Request> r) { return Download(std::move(r)); });
    HandAhead();
}

void SimpleFileDownloader::HandAhead() {
    // The oldest waiting requests are at the back; those already handed ahead are skipped.
    int room = AheadPerSlot * std::max(1, maxConcurrentRequests_);
    // Room shrinks for entries already handed ahead as well, so this is a window over the oldest
    // requests and not a number of new starts. If AheadPerSlot were 2 and the limit 3, the six
    // oldest would have transfers, however often this runs.
    for (auto it = _QueuedRequests.rbegin(); it != _QueuedRequests.rend() && room > 0;
         ++it, --room) {
        auto [entry, added] = ahead_.try_emplace(*it);
        if (added) {
            entry->second = engine::WebRequest::Get((*it)->url);
            entry->second->Start(*lane_);
        }
    }
}

// The transfer leaves the map with its request, so the map holds only transfers that no Download
// has claimed.
std::shared_ptr<engine::WebRequest> SimpleFileDownloader::TakeTransfer(
    const std::shared_ptr<Request>& request) {
    auto found = ahead_.find(request);
    if (found != ahead_.end()) {
        auto www = std::move(found->second);
        ahead_.erase(found);
        return www;
    }
    auto www = engine::WebRequest::Get(request->url);
    www->Start(*lane_);
    return www;
}

void SimpleFileDownloader::OnDestroy() {
    if (_Instance.get() == this || !_Instance)
        _Instance.reset();
    _QueuedRequests.clear();
    _ExecutingRequests.clear();
    ahead_.clear();  // their transfers end with them
}

engine::Routine SimpleFileDownloader::Download(std::shared_ptr<Request> request) {
    const int timeout = App::CSI->InitIconLoadTimeout;
    auto www = TakeTransfer(request);
    // The clock starts when the request gets its slot, so time a transfer spent running ahead does
    // not count. With a time-out of 10 and a start at 100, it fails at the first look at or after
    // 110.
    const double start = engine::Time::realtimeSinceStartup();
    auto elapsed = [start] { return engine::Time::realtimeSinceStartup() - start; };
    // Looked at every frame; one handed ahead may be done already, and then it ends here and
    // its slot goes to the next at once.
    if (!www->IsDone())
        co_await engine::Until(
            [&www, &elapsed, timeout] { return www->IsDone() || elapsed() >= timeout; });

    // Asked again after the wait, so a transfer that finished by the frame of the time-out still
    // counts as done.
    const bool timedOut = !www->IsDone();
    if (timedOut)
        www->Abort();
    if (timedOut || !www->Error().empty()) {
        const std::string why = timedOut ? "TimeOut" : www->Error();
        engine::Log::Warning("SimpleFileDownloader: {} -- {}", request->url, why);
        ErrorLog("SimpleFileDownloader", "Download", App::GameLogKey, request->url + " -- " + why,
                 App::CSI->SaveIconLoadErrorLog);
        if (request->onError)
            request->onError();
    } else if (request->onDone) {
        // The result shares the transfer, so its body stays readable after the reset below if the
        // callback keeps a copy.
        request->onDone(Result(www));
    }
    www.reset();
    content::RemoveRequest(_ExecutingRequests, request);
    FillSlots();  // the freed slot, at once
    // Counts every request that ends, failed and timed-out ones included.
    ++CompletedRequestCount;
}
