#pragma once
// Reading a level file into a levelobj. Level files come from the network, so the text is
// checked beyond its JSON shape before anything uses it: ids must equal positions,
// partners must name a tracker, and the frame arrays the file asks for must fit in
// memory. A file that fails gives the loader's one message to show; the reason goes to
// the log. Frames and key frames outside the clip are not errors: the expansion puts such
// trackers off screen.
#include "play/level_obj.h"

#include <string>
#include <string_view>

// What the player is told when a level file cannot be used.
inline constexpr const char* kLevelReadFailedText = "Could not read level instructions.";

// Bounds on what a level may ask for: an hour of video at 30 frames a second, and the
// frame arrays of all trackers together (three floats a slot) within about 200 MB.
inline constexpr int kMaxLevelFrames = 108000;
inline constexpr long long kMaxLevelFrameSlots = 16'000'000;

struct LevelReadError {
    std::string ErrMessage;  // kLevelReadFailedText, or empty when the read succeeded
    std::string Detail;      // why, as logged
    explicit operator bool() const { return !ErrMessage.empty(); }
};

// Overwrites the level's fields from the text (keys it lacks keep their values) and checks
// the result; on any failure the level is left as it was. Does not process the level.
LevelReadError ReadLevelJSON(std::string_view text, levelobj& level);

// The checks alone, for a level filled some other way; "" when it can be processed.
std::string CheckLevelForPlay(const levelobj& level);
