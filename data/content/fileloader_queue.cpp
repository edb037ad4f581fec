/*
 * Reads whole files for waiting requests, a limited number at a time, and hands each outcome to
 * the request's callbacks. Enqueue only stores a request; the routine begun in Start notices it
 * and calls FillSlots, which moves it to the executing list and runs Load. Load ends by freeing
 * its slot and calling FillSlots again, so one finished read leads to the next.
 */
#include "data/content/fileloader_queue.h"

#include "core/app/app.h"
#include "data/content/async_file_functions.h"
#include "data/content/request_queue_runner.h"
#include "engine/core/log.h"
#include "engine/gfx/image_decode.h"

std::shared_ptr<engine::Texture> FileloaderQueue::Result::CreateTextureFromReceivedData() const {
    std::string error;
    auto texture = engine::DecodeImage(bytes, &error);
    if (!texture)
        engine::Log::Warning("FileloaderQueue: the file is not a picture: {}", error);
    return texture;
}

FileloaderQueue& FileloaderQueue::Instance() {
    if (FileloaderQueue* queue = _Instance.get())
        return *queue;
    engine::Object* holder = engine::Object::Create("FileloaderQueue");
    FileloaderQueue* queue = holder->AddComponent<FileloaderQueue>();
    _Instance = queue;
    return *queue;
}

// New requests go in at the front and StartWaiting takes from the back, which makes the list first
// in, first out.
void FileloaderQueue::Enqueue(std::shared_ptr<Request> request) {
    if (request)
        _QueuedRequests.push_front(std::move(request));
}

void FileloaderQueue::Start() {
    StartRoutine(content::RunRequestQueue<Request>(
        _QueuedRequests, _ExecutingRequests, maxConcurrentRequests_,
        App::CSI->FileloaderQueue_DEFAULT_MAX_CONCURRENT_REQUESTS, [this] { FillSlots(); }));
}

void FileloaderQueue::FillSlots() {
    content::StartWaiting<Request>(
        *this, _QueuedRequests, _ExecutingRequests, maxConcurrentRequests_,
        [this](std::shared_ptr<Request> r) { return Load(std::move(r)); });
}

void FileloaderQueue::OnDestroy() {
    // A queue that is not the current instance must leave the reference to the other one alone.
    if (_Instance.get() == this || !_Instance)
        _Instance.reset();
    _QueuedRequests.clear();
    _ExecutingRequests.clear();
}

engine::Routine FileloaderQueue::Load(std::shared_ptr<Request> request) {
    // The loader is held here, so it outlives its read even when the queue goes first.
    auto loader = std::make_shared<AsyncFileFunctions::AsyncFileLoad>();
    co_await loader->GetFileAsync(request->url);
    // An empty result is the only sign of failure, so a file of zero bytes ends in onError too.
    if (!loader->Result.empty()) {
        if (request->onDone)
            request->onDone(Result(std::move(loader->Result)));
    } else if (request->onError) {
        request->onError();
    }
    // The request must leave the list before FillSlots counts it, or the slot would still look
    // taken.
    content::RemoveRequest(_ExecutingRequests, request);
    FillSlots();  // the freed slot, at once
}
