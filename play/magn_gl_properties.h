#pragma once
// The state of a magnifier: the lens (the magnifying glass) or the pinch zoom, whose record
// has the same fields. The lens's record is shared by the glass and the shader control; a
// copy goes with each find made through the lens into the game log. Screen points are
// pixels, origin bottom left, y up.
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/json/math_types.h"
#include "play/level_type.h"

#include <boost/describe.hpp>

struct MagnGlProperties {
    float m_MouseX = 0, m_MouseY = 0;
    // Inside the lens the point at distance d from the centre shows the picture point at
    // d x (1 - m_Amount).
    float m_Amount = 0;
    float m_RadiusX = 0, m_RadiusY = 0;  // fractions of the screen's width and height
    // Where the twin lies from the lens (the pinch zoom: an absolute position).
    engine::Vec3 Offset{0, 0, 0};
    bool Changed = false;
    bool UseMirror = false;
    LevelType Type = LevelType::Horz;
    bool ZoomPinch = false;
    int ZoomCount = 0;
    float TotalZoomTime = 0;
    float CurrZoomTime = 0;
    int SngClckMagCount = 0;
    engine::Clock::time_point StartZoomTime = engine::Clock::Now();

    // The starting place from the play scene's level: the centre of the first half of the
    // picture (the origin for the pinch zoom), its layout and mirror flag.
    void SetInit(bool zoomPinch);
    void CalcOffset();
    float CurrentZoomTime() const;
    // Every field of MGP, with the time since its last switch counted in.
    void Clone(const MagnGlProperties& MGP);
};
// Stored with the finds and misses made through it; Changed, UseMirror and StartZoomTime
// are the live state's only.
BOOST_DESCRIBE_STRUCT(MagnGlProperties, (),
                      (m_MouseX, m_MouseY, m_Amount, m_RadiusX, m_RadiusY, Offset, Type, ZoomPinch,
                       ZoomCount, TotalZoomTime, CurrZoomTime, SngClckMagCount))
