/*
 * Runs the program one frame at a time and carries the request to end it. Step fixes the order of
 * a frame: time, main-thread work, scene changes, events, updates, routines, late updates,
 * drawing, then destruction. Application keeps its state in a static apart from the engine, so a
 * quit asked for in mid-frame is only noted there, and Step acts on it once the frame's work is
 * done.
 */
#include "engine/core/engine.h"
#include "engine/core/class_state.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

Engine* current = nullptr;

struct AppState {
    bool quitRequested = false, quitting = false;
    int exitCode = 0;
    std::vector<std::pair<EventToken, std::function<bool()>>> wantsToQuit;
    EventToken next = 0;
    std::vector<std::string> urls;
};

AppState& A() {
    static AppState a;
    return a;
}

}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (current)
        Log::Warning("a second engine replaces the first");
    current = this;
}

Engine::~Engine() {
    // The world is reset while the backend is still open and current is not yet cleared, so code
    // it runs can still reach both.
    World::Get().Reset();
    MainThread::Drain();
    backend_->Close();
    // Every class-wide field back to its first value: the next engine starts as a new
    // program does.
    ClassState::ResetAll();
    // An engine already replaced by a second one must not clear the second's pointer.
    if (current == this)
        current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

bool Engine::Step() {
    if (quit_)
        return false;
    auto& w = World::Get();
    Time::Advance(backend_->BeginFrame());
    MainThread::Drain();
    w.ApplySceneOperations();
    if (backend_->PollEvents())
        Application::Quit();
    Input::BeginFrame();
    w.RunStarts();
    w.RunUpdates();
    w.routines.Tick(false);
    systems_.Raise();
    w.RunLateUpdates();
    backend_->Render();
    w.routines.Tick(true);
    w.routines.Sweep();
    w.ProcessDestroyQueue();
    auto& a = A();
    if (a.quitRequested && !a.quitting) {
        // Set before the broadcast, so a Quit called from a quit hook returns at once and asks no
        // listener again.
        a.quitting = true;
        w.BroadcastQuit();
    }
    if (a.quitting)
        quit_ = true;
    return !quit_;
}

// A negative maxFrames means no limit, and the frame on which the quit happens is counted.
std::int64_t Engine::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        bool more = Step();
        ++frames;
        if (!more)
            break;
    }
    return frames;
}

void Application::Quit(int exitCode) {
    auto& a = A();
    if (a.quitting)
        return;
    // A copy, since a listener may add or remove listeners while it is being asked.
    auto listeners = a.wantsToQuit;
    // The first listener to return false ends the request, leaving the exit code unchanged; empty
    // functions are passed over.
    for (auto& [token, fn] : listeners)
        if (fn && !fn()) {
            Log::Info("quit request refused");
            return;
        }
    a.quitRequested = true;
    a.exitCode = exitCode;
}

// Asks no listener, so it cannot be refused; the current frame still runs to its end.
void Application::ForceQuit(int exitCode) {
    auto& a = A();
    a.quitRequested = true;
    a.exitCode = exitCode;
}

bool Application::isQuitting() {
    return A().quitRequested || A().quitting;
}
int Application::exitCode() {
    return A().exitCode;
}

EventToken Application::AddWantsToQuit(std::function<bool()> listener) {
    auto& a = A();
    a.wantsToQuit.emplace_back(++a.next, std::move(listener));
    return a.next;
}

void Application::RemoveWantsToQuit(EventToken token) {
    std::erase_if(A().wantsToQuit, [token](auto& p) { return p.first == token; });
}

void Application::SetPaused(bool paused) {
    World::Get().BroadcastPause(paused);
}
void Application::SetFocused(bool focused) {
    World::Get().BroadcastFocus(focused);
}

void Application::OpenURL(const std::string& url) {
    A().urls.push_back(url);
    Log::Info("open url: {}", url);
    if (current)
        current->backend().OpenUrl(url);
}

const std::vector<std::string>& Application::openedUrls() {
    return A().urls;
}

std::string Application::ClipboardText() {
    return current ? current->backend().ClipboardText() : std::string();
}

void Application::SetClipboardText(const std::string& text) {
    if (current)
        current->backend().SetClipboardText(text);
}

void Application::Reset() {
    A() = AppState{};
}

namespace {
const bool registered = ClassState::Register(&Application::Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine
