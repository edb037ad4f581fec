#pragma once
// The stutter record of one play: counts of freezes, skipped frames and irregular loop
// restarts, stutters by loop bucket, one detail line per stutter and the play's details.
// It is embedded in the played-game record and saved as its own "VidStutGameLog" document
// when there were many stutters (the monitor decides, see VideoStutterBehaviour).
#include "play/video_stutter_source.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// Stutters by the loop in which they ended: loops 0 to 4 one each, then 5-9, 10-19, 20+.
struct VidStutGameLogLoopBucket {
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b10 = 0, b20 = 0;

    // The entry of a loop count.
    float& For(int loopCount);
    // Each entry over the matching one of counts; an entry without stutters stays 0.
    void DivideBy(const VidStutGameLogLoopBucket& counts);
};
BOOST_DESCRIBE_STRUCT(VidStutGameLogLoopBucket, (), (b0, b1, b2, b3, b4, b5, b10, b20))

// One stutter.
struct VidStutGameLogDetail {
    bool BigStutt = false;   // it became bad
    bool ZoomStart = false;  // glass or pinch zoom in use at its start
    bool ZoomEnd = false;    // ... and at its end
    float GameTimeSecs = 0;  // seconds since the level started
    int LoopCount = 0;       // loop at its end
    float StuttLengthSecs = 0;
    int StartFrame = -1;
    int EndFrame = -1;
};
BOOST_DESCRIBE_STRUCT(VidStutGameLogDetail, (),
                      (BigStutt, ZoomStart, ZoomEnd, GameTimeSecs, LoopCount, StuttLengthSecs,
                       StartFrame, EndFrame))

// The play's details, made at the save.
struct VidStutGameLogGameDetails {
    std::string GameLogKey, LevelLogKey, LogKey, MovieQuality, SceneCode, LevelCode;
    std::string devicePlatform, deviceModel, ScreenRes;
    int GameOrder = 0, ThisGameOrder = 0;
    int ZoomUseCount = 0, MagUseCount = 0, SngClckMagCount = 0;
    float VidPlaybackSpeed = 0, PlayTime = 0, ZoomUseTime = 0, MagUseTime = 0, AvgFrameRate = 0;

    VidStutGameLogGameDetails() = default;
    // From the app's state, the play controller (may be null) and the glass's and the pinch
    // zoom's records (the zoom fields stay 0 for a record not given).
    VidStutGameLogGameDetails(const VideoStutterSource* scr,
                              const std::optional<VidStutZoomRecord>& MagProp,
                              const std::optional<VidStutZoomRecord>& ZoomMagProp);
};
BOOST_DESCRIBE_STRUCT(VidStutGameLogGameDetails, (),
                      (GameLogKey, LevelLogKey, LogKey, MovieQuality, SceneCode, LevelCode,
                       devicePlatform, deviceModel, ScreenRes, GameOrder, ThisGameOrder,
                       ZoomUseCount, MagUseCount, SngClckMagCount, VidPlaybackSpeed, PlayTime,
                       ZoomUseTime, MagUseTime, AvgFrameRate))

struct VidStutGameLog {
    using LoopBucket = VidStutGameLogLoopBucket;
    using GameDetails = VidStutGameLogGameDetails;

    int StutterCount = 0, BadStutterCount = 0, RestartFrameErrorCount = 0, FrameErrorCount = 0,
        BadFrameErrorCount = 0;
    float LongestStutter = 0;  // seconds
    int ZoomBadStutterCount = 0, ZoomStutterCount = 0;
    int LoopCount = 0;
    LoopBucket ShuttCountLB, badShuttCountLB;  // numbers of stutters
    LoopBucket ShuttTimeLB, badShuttTimeLB;    // their mean lengths in seconds
    GameDetails GD;
    std::vector<VidStutGameLogDetail> VidStutDetail;

    void AddDetail(const VidStutGameLogDetail& detail);
    // Computes the buckets, once per record.
    void RecalcRecord();
    // The own "VidStutGameLog" document, when the settings allow it and the counts exceed
    // their limits. scr gives the play's details (may be null). Nothing without a database.
    void Save(const VideoStutterSource* scr, const std::optional<VidStutZoomRecord>& MagProp,
              const std::optional<VidStutZoomRecord>& ZoomMagProp);

    // The detail lines gathered so far (stored as VidStutDetail at the save).
    const std::vector<VidStutGameLogDetail>& Details() const { return details_; }
    bool RecalcRecorded() const { return recalcRecorded_; }

  private:
    void UpdateBucket();

    std::vector<VidStutGameLogDetail> details_;
    bool recalcRecorded_ = false;
};
BOOST_DESCRIBE_STRUCT(VidStutGameLog, (),
                      (StutterCount, BadStutterCount, RestartFrameErrorCount, FrameErrorCount,
                       BadFrameErrorCount, LongestStutter, ZoomBadStutterCount, ZoomStutterCount,
                       LoopCount, ShuttCountLB, badShuttCountLB, ShuttTimeLB, badShuttTimeLB, GD,
                       VidStutDetail))
