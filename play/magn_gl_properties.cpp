/*
 * Works out where a magnifier starts, how far its twin lies from it and how long it has been in
 * use. SetInit sets the position before CalcOffset, which reads it for a mirrored level.
 */
#include "play/magn_gl_properties.h"

#include "play/draw_objects.h"
#include "play/scr.h"

#include <chrono>

void MagnGlProperties::SetInit(bool zoomPinch) {
    DrawObjects::SetCalcs();
    const levelobj& level = *scr::level;
    UseMirror = level.includesmirror;
    // The play start-up's rule too: "V" one above the other, anything else side by side.
    Type = level.LevelScreenType();
    ZoomPinch = zoomPinch;
    const int halfW = DrawObjects::sw / 2, halfH = DrawObjects::sh / 2;
    if (zoomPinch) {
        m_MouseX = m_MouseY = 0;
    } else if (Type == LevelType::Horz) {
        // With a screen 1000 wide and a picture 800 wide, 500 - 200 = 300, the middle of a left
        // half running from 100 to 500.
        m_MouseX = static_cast<float>(halfW) - DrawObjects::VidWidthScreen() * 0.25f;
        m_MouseY = static_cast<float>(halfH);
    } else {
        m_MouseX = static_cast<float>(halfW);
        m_MouseY = static_cast<float>(halfH) - DrawObjects::VidHeightScreen() * 0.25f;
    }
    CalcOffset();
}

void MagnGlProperties::CalcOffset() {
    if (Type == LevelType::Vert)
        Offset = {0, DrawObjects::VidHeightScreen() * 0.5f, 0};
    else if (UseMirror)
        Offset = {static_cast<float>(DrawObjects::sw) - m_MouseX, 0, 0};
    else
        Offset = {DrawObjects::VidWidthScreen() * 0.5f, 0, 0};
}

float MagnGlProperties::CurrentZoomTime() const {
    return std::chrono::duration<float>(engine::Clock::Now() - StartZoomTime).count();
}

void MagnGlProperties::Clone(const MagnGlProperties& MGP) {
    *this = MGP;
    // Only the copy's total takes in the running time: 5 s stored and 2 s running give 7 in the
    // copy.
    TotalZoomTime = MGP.TotalZoomTime + MGP.CurrentZoomTime();
    CurrZoomTime = MGP.CurrentZoomTime();
}
