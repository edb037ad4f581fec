#pragma once
// The score line of the play scene: score "/" maximum while playing, "XX/XX" and a row of
// dots while the player's taps are locked, the bonus badge, and the time of the game
// (counting down in a timed game, up otherwise).
#include "engine/core/behaviour.h"
#include "engine/ui/label.h"

#include <cstdint>
#include <string>

class BonusDiffs;

class ScoreManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> MainScoretext;
    engine::Ref<BonusDiffs> Bonustrackers;
    // The time of the game, whole seconds ("" until the first SetGameTime).
    engine::Ref<engine::ui::Label> GameTimeText;
    std::string pMaxScore;

    void ClearText();
    // The level's maximum score as text, cached for the level.
    const std::string& MaxScore();
    void DrawScoresLines();
    // The dots of a locked player: one for each half second left, and one more.
    std::string PlayerPenalitySecs(double totalsec, int PlayerNum) const;
    // Shows the game time (seconds; the time left in a timed game) as minutes and seconds.
    void SetGameTime(std::int64_t secs);
    static std::string FormatGameTime(std::int64_t secs);
};
