/*
 * Two plain records of switches and limits, plus an enum of load sources. The defaults stand until
 * something overwrites a field, and the describe lines expose the fields by name to generic code.
 */
#pragma once
// Settings records of the video side: where level files come from, the loop watchdog and
// the stutter monitor. All are keys of the downloaded settings JSON.
#include <boost/describe.hpp>

#include <string>

enum class enumLoadSource { Local = 0, Web = 1, DB = 2 };

struct Android41FixProp {
    bool UseAndroid41Fix = true;
    int lastframenoneg = 5;
    int SameFrameNoCountErr = 8;
    float SameFrameNoTimeSpan = 0.2f;
    // The closing dot matters to a prefix match: "Android OS 4.1.2" begins with this text,
    // "Android OS 4.10" does not.
    std::string operatingSystemprefix = "Android OS 4.1.";
    bool JustForceLoop = false;
    bool JustForceLoopTest = false;
    bool ForceLoopStopPlay = false;
    bool SaveErrLogFailTest = true;
    bool SaveErrLogPassTest = true;
};
// Keep this list in step with the struct; a field left out compiles but stays invisible to code
// that uses the description.
BOOST_DESCRIBE_STRUCT(Android41FixProp, (),
                      (UseAndroid41Fix, lastframenoneg, SameFrameNoCountErr, SameFrameNoTimeSpan,
                       operatingSystemprefix, JustForceLoop, JustForceLoopTest, ForceLoopStopPlay,
                       SaveErrLogFailTest, SaveErrLogPassTest))

struct VSBCSI {
    bool UseVideoStutterBehaviour = true;
    int RestartFrameCountErrorLimit = 3;
    int BadFrameCountErrorLimit = 3;
    float ShutterTimeMS = 100;
    float BadShutterTimeMS = 1000;
    int MaxStutterCount = 300;
    // The GL and DB limits start out equal, 3 and 10, but are separate fields, so one pair can
    // change without the other.
    int SaveVidStutGLBigStuttLim = 3;
    int SaveVidStutGLStuttLim = 10;
    bool SaveVidStutToGameLog = true;
    bool SaveVidStutGameLog = true;
    int SaveVidStutDBBigStuttLim = 3;
    int SaveVidStutDBStuttLim = 10;
};
BOOST_DESCRIBE_STRUCT(VSBCSI, (),
                      (UseVideoStutterBehaviour, RestartFrameCountErrorLimit,
                       BadFrameCountErrorLimit, ShutterTimeMS, BadShutterTimeMS, MaxStutterCount,
                       SaveVidStutGLBigStuttLim, SaveVidStutGLStuttLim, SaveVidStutToGameLog,
                       SaveVidStutGameLog, SaveVidStutDBBigStuttLim, SaveVidStutDBStuttLim))
