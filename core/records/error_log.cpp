/*
 * Fills an error record from the clock and the device, then, if asked, writes it to the database
 * and passes it to the analytics hook. One per-thread depth counter spans both steps, so an error
 * raised on the same thread inside either of them ends as a warning in the log.
 */
#include "core/records/error_log.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"
#include "engine/core/device.h"
#include "engine/core/log.h"

#include <utility>

namespace {
// Depth of ErrorLog saves on this thread; an ErrorLog made inside one is not saved.
thread_local int savingDepth = 0;
}  // namespace

ErrorLog::ErrorLog(std::string EventName_, std::string EventType_, std::string LogKey_,
                   std::string EventDesc_, bool AndSave)
    : EventTime(ZRF::X::NowDateToString()),
      EventName(std::move(EventName_)),
      EventType(std::move(EventType_)),
      LogKey(std::move(LogKey_)),
      EventDesc(std::move(EventDesc_)),
      deviceModel(engine::Device::info().model) {
    if (App::CSI && App::CSI->ErrorLogRecDevice)
        DV = std::make_shared<Device>(false);
    if (AndSave)
        SaveToGS();
}

void ErrorLog::SaveToGS() const {
    if (!App::CSI || !App::CSI->SaveErrorLogs)
        return;
    if (savingDepth > 0) {
        engine::Log::Warning("ErrorLog {} not saved: raised while saving an ErrorLog", EventName);
        return;
    }
    ++savingDepth;
    DbWrite::NewDocument(*this, DbCollections::ErrorLog);
    // The hook is empty until registered, and calling an empty std::function throws.
    if (SendToAnalytics) {
        // Catching here lets the decrement below run; a depth left at 1 would drop every later
        // record of this thread.
        try {
            SendToAnalytics(*this);
        } catch (const std::exception& e) {
            engine::Log::Error("ErrorLog analytics event failed: {}", e.what());
        }
    }
    --savingDepth;
}
