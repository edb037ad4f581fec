/*
 * Fits the video frame into the screen and converts points and lengths between the two. A screen
 * change sets Init and recomputes the scale and margins; both point conversions call SetCalcs
 * first, so a set Init is also dealt with there. The corners, sizes and margins are built on the
 * HD-to-screen conversion, except that fill mode takes three corners straight from the screen
 * size.
 */
#include "play/draw_objects.h"

#include "core/app/event_manager.h"
#include "core/zrf/zrf_numbers.h"
#include "engine/core/device.h"
#include "play/found_marker_placer.h"
#include "play/kept_lookup.h"

#include <algorithm>

namespace {

float Trunc(float v) {
    return static_cast<float>(ZRF::X::TruncTowardZero(v));
}

// A screen that reports no pixels (a window being created) counts as one pixel, so the
// ratios stay finite.
int AtLeastOne(int v) {
    return std::max(v, 1);
}

float CurrentWidth() {
    return static_cast<float>(AtLeastOne(engine::Screen::width()));
}

float CurrentHeight() {
    return static_cast<float>(AtLeastOne(engine::Screen::height()));
}

// Start and OnDestroy must build the same key, or the listener would not be found for removal; the
// owner pointer keeps two components apart.
EventManager::ListenerKey OrientKey(const DrawObjects* owner) {
    return {owner, "DrawObjects::ScrResChged"};
}

}  // namespace

void DrawObjects::ScrResChged() {
    Init = true;
    SetCalcs();
}

void DrawObjects::SetCalcs() {
    if (Init)
        Recompute();
}

void DrawObjects::Recompute() {
    sw = AtLeastOne(engine::Screen::width());
    sh = AtLeastOne(engine::Screen::height());
    if (OverrideVideoRes == engine::Vec2{0, 0}) {
        vw = sw > sh ? 1920 : 1080;
        vh = sw > sh ? 1080 : 1920;
    } else {
        // Truncated to whole pixels and held at one or more, so an override such as (640, 0)
        // cannot cause a division by zero.
        vw = AtLeastOne(ZRF::X::TruncTowardZeroInt(OverrideVideoRes.x));
        vh = AtLeastOne(ZRF::X::TruncTowardZeroInt(OverrideVideoRes.y));
    }
    sr = static_cast<float>(sw) / static_cast<float>(sh);
    vr = static_cast<float>(vw) / static_cast<float>(vh);
    if (VideoFillScreen) {
        ratio = 1;
        wo = ho = 0;
    } else if (sr < vr) {
        ratio = static_cast<float>(sw) / static_cast<float>(vw);
        nvw = static_cast<float>(vw) * ratio;
        nvh = static_cast<float>(vh) * ratio;
        wo = 0;
        ho = (static_cast<float>(sh) - nvh) * 0.5f;
        HozonFit = true;
    } else {
        ratio = static_cast<float>(sh) / static_cast<float>(vh);
        nvw = static_cast<float>(vw) * ratio;
        nvh = static_cast<float>(vh) * ratio;
        wo = (static_cast<float>(sw) - nvw) * 0.5f;
        ho = 0;
        HozonFit = false;
    }
    Init = false;
}

engine::Vec2 DrawObjects::ConvertHDtoScreen(engine::Vec2 tmpv) {
    SetCalcs();
    // Turns y over, since HD counts down and the screen up. On a 2400 x 1080 screen the ratio is 1
    // and wo is 240, so HD (100, 50) becomes (340, 1030).
    return {Trunc(wo + ratio * tmpv.x), static_cast<float>(sh) - Trunc(ho + ratio * tmpv.y)};
}

engine::Vec2 DrawObjects::ConvertScreentoHD(engine::Vec2 tmpv) {
    SetCalcs();
    // The result is not clamped: on that 2400-wide screen a tap at x = 40, in the left margin,
    // gives HD x = -200.
    return {Trunc((tmpv.x - wo) / ratio), static_cast<float>(vh) - Trunc((tmpv.y - ho) / ratio)};
}

engine::Vec2 DrawObjects::VidTopLeftScreen() {
    return ConvertHDtoScreen({0, 0});
}

engine::Vec2 DrawObjects::VidTopRightScreen() {
    // With ratio 1 a converted corner would land at the frame's width, not the screen's, so the
    // screen's own corner is returned.
    if (VideoFillScreen)
        return {static_cast<float>(sw), static_cast<float>(sh)};
    return ConvertHDtoScreen({static_cast<float>(vw), 0});
}

engine::Vec2 DrawObjects::VidBottomLeftScreen() {
    if (VideoFillScreen)
        return {0, 0};
    return ConvertHDtoScreen({0, static_cast<float>(vh)});
}

engine::Vec2 DrawObjects::VidBottomRightScreen() {
    if (VideoFillScreen)
        return {static_cast<float>(sw), 0};
    return ConvertHDtoScreen({static_cast<float>(vw), static_cast<float>(vh)});
}

float DrawObjects::VidWidthScreen() {
    return VidBottomRightScreen().x - VidTopLeftScreen().x;
}

float DrawObjects::VidHeightScreen() {
    return VidTopLeftScreen().y - VidBottomRightScreen().y;
}

bool DrawObjects::ScreenPointInVideo(engine::Vec2 TestPos) {
    const engine::Vec2 tl = VidTopLeftScreen();
    const engine::Vec2 br = VidBottomRightScreen();
    return tl.x < TestPos.x && TestPos.x < br.x && br.y < TestPos.y && TestPos.y < tl.y;
}

float DrawObjects::VidDistanceScreen(float Distance) {
    // The margin cancels out between the two points, and a negative distance still gives a
    // positive length.
    return (ConvertHDtoScreen({0, 0}) - ConvertHDtoScreen({Distance, 0})).Length();
}

engine::Vec2 DrawObjects::ConvertScreentoSHDR(engine::Vec2 tmpv) {
    return {tmpv.x / CurrentWidth(), tmpv.y / CurrentHeight()};
}

float DrawObjects::VidMarginWidthSHDR() {
    return VidTopLeftScreen().x / CurrentWidth();
}

float DrawObjects::VidMarginHeightSHDR() {
    return VidBottomRightScreen().y / CurrentHeight();
}

void DrawObjects::GUIDrawRect(const HDRect& position, engine::Color /*color*/, int trackid,
                              int sectionno, bool BackOnScreen) {
    static engine::Ref<IFoundMarkerPlacer> kept = engine::ClassWide(kept);
    if (auto* placer = FindKept(kept))
        placer->SetHDRect(trackid, sectionno, position, BackOnScreen);
}

void DrawObjects::Start() {
    listening_ = EventManager::StartListening(EventManager::ORIENTCHANGE, OrientKey(this),
                                              [] { DrawObjects::ScrResChged(); });
    ScrResChged();
}

void DrawObjects::OnDestroy() {
    if (listening_)
        EventManager::StopListening(EventManager::ORIENTCHANGE, OrientKey(this));
    listening_ = false;
}
