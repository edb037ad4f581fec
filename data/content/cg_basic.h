#pragma once
// The state every loading part of a level shares (the current game, its video file, the video
// download and the level file), and the load status they report. Stored as integers.
#include <string>

enum class enumLoadStatus {
    NotStarted = 0,
    Loading = 1,
    Loaded = 2,
    Processing = 3,
    Ready = 4,
    Failed = 5
};

class CGBasic {
  public:
    enumLoadStatus Status = enumLoadStatus::NotStarted;
    std::string LevelCode;
    int VersionNo = 0;
    // Error text; empty while nothing has failed.
    std::string ErrMessage;
    // Progress in percent, as last computed.
    float iProgress = 0;

    CGBasic() = default;
    virtual ~CGBasic() = default;
};
