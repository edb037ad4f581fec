/*
 * Ties the button's click event to the action log and the optional click sound.
 */
#include "core/ui/button_log.h"

#include "core/records/user_audit.h"
#include "core/sound/music_player.h"

void ButtonLog::Start() {
    auto* b = object()->GetComponent<engine::ui::Button>();
    if (!b)
        return;
    // A repeated Start would otherwise log each press twice.
    if (auto* old = button_.get())
        old->onClick.Remove(clickToken_);
    button_ = b;
    clickToken_ = b->onClick.Add([this] { ButtonPressed(); });
}

void ButtonLog::OnDestroy() {
    // The handler holds a plain `this`, so it must not outlive the component.
    if (auto* b = button_.get())
        b->onClick.Remove(clickToken_);
    button_.reset();
}

void ButtonLog::ButtonPressed() {
    UserActionLog::Add(ButtonCode, GameAction);
    if (PlayClickSound)
        MusicPlayer::PlayClickSound(false);
}
