#pragma once
// One difference of a level: a box whose centre moves from frame to frame. The level file
// gives a few key frames; processing the level expands them into one position per video
// frame (trackerframesFR/X/Y), so play only reads an array slot per frame.
//
// Positions are track-screen units of one half of the picture. The value -1000 in a slot
// marks the tracker as outside the picture (before its first and after its last key frame).
#include "play/coords_fxy.h"

#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct levelobj;
struct MagnGlProperties;

struct trackerobj {
    // The mark of a slot, or of a position, outside the picture.
    static constexpr float OffScreen = -1000;

    std::string name;
    std::string filename;
    // Drawing filter: "", "a" and "b" are always drawn; other types only when requested.
    std::string trackertype;
    // Equal to the tracker's position in the level's list; 0 is the scene-motion tracker.
    int trackid = 0;
    int CurrFrame = 0;
    int Height = 0;
    int Width = 0;
    int HeightOff = 0;
    int WidthOff = 0;
    // 0 not found; 100 once found (any value above 0 counts as found).
    float Success = 0;
    // Id of the partner showing the same difference, 0 for none.
    int Paired = 0;
    bool use = true;
    bool bonus = false;
    bool loadedtrackerframes = false;
    std::vector<float> trackerframesFR;
    std::vector<float> trackerframesX;
    std::vector<float> trackerframesY;
    // The key frames.
    std::vector<CoordsFXY> TrackPositions;

    bool IsFound() const { return Success > 0; }

    // Builds the per-frame arrays from the key frames (numframes + 5 slots each).
    void loadtrackerDetailsJSON(int numframes, bool includesreverse, bool includesdoublereverse,
                                float trackertimescale);

    // Hit test of one tap against this tracker (trackid is its position in the level);
    // a hit on a tracker not found yet is a find. Offsets are added to the box's edges.
    bool checktracker(levelobj& level, int frame, int trackid, int xoffset, int yoffset, int x,
                      int y, bool mirror, int section, bool magnused,
                      const MagnGlProperties* magnprops);
    // Whether the unmirrored box lies on the track screen of a half in that frame.
    bool IsTrackerOnScreen(const levelobj& level, int frame) const;
    // The box centred on (x, y) is on screen when one of its corners is strictly inside
    // (0, screenwidth) x (0, screenheight); a box covering the whole screen is not.
    static bool IsRectonScreen(float x, float y, float w, float h, float screenheight,
                               float screenwidth);
    // Places this tracker's found marker of one half; true when it was drawn.
    bool drawtracker(const levelobj& level, int frame, float xoffset, float yoffset, bool mirror,
                     const std::string& trackertypereq, int section, bool cheat);
    // The name after its first blank (the whole name when it has none).
    std::string TrackerName() const;

  private:
    // What a write into the per-frame arrays needs to know of the level.
    struct FrameFill {
        std::int64_t limit = 0;  // highest slot the forward walk may write
        int numframes = 0;
        bool reverse = false;
        bool doublereverse = false;  // already false for tracker 0
        int skipped = 0;             // copies that fell outside the arrays
    };
    // Stores (f, x, y) in slot v and its reverse copies; nothing when v is above the limit.
    void addtrackerframes(std::int64_t v, float f, float x, float y, FrameFill& fill);
    // Stores one slot; false when the slot is outside the arrays.
    bool addtrackerframe(std::int64_t slot, float f, float x, float y);

    // Drawn at the previous redraw, per half.
    std::array<bool, 2> drawnLast_{false, false};
};
BOOST_DESCRIBE_STRUCT(trackerobj, (),
                      (name, filename, trackertype, trackid, CurrFrame, Height, Width, HeightOff,
                       WidthOff, Success, Paired, use, bonus, loadedtrackerframes, trackerframesFR,
                       trackerframesX, trackerframesY, TrackPositions))
