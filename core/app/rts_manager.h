#pragma once
// Keeper of the named timings (one instance is App::RTSMangr). A code's timing is made on
// its first mention and reused for the whole run; which codes are written, and which code
// writes them all, comes from the settings in force when first asked.
#include "core/records/record_time_span.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RTSManager {
  public:
    // Every timing of the run, by code.
    static inline std::map<std::string, std::shared_ptr<RecordTimeSpan>> RSTDict;

    // Copies of CurrentSettings::RTSSaveCodeList / RTSSaveALLCodeList, made on first use.
    std::optional<std::vector<std::string>> SaveCodeList;
    std::optional<std::vector<std::string>> SaveAllCodeList;

    // The code's timing; made (RecordTimeSpan(Code, TimeSecs), started now) when there is
    // none. Later calls return the first timing unchanged, whatever TimeSecs they pass.
    std::shared_ptr<RecordTimeSpan> Item(const std::string& Code, float TimeSecs = 0);
    // Whether timings of this code are written (false while there is no list).
    bool SaveRTS(const std::string& Code);
    // When Code is in the save-all list, saves every timing (each still filtered by SaveRTS).
    void SaveAll(const std::string& Code);

    // Forgets every timing (a new run; used by tests).
    static void ResetClassState() { RSTDict.clear(); }
};
