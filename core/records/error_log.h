#pragma once
// One error of the running game: a new document per error in "ErrorLog", also sent to
// analytics as an error event. Written whatever the connection state, so errors from
// before sign-in reach the store once the implementation can send them.
#include "core/db/database_ids.h"
#include "core/records/device.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>

struct ErrorLog : DataBaseIDs {
    // When the record was made, "yyyy-MM-ddTHH:mm:ssZ".
    std::string EventTime;
    // The kind of failure ("DBError", "Login Error", "Video Error", ...) and its detail.
    std::string EventName;
    std::string EventType;
    // As a rule App::GameLogKey.
    std::string LogKey;
    std::string EventDesc;
    // Always empty.
    std::string ProcedureName;
    std::string deviceModel;
    // The device, unsaved, when the settings ask for it (ErrorLogRecDevice); else null.
    std::shared_ptr<Device> DV;

    // An empty record (for reading stored ones).
    ErrorLog() = default;
    // Fills the record now; saves it at once when AndSave.
    ErrorLog(std::string EventName, std::string EventType, std::string LogKey,
             std::string EventDesc, bool AndSave = true);

    // When the settings allow error logs: a new "ErrorLog" document and an analytics error
    // event. An ErrorLog raised while one is being saved (a store that fails at once) is
    // dropped rather than saved, so errors cannot feed themselves.
    void SaveToGS() const;

    // The analytics error event; registered by the analytics service at start-up.
    static inline std::function<void(const ErrorLog&)> SendToAnalytics;
};
BOOST_DESCRIBE_STRUCT(ErrorLog, (DataBaseIDs),
                      (EventTime, EventName, EventType, LogKey, EventDesc, ProcedureName,
                       deviceModel, DV))
