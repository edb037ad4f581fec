#pragma once
// The video stutter monitor of the play scene. Once per frame it watches the frame number of
// the playing level and counts freezes (stutters: no new frame for longer than ShutterTimeMS;
// bad stutters: longer than BadShutterTimeMS), forward jumps over frames and irregular loop
// restarts, keeping one detail line per stutter. At the save the record is handed to the
// played-game record (ReturnLog) and saved as its own document (SaveToDataBase) when there
// were many stutters.
//
// Elapsed time is read from the engine's real clock (engine::Time), never the wall clock.
#include "play/vid_stut_game_log.h"
#include "play/video_stutter_source.h"

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

#include <chrono>
#include <memory>
#include <optional>

class VideoStutterBehaviour : public engine::Behaviour {
  public:
    // An instant on the engine's real clock: the time since start-up.
    using TimePoint = std::chrono::microseconds;

    TimePoint LastTime = Now();          // end of the last monitored frame
    TimePoint StartTime = Now();         // start of the current record
    TimePoint LastFrameChgTime = Now();  // the frame number last changed (or a stutter ended)
    int StutterCount = 0;
    int BadStutterCount = 0;
    int FrameErrorCount = 0;         // forward jumps of more than one frame
    int BadFrameErrorCount = 0;      // ... of more than BadFrameCountErrorLimit frames
    int RestartFrameErrorCount = 0;  // irregular loop restarts
    // The current record; null until the first playing frame.
    std::shared_ptr<VidStutGameLog> VSGL;
    VidStutGameLogDetail Current_VSGLD;  // the stutter in progress
    bool Initialised = false;            // a record has been started for this play
    // The play controller on the same object (found at start; tests may set it).
    VideoStutterSource* SCR = nullptr;
    int LastVidFrameNo = -1;
    int CurrentVidFrameNo = -1;
    int VidTotalFrameCount = -1;
    bool InStutter = false;
    bool InBadStutter = false;
    bool TraceForeFinished = false;  // monitoring has stopped for this play

    void Start() override;
    // The monitoring step.
    void Update() override;

    // For the played-game record (GameLog's VSB): the record filled with the counters when
    // it is to be embedded, else null.
    std::shared_ptr<VidStutGameLog> ReturnLog();
    // The record's own document, with the glass's and the pinch zoom's records.
    void SaveToDataBase(const std::optional<VidStutZoomRecord>& MagProp,
                        const std::optional<VidStutZoomRecord>& ZoomMagProp);
    // Ends a stutter in progress; the next playing frame starts a new record. The counters
    // carry on, so a later level reports totals since the scene began.
    void Reset();
    // Developer self-test: pauses the video at random for short and long freezes while the
    // level plays (when the monitor is on).
    void Test();

  private:
    static TimePoint Now() { return TimePoint(engine::Time::realMicros()); }
    static double MsSince(TimePoint t);
    bool ZoomInUse() const;
    void CheckStutter();
    void AccountFrameJump(int last, int current);
    void EndStutter();
    engine::Routine TestRoutine();
};
