/*
 * Runs the game's window on SDL: it opens the window, renderer and sound, paces frames, passes
 * events on, draws and presents. Open builds an Impl holding what lives with the window, and Close
 * takes it down again; a null Impl means closed, and the frame methods then do nothing or return a
 * neutral value. While open, BeginFrame sets the pace and yields the time step, PollEvents feeds
 * the event translator, and Render draws, reads pixels back and presents. The fixed step option
 * switches off vsync and changes how video frames are delivered.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/draw_list_renderer.h"
#include "engine/backend/sdl/event_translator.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/mixer_output.h"
#include "engine/backend/sdl/screen_effect_drawer.h"
#include "engine/backend/sdl/url_opener.h"
#include "engine/backend/sdl/video_driver.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/orientation.h"
#include "engine/core/paths.h"
#include "engine/gfx/screen_read.h"
#include "engine/ui/draw_list.h"
#include "engine/video/video_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace engine {

// State that exists only between Open and Close. Open fills it step by step, so after a failure
// some members may still be null.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool realVsync = false;  // the renderer's present waits for the display
    // The setting last asked of the renderer, 0 or 1; -1 until a renderer exists.
    int appliedVsync = -1;
    int refreshHz = 60;
    // Remembers that the audio subsystem was started, so that Close stops it even when no mixer
    // could be made.
    bool audioInit = false;
    std::unique_ptr<sdl::DrawListRenderer> drawer;
    std::unique_ptr<sdl::ScreenEffectDrawer> effects;
    std::shared_ptr<sdl::MixerOutput> mixer;
    sdl::EventTranslator events;
    sdl::FramePacer pacer;
    std::unique_ptr<sdl::UrlOpener> urls;
};

SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::isOpen() const {
    return impl_ != nullptr;
}

SDL_Window* SdlBackend::window() const {
    return impl_ ? impl_->window : nullptr;
}

// Needs the Impl, so Open asks for the driver only after creating it.
std::string SdlBackend::VideoDriver() const {
    const char* d = impl_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

// The size held by the event translator, which Open first sets from the renderer's output.
int SdlBackend::width() const {
    return impl_ ? impl_->events.width() : 0;
}
int SdlBackend::height() const {
    return impl_ ? impl_->events.height() : 0;
}

bool SdlBackend::Open() {
    if (impl_)
        return true;
    // SDL chooses its video driver during SDL_Init, so hints about it have to be in place before
    // that call.
    sdl::PrepareVideoHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("cannot open a window: {} (no display? run with --headless)", SDL_GetError());
        SDL_Quit();
        return false;
    }
    // Created before anything that can fail below: Close returns at once without an Impl and would
    // then skip SDL_Quit.
    impl_ = std::make_unique<Impl>();
    // The error is logged before Close, because the calls made there could replace SDL's message.
    // Close copes with a half-built Impl by checking the window, renderer and mixer first.
    auto fail = [&](const char* what) {
        Log::Error("cannot open a window: {}: {}", what, SDL_GetError());
        Close();
        return false;
    };
    sdl::PrepareRenderHints();
    const std::string driver = VideoDriver();

    // The window: the asked size, else the screen's, shrunk to fit the display if need be.
    int w = options_.width > 0 ? options_.width : Screen::width();
    int h = options_.height > 0 ? options_.height : Screen::height();
    w = std::max(w, 1);
    h = std::max(h, 1);
    SDL_Rect usable{};
    if (!options_.fullscreen && !sdl::IsOffscreenDriver(driver) &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (w > usable.w || h > usable.h)) {
        // The tighter side decides and 5% is left free. A 1090x2100 window on a usable 1920x1050
        // gets 0.5 * 0.95 = 0.475 and becomes 517x997, so the proportions hold to within a pixel.
        const double fit =
            std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h) * 0.95;
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
        Log::Info("window made {}x{} to fit the display", w, h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options_.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl_->window)
        return fail("no window");

    // Queue the drawing calls and run them together at present (SDL turns batching off when
    // a render driver is named, and the software renderer pays for every flush).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A fixed step must not wait for the display, so it overrides the vsync setting.
    const bool wantVsync = RenderSettings::vSyncCount() > 0 && options_.fixedStepMicros <= 0;
    impl_->renderer =
        SDL_CreateRenderer(impl_->window, -1, wantVsync ? SDL_RENDERER_PRESENTVSYNC : Uint32{0});
    // Second try with the software renderer, asked for without vsync; only if that fails too does
    // Open give up.
    if (!impl_->renderer)
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer)
        return fail("no renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl_->renderer, &info);
    const std::string rendererName = info.name ? info.name : "";
    // The flag alone is not trusted: on an offscreen driver or the software renderer the pacer
    // does the waiting instead.
    impl_->realVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                       !sdl::IsOffscreenDriver(driver) && rendererName != "software";
    // Records what was asked for, not what was granted, so BeginFrame calls SDL again only when
    // the setting changes.
    impl_->appliedVsync = wantVsync ? 1 : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 && mode.refresh_rate > 0)
        impl_->refreshHz = mode.refresh_rate;

    auto& device = Device::mutableInfo();
    device.graphicsDeviceName = rendererName;
    device.graphicsDeviceType = "SDL " + driver;
    // A reported size of 0 leaves the earlier value in place; otherwise the smaller side counts,
    // so that a square texture of that size fits.
    if (info.max_texture_width > 0)
        device.maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);

    // The real output size is used from here on, since full screen or the window manager can give
    // a size other than the one asked for.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh);
    impl_->events.SetSize(ow, oh);
    Orientation::Resize(ow, oh);

    impl_->drawer = std::make_unique<sdl::DrawListRenderer>(impl_->renderer, Paths::ContentDir());
    impl_->effects = std::make_unique<sdl::ScreenEffectDrawer>(impl_->renderer);
    std::string error;
    // Missing fonts do not stop the window from opening; only texts are lost.
    if (!impl_->drawer->Open(&error))
        Log::Warning("texts will not show: {}", error);

    // Sound is optional: a failure at either step is logged and Open still succeeds.
    if (options_.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("no sound: {}", SDL_GetError());
        } else {
            impl_->audioInit = true;
            impl_->mixer = sdl::MixerOutput::Create(&error);
            if (impl_->mixer)
                audio::SetOutput(impl_->mixer);
            else
                Log::Warning("no sound: {}", error);
        }
    }

    impl_->pacer.SetFixedStep(options_.fixedStepMicros);
    impl_->urls = std::make_unique<sdl::UrlOpener>(options_.urlOpener);
    // The window shows decoded video; its frames are never held back waiting for the decoder.
    VideoPlayer::SetDefaultDecodeFrames(true);
    // A fixed step (screenshots, tests) wants the exact frame; real time wants the frame rate.
    VideoPlayer::SetDefaultWaitForFrames(options_.fixedStepMicros > 0);
    // In real time the renderer converts the decoder's YUV frames as it draws them; a fixed
    // step (screenshots, tests) keeps the RGBA frames they read.
    VideoPlayer::SetDefaultYuvFrames(options_.fixedStepMicros <= 0);
    SDL_StartTextInput();
    Log::Info("window {}x{} on {} ({} renderer{})", ow, oh, driver, rendererName,
              impl_->realVsync ? ", vsync" : "");
    return true;
}

// Tears down in reverse dependency order, and a second call returns at once. The effect drawer and
// the draw list renderer go before the renderer, because destroying an SDL renderer also frees its
// textures and theirs must not be destroyed afterwards. SDL_Quit comes last, once the remaining
// Impl members are gone.
void SdlBackend::Close() {
    if (!impl_)
        return;
    VideoPlayer::SetDefaultYuvFrames(false);
    SDL_StopTextInput();
    if (impl_->mixer) {
        // The audio system is told to drop the output before this reference to the mixer is
        // released.
        audio::SetOutput(nullptr);
        impl_->mixer.reset();
    }
    if (impl_->audioInit)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->effects.reset();
    impl_->drawer.reset();
    if (impl_->renderer)
        SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    impl_.reset();
    SDL_Quit();
}

// Returns the time step for the frame. While closed that is the fixed step, or 0 without one.
std::int64_t SdlBackend::BeginFrame() {
    if (!impl_)
        return options_.fixedStepMicros > 0 ? options_.fixedStepMicros : 0;
    auto& i = *impl_;
    const int vsync = options_.fixedStepMicros > 0 ? 0 : RenderSettings::vSyncCount();
    // SDL is given only on or off, so a change from a count of 1 to 2 does not touch the renderer;
    // the pacer's interval below handles the difference.
    if ((vsync > 0 ? 1 : 0) != i.appliedVsync) {
        i.appliedVsync = vsync > 0 ? 1 : 0;
        SDL_RenderSetVSync(i.renderer, i.appliedVsync);
    }
    // A present that waits for the display paces the frames itself.
    const bool presentWaits = i.realVsync && vsync == 1;
    i.pacer.SetInterval(
        presentWaits ? 0
                     : sdl::FrameInterval(i.refreshHz, vsync, RenderSettings::targetFrameRate()));
    const std::int64_t step = i.pacer.BeginFrame();
    if (i.mixer)
        i.mixer->Update();
    i.urls->Reap();
    return step;
}

bool SdlBackend::PollEvents() {
    if (!impl_)
        return false;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        quit = impl_->events.Handle(e) || quit;
    ApplySleepTimeout();
    return quit;
}

// SDL has one switch for the screen saver, not a time-out: "never sleep" (-1) turns it off,
// the system's setting (-2) and a number of seconds turn it back on.
void SdlBackend::ApplySleepTimeout() {
    // SDL is called only when the value changes. The starting value -3 differs from both special
    // settings, so the first poll applies either of them.
    const int wanted = Screen::sleepTimeout();
    if (wanted == appliedSleepTimeout_)
        return;
    appliedSleepTimeout_ = wanted;
    if (wanted == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlBackend::ScreenSaverEnabled() const {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

namespace {

// The rectangles asked for, read before the frame is shown (SDL's rule); screen reads count
// from the bottom, SDL's rows from the top.
void ReadRects(SDL_Renderer* renderer, int screenHeight) {
    for (const auto& read : ScreenReads::Take()) {
        auto picture = Texture::Create(read->width, read->height);
        const SDL_Rect rect{read->x, screenHeight - read->y - read->height, read->width,
                            read->height};
        auto& px = picture->MutablePixels();
        if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, px.data(),
                                 static_cast<int>(picture->stride())) == 0)
            read->picture = picture;
        else
            read->error = std::string("cannot read the screen: ") + SDL_GetError();
        // Set on success and on failure alike, after the picture or the error is in place, so a
        // finished read has one of the two.
        read->done = true;
    }
}

}  // namespace

// The order is fixed: draw, read back, present, then end the drawer's frame. After the present SDL
// no longer guarantees the back buffer's content, so both kinds of read come before it.
void SdlBackend::Render() {
    if (!impl_)
        return;
    const auto start = std::chrono::steady_clock::now();
    auto& i = *impl_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(i.renderer, &w, &h);
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Alpha is always opaque,
    // whatever the option's colour holds.
    const SDL_Color clear{
        static_cast<Uint8>(std::clamp(options_.clearColor.r, 0.0f, 1.0f) * 255.0f + 0.5f),
        static_cast<Uint8>(std::clamp(options_.clearColor.g, 0.0f, 1.0f) * 255.0f + 0.5f),
        static_cast<Uint8>(std::clamp(options_.clearColor.b, 0.0f, 1.0f) * 255.0f + 0.5f), 255};
    // Held in a local because the drawer gets a pointer into it for the length of the call.
    const std::optional<ImageEffect> effect = ScreenEffect::Drawn();
    i.effects->Draw(*i.drawer, ui::CollectDrawList(), effect ? &*effect : nullptr, w, h, clear);
    if (captureNext_) {
        // Cleared before the read, so a failed capture is logged once and not retried; the
        // previous capture then stays.
        captureNext_ = false;
        auto shot = Texture::Create(w, h);
        auto& px = shot->MutablePixels();
        if (SDL_RenderReadPixels(i.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                                 static_cast<int>(shot->stride())) == 0)
            capture_ = shot;
        else
            Log::Warning("cannot read the frame: {}", SDL_GetError());
    }
    ReadRects(i.renderer, h);
    SDL_RenderPresent(i.renderer);
    i.drawer->EndFrame();
    // Includes the present, so with vsync the wait for the display is part of the figure.
    renderMicros_ = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
}

// Also works while closed, through a temporary opener built from the same option.
void SdlBackend::OpenUrl(std::string_view url) {
    if (impl_)
        impl_->urls->Open(url);
    else
        sdl::UrlOpener(options_.urlOpener).Open(url);
}

std::string SdlBackend::ClipboardText() {
    if (!impl_)
        return Backend::ClipboardText();
    char* text = SDL_GetClipboardText();
    // SDL hands over an allocated buffer, so the text is copied first and the buffer released with
    // SDL_free.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlBackend::SetClipboardText(std::string_view text) {
    if (!impl_) {
        Backend::SetClipboardText(text);
        return;
    }
    // A view need not end in a zero byte, which the C call requires, hence the copy into a string.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        Log::Warning("cannot set the clipboard: {}", SDL_GetError());
}

}  // namespace engine
