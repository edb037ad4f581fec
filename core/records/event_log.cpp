/*
 * Stamps an event with the time and build version on construction and, unless told otherwise,
 * writes it at once as a new document.
 */
#include "core/records/event_log.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_device.h"

#include <utility>

EventLog::EventLog(std::string EventName_, std::string EventType_, std::string LogKey_,
                   std::string EventDesc_, bool AndSave)
    : EventTime(ZRF::X::NowDateToString()),
      EventName(std::move(EventName_)),
      EventType(std::move(EventType_)),
      LogKey(std::move(LogKey_)),
      EventDesc(std::move(EventDesc_)),
      ZRVersion(ZRF::X::BuildVersion()) {
    if (AndSave)
        SaveToGS();
}

void EventLog::SaveToGS() const {
    // The settings pointer is tested before it is read. An event that arrives while disconnected
    // is dropped here, not kept for later.
    if (!App::CSI || !App::CSI->SaveEventLogs || !DbWrite::Connected())
        return;
    DbWrite::NewDocument(*this, DbCollections::EventLog);
}
