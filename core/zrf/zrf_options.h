#pragma once
// The player's choices that count: a choice holds only while the settings offer its
// option, so a downloaded settings file can withdraw an option from every player.
namespace ZRF::X {

bool IsStreamUserSelected();
bool IsInfinHintsUserSelected();
bool IsDisablePenaltyUserSelected();
bool IsPowerSavingUserSelected();

}  // namespace ZRF::X
