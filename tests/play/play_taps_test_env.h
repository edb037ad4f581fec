#pragma once
// The play scene played by taps on the fixture level with its third difference in use, and
// the helpers that tap its differences where they are at the frame playing.
#include "core/player/level_states.h"
#include "engine/core/input.h"
#include "play/level_obj.h"
#include "play/score_manager.h"
#include "play/tap_location.h"
#include "tests/play/play_scene_test_env.h"

#include <nlohmann/json.hpp>

namespace playscene {

class PlayTaps : public PlaySceneTest {
  protected:
    // The fixture level with its third difference in use: 1 and 3 plain, 2 a bonus; all
    // three complete it.
    void StartLevel(bool twoPlayer = false) {
        auto json = nlohmann::json::parse(
            ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json"));
        json["TrackObjs"][3]["use"] = true;
        json["TrackObjs"][3]["TrackPositions"] = nlohmann::json::parse(
            R"([{"FrN": 0, "X": 400, "Y": 400}, {"FrN": 149, "X": 400, "Y": 400}])");
        json["MinSuccessScore"] = 3;
        UseLocal();
        PutLevel(localRoot, 1, json.dump());
        PlaySettings ps;
        ps.TwoPlayer = twoPlayer;
        StartGame(ps);
        ASSERT_TRUE(Playing());
    }

    // The screen point of a difference's centre in a half, at the frame now playing.
    engine::Vec2 ScreenOf(int id, int section, engine::Vec2 shift = {}) const {
        const levelobj& level = *scr::level;
        const int frame = controller->CurrentFrameNo;
        const engine::Vec2 local{level.GetTrackerX(id, frame, false) + shift.x,
                                 level.GetTrackerY(id, frame) + shift.y};
        return DrawObjects::ConvertHDtoScreen(HalfPointToHD(level, section, local));
    }
    void TapAt(engine::Vec2 p) {
        h.Tap(p);
        h.RunFrames(1);  // the hand-over runs at the end of the frame after the release
    }
    void TapDifference(int id, int section) { TapAt(ScreenOf(id, section)); }
    // A point of the first half where no difference is.
    engine::Vec2 Empty() const {
        return DrawObjects::ConvertHDtoScreen(HalfPointToHD(*scr::level, 0, {900, 500}));
    }
    GameLog& Log() { return *App::GL; }
    const LevelState* State(const std::string& code) const {
        return App::UserLevelScores ? App::UserLevelScores->Item(code) : nullptr;
    }
};

}  // namespace playscene
