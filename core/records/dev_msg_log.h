#pragma once
// A tester's message to the developers, kept beside the play records of the same game and
// level logs: a new document per message in "DevMsgLog".
#include <boost/describe.hpp>

#include <string>

struct DevMsgLog {
    // When the message was made, "yyyy-MM-ddTHH:mm:ssZ".
    std::string EventTime;
    std::string GameLogKey;
    std::string LevelLogKey;
    std::string Message;

    DevMsgLog() = default;
    // Fills the record now; saves it at once when AndSave.
    DevMsgLog(std::string GameLogKey, std::string LevelLogKey, std::string Msg, bool AndSave);

    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(DevMsgLog, (), (EventTime, GameLogKey, LevelLogKey, Message))
