#pragma once
// Small enumerations shared across the game, stored as integers.

// How a level's video is fetched when a developer overrides the rules.
enum class enumVidConnectType { Default = 0, Download = 1, Online = 2 };

// The error code of a level's video.
enum class GMGameError {
    NoError = 0,
    VidFileNotFound = 1,
    VidLoadTimedOut = 2,
    VidPrepareFail = 3,
    VidPrepareTimedOut = 4,
    VidPlayFail = 5,
    BlankVideo = 6,
    UnknownError = 7,
    VidDataLoadFailed = 8,
};

// How the last level ended.
enum class GMExitStatus {
    Unknown = 0,
    LevelFinished = 1,
    ExitEarly = 2,
    TestFinished = 3,
    TestCanceled = 4,
    LoadError = 5,
    UserLoadCanceled = 6,
};

enum class enumTestType { VidRun = 0, Stress = 1 };

// Which sign-in screen to open.
enum class LoginMenuType {
    DefaultLogin = 0,
    Login = 1,
    NewAccount = 2,
    LoginError = 3,
    NewAccountError = 4,
    GoogleLoginError = 5,
};
