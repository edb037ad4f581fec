/*
 * Measures from construction, or takes a ready figure, and writes the timing under its code if
 * both the settings and the timing manager agree.
 */
#include "core/records/record_time_span.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"

#include <chrono>
#include <utility>

RecordTimeSpan::RecordTimeSpan() : StartDateTime(engine::Clock::Now()) {}

RecordTimeSpan::RecordTimeSpan(std::string Code_, float TimeSecs_)
    : Code(std::move(Code_)), TimeSecs(TimeSecs_), StartDateTime(engine::Clock::Now()) {
    if (TimeSecs != 0)
        Save();
}

float RecordTimeSpan::CurrentTimeSecs() const {
    return std::chrono::duration<float>(engine::Clock::Now() - StartDateTime).count();
}

void RecordTimeSpan::Save() {
    // A value from Stop or the constructor is kept; 0 means still running, so the time is taken
    // now.
    if (TimeSecs == 0)
        TimeSecs = CurrentTimeSecs();
    GameLog = App::GameLogKey;
    if (!App::CSI || !App::CSI->SaveRecordTimeSpanToGS)
        return;
    // The manager is asked only once the settings have allowed timings.
    if (!App::RTSMangr || !App::RTSMangr->SaveRTS(Code))
        return;
    DbWrite::NewDocument(*this, DbCollections::RecordTimeSpan);
}
