/*
 * Copies the default play fields into a level's settings and hands out the codes of the following
 * levels one by one.
 */
#include "core/app/play_settings.h"

#include "core/app/app.h"
#include "core/zrf/zrf_options.h"

PlaySettings::PlaySettings(bool UseDefault) {
    if (!UseDefault)
        return;
    // App::CSI must be set by now; without UseDefault it is not touched.
    const PlaySettings& d = App::CSI->DefaultPlaySettings;
    GameTypeVal = d.GameTypeVal;
    GameType = d.GameType;
    TwoPlayer = d.TwoPlayer;
    TapPen = d.TapPen;
    TapPenCount = d.TapPenCount;
    TapPenSecs = d.TapPenSecs;
    TapPenWait = d.TapPenWait;
}

std::string PlaySettings::GetNextLevel() {
    if (NextLevelCodeList.empty())
        return "";
    // Copied before the erase destroys it: {A, B} returns A and leaves {B}.
    std::string first = NextLevelCodeList.front();
    NextLevelCodeList.erase(NextLevelCodeList.begin());
    return first;
}

bool PlaySettings::UseTapPenalty() const {
    return TapPen && !ZRF::X::IsDisablePenaltyUserSelected();
}
