#pragma once
// The video loop watchdog of the play scene. Some video decoders fail to loop a clip: the
// picture stops on the last frame. Armed at each level start, the watchdog can test the
// player (the frame number standing still too long fails; the frame number falling back by
// itself passes) and, after a failure or when the settings say so, loops the clip itself by
// seeking back to frame 0 a few frames before the end (or by stopping and playing). Each
// outcome is recorded as an ErrorLog once per device, remembered in stored settings.
//
// Elapsed time is read from the engine's real clock (engine::Time), never the wall clock.
#include "core/settings/video_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/video/video_player.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class Android41Fix : public engine::Behaviour {
  public:
    // An instant on the engine's real clock: the time since start-up.
    using TimePoint = std::chrono::microseconds;

    // The stored settings that make each record appear once per device (1 once written).
    static constexpr const char* SaveErrLogFailTestKey = "SaveErrLogFailTest";
    static constexpr const char* SaveErrLogPassTestKey = "SaveErrLogPassTest";

    // The play scene's video player, set by the scene. Shared so the watchdog never reads a
    // player that is gone; an owner may hand out an aliasing pointer to its own player.
    std::shared_ptr<engine::VideoPlayer> VP;
    // The settings in force when Setup ran.
    Android41FixProp AFP;
    bool TestAndroid41FixVidLoop = false;  // the loop test is running
    std::int64_t loopframeno = 0;          // where a forced loop jumps: frameCount - lastframenoneg
    std::int64_t lastframeno = 0;          // the frame number seen in the previous frame
    bool ForceLoop = false;
    bool RunUpdate = false;  // the per-frame check runs
    std::int64_t frameCount = 0;
    int SameFrameNoCount = 0;         // frames in a row with an unchanged frame number
    TimePoint SameFrameNodatetime{};  // when the frame number last changed
    bool VidSeekCompleted = true;     // no forced seek is pending
    // After a seek, frame numbers are ignored until they are back in the first half of the
    // clip, so frames from before the seek cannot trigger another one.
    bool ignoreframe = false;

    // Arms the watchdog for the video that has just started playing (once per level start).
    // When the player is not prepared yet, its frame count is taken on the first frame that
    // it is, and the unchanged-frame timer starts then.
    void Setup();
    // The player's seek-completed handler.
    void VideoSeekCompleted(engine::VideoPlayer& source);

    void Update() override;
    void OnDestroy() override;

  private:
    // Saves the outcome's ErrorLog when its stored setting is still 0 and the switch is on.
    void SaveOncePerDevice(const char* key, bool enabled, const std::string& eventType) const;
    void Detach();

    // The player the seek listener was added to.
    std::weak_ptr<engine::VideoPlayer> attachedTo_;
    engine::EventToken seekToken_ = 0;
};
