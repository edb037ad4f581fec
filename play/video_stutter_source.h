#pragma once
// What the stutter monitor reads from the play controller on its object: the playing state,
// the frame number and loop count the play loop computes, the zoom state of the shader
// control and the level's details for the saved record. The play controller implements it;
// tests implement it with plain values.
#include <string>

class VideoStutterSource {
  public:
    virtual ~VideoStutterSource() = default;

    // The level is playing (the controller's Initialised is 12).
    virtual bool IsLevelPlaying() const = 0;
    // The current video frame number and the level's frame count (numframes).
    virtual int CurrentVidFrameNo() const = 0;
    virtual int LevelNumFrames() const = 0;
    // Video loops played so far (VidLoopCount).
    virtual int VidLoopCount() const = 0;
    // The shader control's zoom switches.
    virtual bool UsePinchZooom() const = 0;
    virtual bool useMagnifyingGlass() const = 0;
    // Seconds since the game log's start time.
    virtual float GameLogSeconds() const = 0;
    // The measured mean frame rate of the play.
    virtual float AvgFrameRate() const = 0;
    // The current video's quality code as text, the level's scene code and full level code.
    virtual std::string MovieQuality() const = 0;
    virtual std::string SceneCode() const = 0;
    virtual std::string LevelCode() const = 0;
    // The game's video player, paused and played again by the self-test.
    virtual void PauseVideo() = 0;
    virtual void PlayVideo() = 0;
};

// The counts and times of a zoom properties record (the glass's or the pinch zoom's) that
// the stutter record keeps.
struct VidStutZoomRecord {
    int ZoomCount = 0;
    int SngClckMagCount = 0;
    float TotalZoomTime = 0;
};
