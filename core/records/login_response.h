#pragma once
// The server's instruction to the sign-in sequence, read from the sign-in data.
#include <boost/describe.hpp>

#include <string>

struct LoginResponse {
    // Handed on to IdbAccess::ImportAuthenticationData; the implementations ignore it.
    bool UseMultiThread = true;
    // 1 import the player's data (then show a non-empty Message as news), 2 close the game
    // showing Message, 3 close asking for the new version, 4 go on to the main menu without
    // an import (the data is already loaded).
    int LoginAction = 0;
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(LoginResponse, (), (UseMultiThread, LoginAction, Message))
