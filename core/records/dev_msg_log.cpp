/*
 * Builds a tester's message record and writes it as a new document, from the constructor or
 * through a later SaveToGS.
 */
#include "core/records/dev_msg_log.h"

#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"

#include <utility>

DevMsgLog::DevMsgLog(std::string GameLogKey_, std::string LevelLogKey_, std::string Msg,
                     bool AndSave)
    : EventTime(ZRF::X::NowDateToString()),
      GameLogKey(std::move(GameLogKey_)),
      LevelLogKey(std::move(LevelLogKey_)),
      Message(std::move(Msg)) {
    // The fields are filled by now; calling SaveToGS again afterwards asks for another document.
    if (AndSave)
        SaveToGS();
}

void DevMsgLog::SaveToGS() const {
    DbWrite::NewDocument(*this, DbCollections::DevMsgLog);
}
