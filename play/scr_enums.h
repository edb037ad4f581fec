#pragma once
// The play controller's start-up status, stored as an integer.
enum class GMProgressStatus {
    TestStart = 0,
    NotStarted = 1,
    StartTest = 2,
    LoadLevel = 3,
    WaitingforLoadLevel = 4,
    Initialising = 5,
    InitialisingTest = 6,
    WaitingforVid = 7,
    VidLoadFailed = 8,
    ReadyToPlay = 9,
    ReadyToPlayTest = 10,
    RunOptions = 11,
    Finished = 12,
    PlayTest = 13,
    Error = 14,
    TestWait = 15,
};

// The names of the video error codes, as records and dialogs show them.
#include "core/app/game_enums.h"
const char* GMGameErrorName(GMGameError e);
