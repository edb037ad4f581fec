/*
 * Keeps a slot for each tracker id that says whether its hint is open, and picks and charges for
 * the next one. SetupGameHints fills the slots from the scene's stored hints, the picking methods
 * filter trackers through CanAddHint, and AddHint marks the slot and takes from the allowance. The
 * level is looked up anew rather than stored, while the slots keep the length they were made with.
 */
#include "play/level_hints.h"

#include "core/app/app.h"
#include "core/zrf/zrf_options.h"
#include "engine/core/random.h"
#include "play/hints_info.h"
#include "play/level_obj.h"

#include <algorithm>

namespace {

levelobj* CurrentLevel() {
    return LevelHints::PlayLevel ? LevelHints::PlayLevel() : nullptr;
}

int HintsLength() {
    const levelobj* level = CurrentLevel();
    return std::max(0, level ? level->numtracks : 0) + 1;
}

}  // namespace

void LevelHints::SetupGameHints() {
    newHints.clear();
    const levelobj* level = CurrentLevel();
    const auto stored = level ? GetUserSceneHints(level->scenecode) : std::nullopt;
    // Sized to this level before copying: with numtracks 5 there are 6 slots, so a stored list of
    // 8 loses its last two and one of 4 leaves slots 4 and 5 at 0.
    Hints.assign(HintsLength(), 0);
    if (stored && !stored->empty()) {
        const auto n = std::min(Hints.size(), stored->size());
        std::copy_n(stored->begin(), n, Hints.begin());
    }
    nxtFreeHintCounter = 0;
}

std::optional<std::vector<int>> LevelHints::GetUserSceneHints(const std::string& SceneSettingName) {
    if (!App::UserLevelScores)
        return std::nullopt;
    const LevelState* state = App::UserLevelScores->Item(SceneSettingName);
    if (!state)
        return std::nullopt;
    return state->Hints;
}

void LevelHints::EnsureHints() {
    if (Hints.empty())
        Hints.assign(HintsLength(), 0);
}

bool LevelHints::HintShown(int Hint) {
    EnsureHints();
    return Hint >= 0 && Hint < static_cast<int>(Hints.size()) && Hints[Hint] == 1;
}

bool LevelHints::CanAddHint(const trackerobj& tracker, const IHintImageSource* HIM) {
    if (!tracker.use)
        return false;
    // An empty Hints array fails this test for any id, so the picking methods run EnsureHints
    // first.
    if (tracker.trackid < 0 || tracker.trackid >= static_cast<int>(Hints.size()) ||
        Hints[tracker.trackid] != 0)
        return false;
    if (tracker.Success != 0)
        return false;
    if (tracker.bonus) {
        const int difficulty = App::US ? App::US->UC.GetThisGameDifficulty() : 0;
        if (difficulty < App::CSI->ShowBonusHintsDifficulty)
            return false;
    }
    if (HIM && !HIM->HintImageAvailable(tracker.trackid))
        return false;
    return true;
}

int LevelHints::GetNextHint(const IHintImageSource* HIM) {
    EnsureHints();
    const HintsInfo* info = HIM ? HIM->CurrHintsInfo() : nullptr;
    levelobj* level = CurrentLevel();
    if (!info || !level)
        return GenerateRandomHint(HIM);
    const auto& trackers = level->Trackers();
    for (const int entry : info->HintOrder) {
        // The order comes from a downloaded bundle: entries outside the list are skipped.
        if (entry < 0 || entry >= static_cast<int>(trackers.size()))
            continue;
        if (!CanAddHint(trackers[entry], HIM))
            continue;
        // Position 0 cannot be an answer, since 0 means none to the callers; reaching it while
        // eligible ends the ordered walk and leaves the choice to the random pick.
        if (entry != 0)
            return entry;
        break;
    }
    return GenerateRandomHint(HIM);
}

int LevelHints::GenerateRandomHint(const IHintImageSource* HIM) {
    EnsureHints();
    const int r = engine::Random::RangeInclusive(0, 4);
    levelobj* level = CurrentLevel();
    if (!level)
        return 0;
    const auto& trackers = level->Trackers();
    const int last = level->LastTrackerPosition();
    int k = 0;
    int candidate = 0;
    for (int t = 1; t <= last && t < static_cast<int>(trackers.size()); ++t) {
        if (!CanAddHint(trackers[t], HIM))
            continue;
        candidate = trackers[t].trackid;
        // k counts the eligible trackers passed so far. With r = 1 and trackers 2, 5 and 7
        // eligible, 2 and 5 are passed and 7 stops the loop as 1 < 2; with r = 4 the list runs out
        // and 7 stays the candidate.
        if (r < k)
            break;
        ++k;
    }
    return candidate;
}

void LevelHints::AddHint(int newHint, bool Free) {
    const bool infinite = ZRF::X::IsInfinHintsUserSelected();
    if (!App::US || (App::US->HintsLefts <= 0 && !infinite))
        return;
    EnsureHints();
    // Checked before anything is recorded, so an id outside the slots costs the player nothing.
    if (newHint < 0 || newHint >= static_cast<int>(Hints.size()))
        return;
    newHints.push_back(newHint);
    Hints[newHint] = 1;
    if (Free) {
        ++FreeAddHints;
    } else {
        ++UserAddHints;
        // Saved at once: the allowance taken must survive a level that never saves.
        if (!infinite)
            App::US->UpdateHints(-1);
    }
}

int LevelHints::AddRandomHint(const IHintImageSource* HIM, bool Free) {
    const int hint = GetNextHint(HIM);
    if (hint != 0)
        AddHint(hint, Free);
    return hint;
}

void LevelHints::CheckFreeHint(const IHintImageSource* HIM) {
    // With GiveFreeHintsCount 3 the counter goes 0, 1, 2, and the third find sees 2 > 1. It
    // restarts even when no hint could be opened.
    if (nxtFreeHintCounter > App::CSI->GiveFreeHintsCount - 2) {
        AddRandomHint(HIM, true);
        nxtFreeHintCounter = 0;
    } else {
        ++nxtFreeHintCounter;
    }
}
