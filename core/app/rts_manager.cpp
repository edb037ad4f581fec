/*
 * Hands out one shared timing per code and decides from two lists of codes what gets saved. Each
 * list is copied from the settings when first needed and then kept, so later changes to the
 * settings do not reach it.
 */
#include "core/app/rts_manager.h"

#include "core/app/app.h"

#include <algorithm>

namespace {

bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& code) {
    return list && std::find(list->begin(), list->end(), code) != list->end();
}

}  // namespace

std::shared_ptr<RecordTimeSpan> RTSManager::Item(const std::string& Code, float TimeSecs) {
    auto it = RSTDict.find(Code);
    if (it != RSTDict.end())
        return it->second;
    auto timing = std::make_shared<RecordTimeSpan>(Code, TimeSecs);
    RSTDict.emplace(Code, timing);
    return timing;
}

bool RTSManager::SaveRTS(const std::string& Code) {
    // Without settings the list stays empty and the answer is false; the next call tries again.
    if (!SaveCodeList && App::CSI)
        SaveCodeList = App::CSI->RTSSaveCodeList;
    return Contains(SaveCodeList, Code);
}

void RTSManager::SaveAll(const std::string& Code) {
    if (!SaveAllCodeList && App::CSI)
        SaveAllCodeList = App::CSI->RTSSaveALLCodeList;
    // Code is just the trigger here: the loop below goes over every timing, not this one alone.
    if (!Contains(SaveAllCodeList, Code))
        return;
    // A copy: a save may mention a new code and add to the dictionary.
    const auto timings = RSTDict;
    for (const auto& [code, timing] : timings)
        timing->Save();
}
