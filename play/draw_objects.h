#pragma once
// The one mapping between the screen, the video's letterboxed rectangle on it, track-screen
// (HD) pixels and shader fractions. Everything that places or tests something on the video
// converts through here, so the numbers are computed once per screen change and each
// conversion is a few operations on cached values.
//
//   screen  device pixels, origin bottom-left, y up (as taps arrive)
//   HD      pixels of a 1920 x 1080 frame (1080 x 1920 when the screen is not wider than
//           tall), origin at the video's top-left, y down; all level data is in these
//   SHDR    fractions 0..1 of the screen, origin bottom-left (full-screen shader effects)
//
// All state is class-wide and main-thread only. The component, placed in a scene, follows
// "ORIENTCHANGE" on the event bus; a size change without that event or a ScrResChged call
// keeps the old geometry.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/math.h"
#include "play/hd_rect.h"

class DrawObjects : public engine::Behaviour {
  public:
    static inline int sw = engine::ClassWide(sw, 0);
    static inline int sh = engine::ClassWide(sh, 0);
    static inline int vw = engine::ClassWide(vw, 1920);
    static inline int vh = engine::ClassWide(vh, 1080);
    static inline float sr = engine::ClassWide(sr, 0);
    static inline float vr = engine::ClassWide(vr, 0);
    static inline float ratio = engine::ClassWide(ratio, 1);
    static inline float nvw = engine::ClassWide(nvw, 0);
    static inline float nvh = engine::ClassWide(nvh, 0);
    static inline float wo = engine::ClassWide(wo, 0);
    static inline float ho = engine::ClassWide(ho, 0);
    // When not (0, 0), the HD frame size in place of the fixed one (the video-grid game).
    static inline engine::Vec2 OverrideVideoRes = engine::ClassWide(OverrideVideoRes, [] {
        return engine::Vec2{0, 0};
    });
    // Stretches the video over the whole screen: ratio 1, no margins.
    static inline bool VideoFillScreen = engine::ClassWide(VideoFillScreen, false);
    // True when the video fills the screen's width (margins above and below).
    static inline bool HozonFit = engine::ClassWide(HozonFit, true);
    // Stale: the next conversion recomputes.
    static inline bool Init = engine::ClassWide(Init, true);

    // Marks the geometry stale and recomputes at once.
    static void ScrResChged();
    // Recomputes when stale.
    static void SetCalcs();

    static engine::Vec2 ConvertHDtoScreen(engine::Vec2 tmpv);
    static engine::Vec2 ConvertScreentoHD(engine::Vec2 tmpv);
    static engine::Vec2 VidTopLeftScreen();
    static engine::Vec2 VidTopRightScreen();
    static engine::Vec2 VidBottomLeftScreen();
    static engine::Vec2 VidBottomRightScreen();
    static float VidWidthScreen();
    static float VidHeightScreen();
    // Strictly inside the video: a point on its edge is outside.
    static bool ScreenPointInVideo(engine::Vec2 TestPos);
    // Screen length of a horizontal HD distance.
    static float VidDistanceScreen(float Distance);
    // These use the screen size at the call, not the cached one.
    static engine::Vec2 ConvertScreentoSHDR(engine::Vec2 tmpv);
    static float VidMarginWidthSHDR();
    static float VidMarginHeightSHDR();

    // Places the found marker of (trackid, sectionno) on an HD rectangle through the
    // scene's IFoundMarkerPlacer; color is not used.
    static void GUIDrawRect(const HDRect& position, engine::Color color, int trackid, int sectionno,
                            bool BackOnScreen);

    void Start() override;
    void OnDestroy() override;

  private:
    static void Recompute();
    bool listening_ = false;
};
